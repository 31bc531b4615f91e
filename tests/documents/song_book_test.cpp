// The book of songs read back from its PDF: where each song stands, and that
// the contents, the index, the footers and the bookmarks all say so.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "documents/book/song_book.h"
#include "documents/book/song_book_index.h"
#include "pdf_song_fixture.h"
#include "song/song_rows.h"
#include "song_book_probe.h"

namespace {

// A 4/4 song of the grid's shape, titled, with its first lyric row's cells.
Song titled_song(const QString& title, int measures, const QStringList& lyrics = {}) {
    Song song = grid_song("4/4", measures);
    song.title = title;
    for (int i = 0; i < lyrics.size(); ++i)
        song.rows[song_rows::first_lyric][2 * i] = lyrics[i];
    return song;
}

// Songs in memory under made-up paths; a path that is not there cannot be read.
class Library {
public:
    void add(const QString& path, const Song& song) { songs_[path] = song; }
    int reads = 0;
    int fail_after = -1; // reads that succeed before every later one fails
    SongBookReader reader() {
        return [this](const QString& path, Song& song, QString& error) {
            ++reads;
            if (!songs_.contains(path) || (fail_after >= 0 && reads > fail_after)) {
                error = "illisible";
                return false;
            }
            song = songs_[path];
            return true;
        };
    }

private:
    QMap<QString, Song> songs_;
};

struct BookCase {
    const char* name;
    std::vector<int> measures; // of each song, in book order
    bool compact = false;
    bool large = false;
    int first_number = 1;
    std::vector<int> start_pages; // of each song
    int pages = 0;
    bool fit = true;
};

std::vector<int> four_a_page(int songs, int first_page) {
    std::vector<int> pages;
    for (int i = 0; i < songs; ++i)
        pages.push_back(first_page + i / 4);
    return pages;
}

class SongBookLayout : public ::testing::TestWithParam<BookCase> {
protected:
    QTemporaryDir dir;
};

// Every song's heading, its contents line, its index entry and its bookmark
// name the same page, and every page but the first has its number.
TEST_P(SongBookLayout, SongsStandWhereContentsIndexAndBookmarksSay) {
    const BookCase& c = GetParam();
    Library library;
    QStringList paths;
    for (std::size_t i = 0; i < c.measures.size(); ++i) {
        const QString path = QString("song%1.solfa").arg(i);
        library.add(path, titled_song(QString("Hira %1").arg(QChar('A' + int(i))), c.measures[i]));
        paths << path;
    }
    SongBookOptions options;
    options.title = "Recueil de test";
    options.compact = c.compact;
    options.large = c.large;
    options.first_number = c.first_number;
    options.fit = c.fit;
    const QString out = dir.filePath("book.pdf");
    const SongBookReport report = write_song_book(out, paths, options, library.reader());
    ASSERT_TRUE(report.written) << report.error.toStdString();
    EXPECT_EQ(report.songs, int(c.measures.size()));

    const SongBookProbe book(out);
    ASSERT_EQ(book.pdf.pages, c.pages);
    EXPECT_EQ(report.pages, c.pages);
    EXPECT_EQ(book.title, "Recueil de test");

    EXPECT_EQ(book.footer_number(1), 0);
    for (int page = 2; page <= c.pages; ++page)
        EXPECT_EQ(book.footer_number(page), page) << "page " << page;

    const double scale = c.large ? song_book_large_scale : 1.0;
    const std::map<int, int> headings = book.heading_pages(scale);
    ASSERT_EQ(headings.size(), c.measures.size());
    std::vector<int> starts;
    for (std::size_t i = 0; i < c.measures.size(); ++i) {
        const int number = c.first_number + int(i);
        ASSERT_TRUE(headings.count(number)) << number;
        starts.push_back(headings.at(number));
    }
    EXPECT_EQ(starts, c.start_pages);

    const int last_contents_page = starts.front() - 1;
    EXPECT_EQ(book.contents_pages(2, last_contents_page, scale), headings);

    const int index_page = book.bookmarks.isEmpty() ? 0 : book.bookmarks.back().page;
    EXPECT_GT(index_page, starts.back());
    const auto index = book.index_lines(index_page, c.pages);
    ASSERT_EQ(index.size(), int(c.measures.size()));
    for (const auto& entry : index)
        EXPECT_EQ(entry.page, headings.at(entry.number)) << entry.text.toStdString();

    ASSERT_EQ(book.bookmarks.size(), int(c.measures.size()) + 2);
    EXPECT_EQ(book.bookmarks.front().title, "Table des matières");
    EXPECT_EQ(book.bookmarks.front().page, 2);
    EXPECT_EQ(book.bookmarks.back().title, "Index");
    for (std::size_t i = 0; i < c.measures.size(); ++i) {
        const int number = c.first_number + int(i);
        EXPECT_EQ(book.bookmarks[int(i) + 1].title,
                  QString("%1. Hira %2").arg(number).arg(QChar('A' + int(i))));
        EXPECT_EQ(book.bookmarks[int(i) + 1].page, headings.at(number));
    }

    // No page holds one line of music alone of a song begun before it.
    for (const auto& [page, lines] : book.continued_lines(scale))
        EXPECT_GT(lines, 1) << "page " << page;
}

// A song of 8 measures takes about a third of a page, one of 28 nearly a
// whole page (a line of 4 measures more spills onto the next), one of 40 two
// pages and one of 60 three, the last holding one line alone at full size.
INSTANTIATE_TEST_SUITE_P(
    Books, SongBookLayout,
    ::testing::Values(
        BookCase{"EverySongOnANewPage", {8, 8, 8}, false, false, 1, {3, 4, 5}, 6},
        BookCase{"NumberedFromTheFirstNumber", {8, 8}, false, false, 12, {3, 4}, 5},
        BookCase{"CompactSongsShareAPage", {8, 8, 8}, true, false, 1, {3, 3, 4}, 5},
        BookCase{"CompactNeverSplitsAOnePageSong", {8, 28, 8}, true, false, 1, {3, 4, 5}, 6},
        BookCase{"TwoPageSongStartsOnALeftHandPage", {40}, false, false, 1, {4}, 6},
        BookCase{"LeftHandPageReachedWithoutABlank", {8, 40}, false, false, 1, {3, 4}, 6},
        BookCase{"CompactTwoPageSongStillOnTheLeft", {8, 40, 8}, true, false, 1, {3, 4, 5}, 6},
        BookCase{"ThreePagesSpareNoTurnAndTakeNoBlank", {60}, false, false, 1, {3}, 6, false},
        BookCase{"ALineLeftAloneIsFittedAway", {60}, false, false, 1, {4}, 6},
        BookCase{"ALineOverAPageIsFittedOnIt", {32, 8}, false, false, 1, {3, 4}, 5},
        BookCase{"NoFitLeavesTheLineOver", {32, 8}, false, false, 1, {4, 6}, 7, false},
        BookCase{"FarTooLongStaysOnItsPages", {48}, false, false, 1, {4}, 6},
        BookCase{"LargeSongsTakeMoreRoom", {28}, false, true, 1, {4}, 6},
        // Four such short songs a page, after two pages of contents; the
        // index, too long for a page, takes one in two columns.
        BookCase{"ContentsOverTwoPages", std::vector<int>(60, 1), true, false, 1,
                 four_a_page(60, 4), 19}),
    [](const ::testing::TestParamInfo<BookCase>& info) { return std::string(info.param.name); });

struct BookletCase {
    const char* name;
    int songs; // of one page each, between the title page and contents and the index
    std::vector<std::pair<int, int>> sides; // book pages on the left and right, 0 for a blank
};

class SongBookBooklet : public ::testing::TestWithParam<BookletCase> {
protected:
    QTemporaryDir dir;
};

// Every half of every side of the booklet's sheets is a page of the same book
// scaled whole from A4 to A5, every word in its place, in the order that
// folds into a booklet, blank pages at its end; its bookmarks lead to the
// same points of the same pages.
TEST_P(SongBookBooklet, FoldsTheBookPagesInOrder) {
    const BookletCase& c = GetParam();
    Library library;
    QStringList paths;
    for (int i = 0; i < c.songs; ++i) {
        paths << QString("song%1.solfa").arg(i);
        library.add(paths.last(), titled_song(QString("Hira %1").arg(i + 1), 8));
    }
    SongBookOptions options;
    options.date = QDate(2026, 12, 18);
    const QString pages_path = dir.filePath("pages.pdf");
    ASSERT_TRUE(write_song_book(pages_path, paths, options, library.reader()).written);
    options.booklet = true;
    const QString booklet_path = dir.filePath("booklet.pdf");
    const SongBookReport report = write_song_book(booklet_path, paths, options, library.reader());
    ASSERT_TRUE(report.written) << report.error.toStdString();

    const SongBookProbe book(pages_path);
    const SongBookProbe booklet(booklet_path);
    ASSERT_EQ(book.pdf.pages, c.songs + 3);
    EXPECT_EQ(report.pages, book.pdf.pages);
    ASSERT_EQ(booklet.pdf.pages, int(c.sides.size())); // both sides of every sheet
    EXPECT_NEAR(booklet.pdf.page_width, 841.89, 0.01);
    EXPECT_NEAR(booklet.pdf.page_height, 595.28, 0.01);

    // A4 to A5 is a scale of 1/sqrt(2); the right half starts at the middle.
    const double scale = 595.276 / 841.89;
    const double middle = 841.89 / 2;
    struct Half {
        int side = 0;
        bool right = false;
    };
    std::map<int, Half> half_of_page;
    for (int side = 1; side <= booklet.pdf.pages; ++side) {
        for (const bool right : {false, true}) {
            const int page = right ? c.sides[side - 1].second : c.sides[side - 1].first;
            half_of_page[page] = {side, right};
            QVector<PdfWord> shown;
            for (const PdfWord& w : booklet.pdf.words)
                if (w.page == side && (w.centre_x() > middle) == right)
                    shown << w;
            int missing = 0;
            for (const PdfWord& w : book.pdf.words) {
                if (w.page != page)
                    continue;
                const double x = (right ? middle : 0) + w.x_min * scale;
                const auto found = std::find_if(shown.begin(), shown.end(), [&](const PdfWord& s) {
                    return s.text == w.text && std::abs(s.x_min - x) < 0.2 &&
                           std::abs(s.y_min - w.y_min * scale) < 0.2 &&
                           std::abs(s.y_max - w.y_max * scale) < 0.2;
                });
                if (found == shown.end())
                    ++missing;
                else
                    shown.erase(found);
            }
            EXPECT_EQ(missing, 0) << "side " << side << (right ? " right" : " left");
            EXPECT_TRUE(shown.isEmpty()) << "side " << side << (right ? " right" : " left")
                                         << " shows " << shown.value(0).text.toStdString();
        }
    }

    ASSERT_EQ(booklet.bookmarks.size(), book.bookmarks.size());
    for (int i = 0; i < book.bookmarks.size(); ++i) {
        const SongBookProbe::Bookmark& own = book.bookmarks[i];
        const SongBookProbe::Bookmark& folded = booklet.bookmarks[i];
        EXPECT_EQ(folded.title, own.title);
        EXPECT_EQ(folded.page, half_of_page[own.page].side) << own.title.toStdString();
        EXPECT_NEAR(folded.left, half_of_page[own.page].right ? middle : 0, 0.1);
        EXPECT_NEAR(folded.top, own.top * scale, 0.1) << own.title.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Booklets, SongBookBooklet,
    ::testing::Values(BookletCase{"FivePages", 2, {{0, 1}, {2, 0}, {0, 3}, {4, 5}}},
                      BookletCase{"EightPages", 5, {{8, 1}, {2, 7}, {6, 3}, {4, 5}}},
                      BookletCase{
                          "ThirteenPages",
                          10,
                          {{0, 1}, {2, 0}, {0, 3}, {4, 13}, {12, 5}, {6, 11}, {10, 7}, {8, 9}}}),
    [](const ::testing::TestParamInfo<BookletCase>& info) { return std::string(info.param.name); });

// At 140 % a 4/4 line holds three measures instead of four, printed larger.
TEST(SongBookLarge, LinesHoldFewerMeasuresInLargerPrint) {
    QTemporaryDir dir;
    double number_height[2] = {0, 0};
    for (const bool large : {false, true}) {
        Library library;
        library.add("a.solfa", titled_song("Hira", 8));
        SongBookOptions options;
        options.large = large;
        const QString out = dir.filePath(large ? "large.pdf" : "normal.pdf");
        ASSERT_TRUE(write_song_book(out, {"a.solfa"}, options, library.reader()).written);
        const SongBookProbe book(out);
        // The line of measure 1's number, above the footer.
        const SongBookProbe::Line* numbers = nullptr;
        for (const SongBookProbe::Line& line : book.lines_on(3, 3))
            if (line.words.value(0) == "1" && line.y < 800)
                numbers = &line;
        ASSERT_NE(numbers, nullptr);
        EXPECT_EQ(numbers->words.join(' '), large ? "1 2 3" : "1 2 3 4");
        number_height[large] = numbers->height;
    }
    EXPECT_NEAR(number_height[1] / number_height[0], 1.4, 0.01);
}

struct FitCase {
    const char* name;
    int measures;
    bool large;
    int pages;   // that the song takes
    bool fitted; // set smaller than its book
    int verses = 0;
};

class SongBookFit : public ::testing::TestWithParam<FitCase> {
protected:
    // The measure numbers' height of a short song at the book's own size.
    static double full_size_height(bool large) {
        static std::map<bool, double> heights;
        if (!heights.count(large)) {
            QTemporaryDir dir;
            Library library;
            library.add("a.solfa", titled_song("Hira", 1));
            SongBookOptions options;
            options.large = large;
            const QString out = dir.filePath("full.pdf");
            if (!write_song_book(out, {"a.solfa"}, options, library.reader()).written)
                return 0;
            heights[large] = SongBookProbe(out).measure_number_height(3);
        }
        return heights[large];
    }
    QTemporaryDir dir;
};

// A song is set smaller, down to 80 %, only when that saves it a page.
TEST_P(SongBookFit, ASongIsSetSmallerOnlyToSaveAPage) {
    const FitCase& c = GetParam();
    Library library;
    Song song = titled_song("Hira", c.measures);
    for (int verse = 0; verse < c.verses; ++verse)
        fill_beats(song, song_rows::first_lyric + verse, "la");
    library.add("a.solfa", song);
    SongBookOptions options;
    options.large = c.large;
    const QString out = dir.filePath("book.pdf");
    ASSERT_TRUE(write_song_book(out, {"a.solfa"}, options, library.reader()).written);
    const SongBookProbe book(out);
    const int start = book.heading_pages(c.large ? song_book_large_scale : 1.0).at(1);
    EXPECT_EQ(book.bookmarks.back().page - start, c.pages);

    const double full = full_size_height(c.large);
    ASSERT_GT(full, 0);
    const double ratio = book.measure_number_height(start) / full;
    if (c.fitted) {
        EXPECT_GE(ratio, 0.8 - 0.01);
        EXPECT_LT(ratio, 0.995);
    } else {
        EXPECT_NEAR(ratio, 1, 0.001);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Songs, SongBookFit,
    ::testing::Values(FitCase{"OneLineTooLongForItsPage", 32, false, 1, true},
                      FitCase{"OneLineAloneAfterTwoPages", 60, false, 2, true},
                      FitCase{"OneLineTooLongAtLargeSize", 18, true, 1, true},
                      FitCase{"TwoLinesTooLongForItsPage", 36, false, 1, true},
                      // Three lines of six verses a page at 140 %.
                      FitCase{"TwoLinesOverEvenAtTheLeastSize", 15, true, 2, false, 6},
                      FitCase{"FarTooLong", 48, false, 2, false}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// A song in the book is the song exported alone, its number before its title:
// every word below the title stands in the same place.
TEST(SongBookSong, LooksAsItsOwnExport) {
    QTemporaryDir dir;
    Song song = titled_song("Ry Tompo", 12, {"Ry", "Tom-", "po", "ô"});
    song.author = "Rakoto, Rabe";
    song.key = "F#";
    fill_beats(song, 2, "d.r,m");
    const QString alone = dir.filePath("alone.pdf");
    ASSERT_TRUE(export_song_pdf(song, {}, alone));
    Library library;
    library.add("a.solfa", song);
    const QString book = dir.filePath("book.pdf");
    ASSERT_TRUE(write_song_book(book, {"a.solfa"}, {}, library.reader()).written);

    auto below_title = [](const PdfProbe& pdf, int page) {
        QStringList words;
        for (const PdfWord& w : pdf.words)
            if (w.page == page && w.y_min > 40 && w.y_max < 800)
                words << QString("%1 %2 %3")
                             .arg(w.text)
                             .arg(w.x_min, 0, 'f', 2)
                             .arg(w.y_min, 0, 'f', 2);
        return words;
    };
    const QStringList expected = below_title(PdfProbe(alone), 1);
    EXPECT_GT(expected.size(), 100);
    EXPECT_EQ(below_title(PdfProbe(book), 3), expected);
}

struct FirstLineCase {
    const char* name;
    QStringList cells;
    const char* expected;
    int row = song_rows::first_lyric;
};

class FirstLyricLine : public ::testing::TestWithParam<FirstLineCase> {};

TEST_P(FirstLyricLine, IsTheFirstWordsOfTheSong) {
    const FirstLineCase& c = GetParam();
    Song song;
    song.rows[c.row] = c.cells;
    EXPECT_EQ(first_lyric_line(song), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Lyrics, FirstLyricLine,
    ::testing::Values(
        FirstLineCase{"SyllablesJoinAcrossHyphensUpToPunctuation",
                      {"Ry", "Tom-", "po", "ô,", "mi-", "hai-", "no"},
                      "Ry Tompo ô"},
        FirstLineCase{
            "LeadingVerseNumberLeftOut", {"1.", "Fi-", "fa-", "li-", "a-", "na"}, "Fifaliana"},
        FirstLineCase{"VerseNumberWithParenthesisAndElision",
                      {"2)", "Ho", "an'", "ny", "Tompo"},
                      "Ho an' ny Tompo"},
        FirstLineCase{"HyphenAtTheStartOfTheNextCell", {"", "Tom", "-po", "", "ô"}, "Tompo ô"},
        FirstLineCase{"HeldSyllablesSayNothing", {"Ry", "_", "Tom-", "-", "po"}, "Ry Tompo"},
        FirstLineCase{
            "WordInnerHyphenKept", {"Jean-Pierre", "sy", "Paoly!", "Amen"}, "Jean-Pierre sy Paoly"},
        FirstLineCase{
            "FortyCharactersAtMostAndNoHalfWord",
            {"Izaho", "dia", "zaza", "kely", "tsy", "mahalala", "na", "inona", "na", "inona"},
            "Izaho dia zaza kely tsy mahalala na"},
        FirstLineCase{
            "FirstRowWithLyrics", {"Haleloia", "!"}, "Haleloia", song_rows::first_lyric + 2},
        FirstLineCase{"NoLyrics", {}, ""}),
    [](const ::testing::TestParamInfo<FirstLineCase>& info) {
        return std::string(info.param.name);
    });

TEST(SongBookIndex, SortsTitlesAndFirstLinesWithAccentsFolded) {
    QTemporaryDir dir;
    Library library;
    library.add("a",
                titled_song("Ô Tompo", 4, {"1.", "Ry", "Tom-", "po", "ô,", "mi-", "hai-", "no"}));
    library.add("b", titled_song("Ankalazao", 4, {"An-", "ka-", "la-", "zao", "ny", "Tompo"}));
    library.add("c", titled_song("Éden", 4, {"E-", "den"}));
    library.add("d", titled_song("Oay", 4));
    library.add("e", titled_song("zaza", 4,
                                 {"Izaho", "dia", "zaza", "kely", "tsy", "mahalala", "na", "inona",
                                  "na", "inona"}));
    SongBookOptions options;
    options.compact = true;
    const QString out = dir.filePath("index.pdf");
    ASSERT_TRUE(write_song_book(out, {"a", "b", "c", "d", "e"}, options, library.reader()).written);

    const SongBookProbe book(out);
    const std::map<int, int> headings = book.heading_pages();
    const auto index = book.index_lines(book.pdf.pages, book.pdf.pages);
    QStringList texts;
    for (const auto& entry : index) {
        texts << QString("%1 %2").arg(entry.text).arg(entry.number);
        EXPECT_EQ(entry.page, headings.at(entry.number));
        // A page holds it: one column, its page numbers at the right margin.
        EXPECT_GT(entry.page_right, 500);
    }
    EXPECT_EQ(texts, QStringList({"Ankalazao 2", "Ankalazao ny Tompo 2", "Éden 3",
                                  "Izaho dia zaza kely tsy mahalala na 5", "Ô Tompo 1", "Oay 4",
                                  "Ry Tompo ô 1", "zaza 5"}));
}

// Read down the left column, then the right one, page after page; the last
// page shares its entries out evenly.
TEST(SongBookIndex, RunsInTwoColumnsPastOnePage) {
    QTemporaryDir dir;
    Library library;
    QStringList paths, expected;
    constexpr int songs = 60;
    for (int i = 1; i <= songs; ++i) {
        const QString n = QString("%1").arg(i, 3, 10, QChar('0'));
        library.add(n, titled_song("Hira " + n, 1, {"Tonony", n}));
        paths << n;
    }
    for (const char* text : {"Hira", "Tonony"})
        for (int i = 1; i <= songs; ++i)
            expected << QString("%1 %2").arg(text).arg(i, 3, 10, QChar('0'));
    SongBookOptions options;
    options.compact = true;
    const QString out = dir.filePath("index.pdf");
    ASSERT_TRUE(write_song_book(out, paths, options, library.reader()).written);

    const SongBookProbe book(out);
    const int first = book.bookmarks.back().page;
    ASSERT_EQ(book.pdf.pages, first + 1);
    const auto index = book.index_lines(first, first + 1);
    const std::map<int, int> headings = book.heading_pages();
    QStringList texts;
    std::map<int, int> per_column[2]; // entries by page
    for (const auto& entry : index) {
        texts << entry.text;
        EXPECT_EQ(entry.page, headings.at(entry.number)) << entry.text.toStdString();
        ++per_column[entry.column][entry.on_page];
    }
    EXPECT_EQ(texts, expected);
    // The first page's columns are filled alike; the last page's differ by
    // one entry at most.
    for (const int page : {first, first + 1}) {
        EXPECT_GT(per_column[1][page], 0) << page;
        EXPECT_LE(per_column[0][page] - per_column[1][page], 1) << page;
        EXPECT_GE(per_column[0][page] - per_column[1][page], 0) << page;
    }
}

TEST(SongBookIndex, SortKeyFoldsAccentsCaseAndMarks) {
    EXPECT_EQ(index_sort_key("Ô Tompo"), "o tompo");
    EXPECT_EQ(index_sort_key("ÉDEN"), "eden");
    EXPECT_EQ(index_sort_key("« Ry  Tompo »"), "ry tompo");
}

class SongBookRefusal : public ::testing::Test {
protected:
    SongBookRefusal() {
        library.add("a.solfa", titled_song("Hira A", 4));
        library.add("c.solfa", titled_song("Hira C", 4));
        out = dir.filePath("book.pdf");
        QFile old(out);
        old.open(QIODevice::WriteOnly);
        old.write("old book");
    }
    QByteArray book_bytes() const {
        QFile file(out);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    Library library;
    QTemporaryDir dir;
    QString out;
};

TEST_F(SongBookRefusal, ABadSongIsNamedAndNothingIsWritten) {
    const SongBookReport report =
        write_song_book(out, {"a.solfa", "b.solfa", "c.solfa"}, {}, library.reader());
    EXPECT_FALSE(report.written);
    ASSERT_EQ(report.bad.size(), 1);
    EXPECT_EQ(report.bad[0].path, "b.solfa");
    EXPECT_EQ(report.bad[0].reason, "illisible");
    EXPECT_EQ(book_bytes(), "old book");
}

TEST_F(SongBookRefusal, SkippedBadSongLeavesTheOthersNumberedInTurn) {
    SongBookOptions options;
    options.skip_bad = true;
    const SongBookReport report =
        write_song_book(out, {"a.solfa", "b.solfa", "c.solfa"}, options, library.reader());
    ASSERT_TRUE(report.written) << report.error.toStdString();
    EXPECT_EQ(report.bad.size(), 1);
    EXPECT_EQ(report.songs, 2);
    const SongBookProbe book(out);
    EXPECT_EQ(book.heading_pages(), (std::map<int, int>{{1, 3}, {2, 4}}));
    EXPECT_EQ(book.bookmarks[2].title, "2. Hira C");
}

// A song that can no longer be read while the book is drawn stops it: the
// old file stays as it was, and no half book takes its place.
TEST_F(SongBookRefusal, AFailureWhileDrawingLeavesTheOldFile) {
    library.fail_after = 5; // both read to check, both to plan, then one to draw
    const SongBookReport report =
        write_song_book(out, {"a.solfa", "c.solfa"}, {}, library.reader());
    EXPECT_FALSE(report.written);
    EXPECT_TRUE(report.error.contains("c.solfa")) << report.error.toStdString();
    EXPECT_EQ(book_bytes(), "old book");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"book.pdf"});
}

TEST_F(SongBookRefusal, CancelledBookWritesNothing) {
    const SongBookReport report = write_song_book(out, {"a.solfa", "c.solfa"}, {}, library.reader(),
                                                  [](int done, int) { return done < 4; });
    EXPECT_TRUE(report.cancelled);
    EXPECT_FALSE(report.written);
    EXPECT_EQ(book_bytes(), "old book");
}

TEST_F(SongBookRefusal, NoReadableSongIsNoBook) {
    SongBookOptions options;
    options.skip_bad = true;
    const SongBookReport report = write_song_book(out, {"b.solfa"}, options, library.reader());
    EXPECT_FALSE(report.written);
    EXPECT_FALSE(report.error.isEmpty());
    EXPECT_EQ(book_bytes(), "old book");
}

} // namespace
