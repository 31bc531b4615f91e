// The printed pages and the reasons of the core in each language of the
// interface: the PDF and the book read back with poppler-utils, the refusals
// as the user reads them, and the index in the language's order.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "app/language.h"
#include "documents/book/song_book.h"
#include "documents/book/song_book_index.h"
#include "documents/exchange/musicxml_import.h"
#include "documents/exchange/score_export.h"
#include "documents/project/song_file.h"
#include "pdf_song_fixture.h"
#include "song_book_probe.h"

namespace {

// Each test speaks one language, and leaves the interface's own behind it.
class InLanguage : public ::testing::Test {
protected:
    // Loads the translations from the build folder, so they must be built before the tests run. A
    // test calls this first, since the functions it checks are given no language and use the one
    // set here.
    void speak(Language language) {
        ASSERT_TRUE(use_language(language, QString(KANTILO_BUILD_DIR) + "/translations"));
    }
    // Runs after a failed assertion too, so one test's language does not reach the next test in
    // the same process.
    void TearDown() override { use_language(Language::malagasy); }
    QTemporaryDir dir;
};

QString line_text(const SongBookProbe::Line& line) {
    return line.words.join(' ');
}

// Looks at a single page and wants the whole line equal, not a part of it: "Key G" does not find
// "Key G 4/4".
bool has_line(const SongBookProbe& book, int page, const QString& text) {
    for (const SongBookProbe::Line& line : book.lines_on(page, page))
        if (line_text(line) == text)
            return true;
    return false;
}

struct PrintedWords {
    Language language;
    const char* key_line; // the key line's words before the time signature
    const char* songs;    // the title page's count
    const char* date;     // 17 December 2026 on the title page
    const char* title;    // a book without a title
    const char* contents;
    const char* index;
};

// GoogleTest finds this through the type's namespace and uses it to show the parameter; without it
// the struct is printed as raw bytes.
void PrintTo(const PrintedWords& words, std::ostream* out) {
    *out << language_code(words.language).toStdString();
}

// InLanguage is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class PrintedPages : public InLanguage, public ::testing::WithParamInterface<PrintedWords> {};

TEST_P(PrintedPages, SongAndBookReadInTheLanguage) {
    const PrintedWords& words = GetParam();
    speak(words.language);

    Song song = grid_song("4/4", 2);
    song.title = "Hira";
    song.key = "G";
    const QString pdf_path = dir.filePath("song.pdf");
    QString error;
    ASSERT_TRUE(export_song_pdf(song, {}, pdf_path, &error)) << error.toStdString();
    const SongBookProbe pdf(pdf_path);
    EXPECT_TRUE(has_line(pdf, 1, QString(words.key_line) + " 4/4"));
    EXPECT_TRUE(has_line(pdf, 1, "Page 1"));

    QMap<QString, Song> library;
    // One song is stored three times under new titles. The map keeps copies, so a later title does
    // not change an earlier song.
    for (const char* title : {"Hira A", "Hira B", "Hira C"}) {
        song.title = title;
        library[title] = song;
    }
    // Takes the place of reading files: the paths given to the book are the map's keys. An unknown
    // path would give a default Song and still report success.
    const SongBookReader read = [&library](const QString& path, Song& out, QString&) {
        out = library.value(path);
        return true;
    };
    SongBookOptions options;
    // Fixed, so the title page does not depend on the day of the run. No title is set, which
    // brings out the language's own heading.
    options.date = QDate(2026, 12, 17);
    const QString book_path = dir.filePath("book.pdf");
    const SongBookReport report =
        write_song_book(book_path, {"Hira A", "Hira B", "Hira C"}, options, read);
    ASSERT_TRUE(report.written) << report.error.toStdString();
    const SongBookProbe book(book_path);
    // Page 1 is the title page, page 2 the contents, page 3 the first song, and the index is on
    // the last page.
    EXPECT_TRUE(has_line(book, 1, words.title));
    EXPECT_TRUE(has_line(book, 1, words.songs));
    EXPECT_TRUE(has_line(book, 1, words.date));
    EXPECT_TRUE(has_line(book, 2, words.contents));
    EXPECT_TRUE(has_line(book, 2, "Page 2"));
    EXPECT_TRUE(has_line(book, 3, QString(words.key_line) + " 4/4"));
    EXPECT_TRUE(has_line(book, book.pdf.pages, words.index));
    // The contents, three songs and the index: 1 + 3 + 1 = 5.
    ASSERT_EQ(book.bookmarks.size(), 5);
    EXPECT_EQ(book.bookmarks.front().title, words.contents);
    EXPECT_EQ(book.bookmarks.back().title, words.index);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PrintedPages,
    ::testing::Values(PrintedWords{Language::malagasy, "Do dia G", "3 chants", "17 décembre 2026",
                                   "Recueil", "Table des matières", "Index"},
                      PrintedWords{Language::french, "Do dia G", "3 chants", "17 décembre 2026",
                                   "Recueil", "Table des matières", "Index"},
                      PrintedWords{Language::english, "Key G", "3 songs", "17 December 2026",
                                   "Song Book", "Contents", "Index"}),
    [](const auto& info) { return language_code(info.param.language).toStdString(); });

struct Reasons {
    Language language;
    const char* refused_cell;
    const char* bad_tempo;
    const char* damaged_file; // %1 for the file's path
    const char* remark;
};

void PrintTo(const Reasons& reasons, std::ostream* out) {
    *out << language_code(reasons.language).toStdString();
}

class RefusalReasons : public InLanguage, public ::testing::WithParamInterface<Reasons> {};

TEST_P(RefusalReasons, ReadInTheLanguage) {
    const Reasons& reasons = GetParam();
    speak(reasons.language);

    Song song = grid_song("4/4", 1);
    song.tempo = "90";
    // The one cell meant to be refused. The message gives its place in rows, row 3 and column 2,
    // not a voice and a measure.
    song.rows[song_rows::alto][2] = "d,r";
    QString error;
    EXPECT_FALSE(read_score_export(song, error));
    EXPECT_EQ(error, reasons.refused_cell);

    // Cleared first, so the tempo is the reason left and the message must be a new one.
    song.rows[song_rows::alto][2].clear();
    song.tempo = "0";
    EXPECT_FALSE(read_score_export(song, error));
    EXPECT_EQ(error, reasons.bad_tempo);

    const QString path = dir.filePath("damaged.solfa");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a song");
    file.close();
    EXPECT_FALSE(read_song_file(path, song, error));
    // The temporary folder has another name in each run, so the path is put in place of %1 here.
    EXPECT_EQ(error, QString(reasons.damaged_file).arg(path));

    EXPECT_EQ(remark_text({12, Voice::tenor, QString()}), reasons.remark);
}

// The Malagasy and French rows differ in one word, tenor against ténor, which tells whether the
// Malagasy texts are in use or the French ones.
INSTANTIATE_TEST_SUITE_P(
    Languages, RefusalReasons,
    ::testing::Values(
        Reasons{Language::malagasy, "cellule refusée à la ligne 3, colonne 2 (comptées depuis 0)",
                "le tempo doit être un entier supérieur à 0",
                "le fichier n'est pas un fichier valide pour cette application. (%1 : le flux ne "
                "commence pas par PROTO)",
                "Mesure 12, tenor : "},
        Reasons{Language::french, "cellule refusée à la ligne 3, colonne 2 (comptées depuis 0)",
                "le tempo doit être un entier supérieur à 0",
                "le fichier n'est pas un fichier valide pour cette application. (%1 : le flux ne "
                "commence pas par PROTO)",
                "Mesure 12, ténor : "},
        Reasons{Language::english, "cell refused at row 3, column 2 (counted from 0)",
                "the tempo must be a whole number above 0",
                "the file is not a valid file for this application. (%1: the stream does not "
                "start with PROTO)",
                "Measure 12, tenor: "}),
    [](const auto& info) { return language_code(info.param.language).toStdString(); });

class IndexOrder : public InLanguage, public ::testing::WithParamInterface<Language> {};

// Ligatures stand with the letters they join, as the language sorts them;
// accents and case fold as before.
TEST_P(IndexOrder, SortsAsTheLanguageDoes) {
    speak(GetParam());
    QVector<SongBookIndexEntry> entries;
    // A braced list is evaluated from left to right, so both numbers of an entry are equal: Zaza
    // gets 1 and 1.
    int number = 0;
    for (const char* text : {"Zaza", "Œuvre de Dieu", "oeuvre", "Ordre", "Éden", "Ô Tompo", "eden"})
        entries.push_back({text, ++number, number, true});
    QStringList sorted;
    for (const SongBookIndexEntry& entry : sorted_index(entries))
        sorted << entry.text;
    // By code point, Éden and Œuvre would follow Zaza. Here the plain eden comes before Éden
    // although it was added last, Ô Tompo goes ahead of oeuvre by its space, and oeuvre comes
    // before the longer Œuvre de Dieu.
    EXPECT_EQ(sorted,
              QStringList({"eden", "Éden", "Ô Tompo", "oeuvre", "Œuvre de Dieu", "Ordre", "Zaza"}));
}

INSTANTIATE_TEST_SUITE_P(Languages, IndexOrder,
                         ::testing::Values(Language::malagasy, Language::french, Language::english),
                         [](const auto& info) { return language_code(info.param).toStdString(); });

} // namespace
