/*
 * Checks saving a song page to a .solfa record and opening it again, including damaged files and
 * saves that fail. Records come either from the page itself or from RecordMaker, which builds a
 * value tree by hand so that odd or broken content can be written. An opened file is compared with
 * the page's fields and grid, and often with the song that opened_song() yields from the same
 * record without the page. Failure cases first make a good save, then provoke the error and
 * compare path, grid or file bytes with what was there before. Dialog answers must be queued
 * before the action that asks for them.
 */
#include <csignal>
#include <functional>

#include <sys/resource.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/project_files.h"
#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "documents/value_stream/value_stream.h"
#include "grid/border_delegate.h"
#include "grid/solfa_table.h"
#include "notation/time_signature.h"
#include "support/page_fixture.h"

namespace {

// Gives an empty array when the file cannot be opened, so a caller that compares contents must
// first make sure its reference is not empty.
QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every cell of the page's grid, row by row.
std::array<QStringList, 12> grid_of(SolfaWindow* page) {
    // The twelve rows are fixed: 0 for indications, 1 for measure numbers, 2 to 5 for the voices
    // and 6 to 11 for lyrics. Only the column count varies with the song.
    std::array<QStringList, 12> rows;
    for (int row = 0; row < 12; ++row)
        for (int c = 0; c < page->table().model()->columnCount(); ++c)
            rows[row].append(page->table().cell_text(row, c));
    return rows;
}

// A record written by hand, entry by entry, as another writer might.
class RecordMaker {
public:
    // The root dictionary must exist first, since the setters below all write their entry into it.
    RecordMaker() { tree.root = tree.add_dictionary(); }
    // Returns the maker itself so that entries can be chained. Damaged cases call it again on a
    // key already set, to put a value of the wrong type there.
    RecordMaker& text(const char* key, const QString& value) {
        tree.set_item(tree.root, tree.add_string(key), tree.add_string(value.toStdString()));
        return *this;
    }
    RecordMaker& integer(const char* key, std::int64_t value) {
        tree.set_item(tree.root, tree.add_string(key), tree.add_integer(value));
        return *this;
    }
    // Keys and values are nodes of the same tree: the list is filled with string nodes, then
    // attached to the root under its key.
    RecordMaker& list(const char* key, const QStringList& values) {
        const ValueId list = tree.add_list();
        for (const QString& v : values)
            tree.append(list, tree.add_string(v.toStdString()));
        tree.set_item(tree.root, tree.add_string(key), list);
        return *this;
    }
    // A complete record of `measures` measures of the signature, lists empty.
    static RecordMaker song(const QString& signature, std::int64_t measures) {
        // The three lists and auteur are left for the caller to add, with lengths that suit the
        // signature: 14 columns for two measures of 4/4, for example.
        RecordMaker r;
        r.text("titre", "Hira").text("signature_rythmique", signature).text("tempo", "96");
        r.text("lohateny", "Hira").text("tonalite", "D").integer("mesures", measures);
        return r;
    }
    // Hands the path back so that a whole record can be built, written and named in one
    // expression.
    QString write(const QString& path) {
        save_record_file(path, tree);
        return path;
    }
    // Public so that a case can add nodes the setters do not offer, such as a number inside a
    // list.
    ValueTree tree;
};

QStringList repeated(const QString& text, int count) {
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << text;
    return list;
}

class ProjectFiles : public PageFixture {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // Queues the file as the dialog's answer, then opens it as a user would; the outcome is left
    // to the caller to check.
    void open(const QString& file) {
        ui().answer_file(file);
        page->files().open_project();
    }
    // Opening through the page and through the command line's code give the same song.
    void expect_page_matches_core(const QString& file) {
        // Reads the file a second time, without the page, so the two results are independent. Only
        // the rows, tempo and signature are compared; title, author and key are for the caller.
        const Song core = opened_song(read_project_record(load_record_file(file)));
        const auto rows = grid_of(page);
        for (int row = 0; row < 12; ++row)
            EXPECT_EQ(rows[row], core.rows[row]) << "row " << row;
        EXPECT_EQ(page->form().tempo_edit().text(), core.tempo);
        EXPECT_EQ(page->form().time_signature_list().currentText(), core.time_signature);
    }

    QTemporaryDir dir;
};

TEST_F(ProjectFiles, SavingAsksOnceTrimsTheTitleAndSharesIt) {
    set_header(HeaderField::title, "  Hira  ");
    set_header(HeaderField::author, " Rado ");
    ui().answer_file(path("hira"));
    page->files().save_project();

    ASSERT_EQ(ui().of_kind("save").size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Enregistrer sous");
    // The suggested name is made from the title as typed, spaces included, while the record below
    // holds the trimmed title.
    EXPECT_EQ(ui().shown[0].text, "  Hira  .solfa");
    EXPECT_EQ(ui().shown[0].extra, "Solfa (*.solfa)");
    const QString target = path("hira.solfa");
    EXPECT_EQ(page->document().path(), target);
    EXPECT_EQ(shown_title(*window), target);
    ASSERT_EQ(ui().of_kind("information").size(), 1u);
    EXPECT_EQ(ui().of_kind("information")[0].title, "Info.");
    EXPECT_EQ(ui().of_kind("information")[0].text, "Enregistrement effectué");

    const ValueTree record = load_record_file(target);
    QStringList keys;
    for (const auto& [key, value] : record.entries(record.root))
        keys << QString::fromUtf8(record.string(key).data(), int(record.string(key).size()));
    // The order of the keys counts as well as their presence, since the list is compared entry by
    // entry.
    EXPECT_EQ(keys, QStringList({"titre", "signature_rythmique", "tempo", "lohateny", "tonalite",
                                 "mesures", "indications", "voix", "paroles", "auteur"}));
    EXPECT_EQ(record.string(*record.find(record.root, "titre")), "Hira");
    // Compares the ids, not the texts: both keys must point to one shared string node.
    EXPECT_EQ(*record.find(record.root, "titre"), *record.find(record.root, "lohateny"));
    EXPECT_EQ(record.string(*record.find(record.root, "auteur")), "Rado");
    // Looks for the sharing in the raw bytes. The length of 11 is the eight letters of the key
    // plus the three bytes that must follow it.
    EXPECT_TRUE(file_bytes(target).contains(QByteArray("lohateny\x94\x68\x02", 11)));

    // The second save writes to the same file without asking.
    set_cell(2, 0, "m");
    page->files().save_project();
    EXPECT_EQ(ui().of_kind("save").size(), 1u);
    EXPECT_EQ(ui().of_kind("information").size(), 2u);
    // Entry 0 of the voices is row 2, column 0, the cell just edited.
    EXPECT_EQ(read_project_record(load_record_file(target)).voices[0], "m");
}

// A title of spaces and a tab counts as blank. No dialog answer is queued, and the single message
// proves that no save dialog came up.
TEST_F(ProjectFiles, ABlankTitleIsRefusedBeforeAnything) {
    set_header(HeaderField::title, " \t ");
    page->files().save_project();
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].kind, "warning");
    EXPECT_EQ(ui().shown[0].title, "ERREUR");
    EXPECT_EQ(ui().shown[0].text, "Mampidira Lohateny Azafady!\nVeuillez entrer un Titre");
    EXPECT_TRUE(page->document().path().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ProjectFiles, TheSuffixIsAddedUnlessAlreadyThereInLowerCase) {
    set_header(HeaderField::title, "Hira");
    // The suffix test is case-sensitive: "SONG.SOLFA" gets a second suffix, while "done.solfa" is
    // kept as it is.
    const std::vector<std::pair<QString, QString>> cases = {
        {"song", "song.solfa"}, {"SONG.SOLFA", "SONG.SOLFA.solfa"}, {"done.solfa", "done.solfa"}};
    for (const auto& [chosen, written] : cases) {
        // Clears the path, because a page that already has one saves there without asking.
        page->document().set_path(QString());
        ui().answer_file(path(chosen));
        page->files().save_project();
        EXPECT_EQ(page->document().path(), path(written));
        EXPECT_TRUE(QFile::exists(path(written))) << written.toStdString();
    }
    // A cancelled dialog changes nothing.
    page->document().set_path(QString());
    ui().answer_cancel();
    page->files().save_project();
    EXPECT_TRUE(page->document().path().isEmpty());
    // The three messages belong to the three saves above; the cancelled one adds none.
    EXPECT_EQ(ui().of_kind("information").size(), 3u);
}

TEST_F(ProjectFiles, OneTwoFourMeasureSavesItsSeparatorsAndAllLyricRows) {
    set_header(HeaderField::title, "Hira");
    ui().answer_file(path("a"));
    page->files().save_project();
    const ProjectRecord record = read_project_record(load_record_file(path("a.solfa")));
    EXPECT_EQ(record.measures, 1);
    EXPECT_EQ(record.marks.size(), 3);
    EXPECT_EQ(record.lyrics.size(), 18);
    // Voices are stored column by column, four entries each. One 2/4 measure has three columns, so
    // the twelve entries are four blanks, the four ":" of the middle column, and four blanks. The
    // same columns give 3 marks and 3 x 6 = 18 lyrics.
    EXPECT_EQ(record.voices, QStringList({"", "", "", "", ":", ":", ":", ":", "", "", "", ""}));
}

TEST_F(ProjectFiles, ASongReopensAsItWasSaved) {
    build({"Hira", "3/4", "112", "F#"});
    // Three measures of five columns give columns 0 to 14, so the cells below reach the last
    // column, and column 10 starts the third measure.
    add_measures(2);
    set_cells({{0, 0, {}, "Do dia G"},
               {2, 0, {}, "d.r,m"},
               {3, 2, {}, "s,"},
               {5, 14, {}, "l'"},
               {6, 0, {}, "Ny fitiavana"},
               {11, 12, {}, "éà ü"},
               {9, 7, {}, "   "},
               {1, 10, {}, ""}}); // the last measure number cleared
    set_header(HeaderField::author, "Rado");
    // Taken before the save, with the cleared measure number still blank, so one cell has to be
    // corrected before comparing.
    const auto saved_grid = grid_of(page);
    ui().answer_file(path("song"));
    page->files().save_project();
    EXPECT_EQ(read_project_record(load_record_file(path("song.solfa"))).measures, 3);

    // Rebuilds the page with other values in every field, so nothing found after reopening can be
    // left over from before.
    build({"Autre", "12/8", "60", "C"});
    open(path("song.solfa"));
    EXPECT_TRUE(ui().of_kind("critical").empty());
    EXPECT_EQ(page->form().title_edit().text(), "Hira");
    EXPECT_EQ(page->form().author_edit().text(), "Rado");
    EXPECT_EQ(page->form().tempo_edit().text(), "112");
    EXPECT_EQ(page->form().key_list().currentText(), "F#");
    EXPECT_EQ(page->form().time_signature_list().currentText(), "3/4");
    // The width must be refreshed both in the song and in the delegate that draws the borders;
    // 12/8 had left another one.
    EXPECT_EQ(page->document().song().measure_width(), 5);
    EXPECT_EQ(page->table().border_delegate().measure_width(), 5);
    EXPECT_EQ(page->document().path(), path("song.solfa"));
    EXPECT_EQ(shown_title(*window), path("song.solfa"));
    auto expected = saved_grid;
    expected[1][10] = "3"; // numbers are the rebuilt grid's
    EXPECT_EQ(grid_of(page), expected);
    expect_page_matches_core(path("song.solfa"));
}

TEST_F(ProjectFiles, FourLyricRowsRefillRowsSixToNine) {
    // 2 measures of 4/4: 14 columns, four lyric entries each
    QStringList paroles;
    // The outer loop runs over columns, as the record stores them. With four entries a column, 14
    // x 4 = 56, entry k of a column belongs in row 6 + k: "13-3", the last, lands in row 9, column
    // 13.
    for (int c = 0; c < 14; ++c)
        for (int k = 0; k < 4; ++k)
            paroles << QString("%1-%2").arg(c).arg(k);
    const QString file = RecordMaker::song("4/4", 2)
                             .list("indications", repeated("", 14))
                             .list("voix", repeated("d", 56))
                             .list("paroles", paroles)
                             .text("auteur", "A")
                             .write(path("four.solfa"));
    open(file);
    EXPECT_EQ(page->table().cell_text(9, 13), "13-3");
    EXPECT_EQ(page->table().cell_text(6, 1), "1-0");
    // Rows 10 and 11 have no entries in such a record and stay blank.
    EXPECT_EQ(page->table().cell_text(10, 0), "");
    EXPECT_EQ(page->table().cell_text(5, 2), "d");
    expect_page_matches_core(file);
}

TEST_F(ProjectFiles, OpeningTakesWhatOtherWritersLeaveOut) {
    set_header(HeaderField::title, "Before");
    set_header(HeaderField::author, "Author before");
    // no auteur, empty titre, a negative count, lists longer than the grid,
    // "|" where the rebuilt grid has ":" and a tempo the field trims
    RecordMaker r;
    // The negative count must still open as one measure of 3/4, five columns, so 12 indications,
    // 48 voices and 72 lyrics all exceed the 5, 20 and 30 that fit.
    r.text("titre", "").text("signature_rythmique", "3/4").text("tempo", "1234");
    r.text("tonalite", "Db").integer("mesures", -4);
    r.list("indications", repeated("x", 12))
        .list("voix", QStringList{"d", "|", "", ""} + repeated("|", 44))
        .list("paroles", repeated("la", 72));
    const QString file = r.write(path("odd.solfa"));
    open(file);
    EXPECT_TRUE(ui().of_kind("critical").empty());
    // An empty title in the record leaves the page's title alone, just as a missing auteur leaves
    // the author.
    EXPECT_EQ(page->form().title_edit().text(), "Before");
    EXPECT_EQ(page->form().author_edit().text(), "Author before");
    // The field keeps three characters, so "1234" becomes "123".
    EXPECT_EQ(page->form().tempo_edit().text(), "123");
    EXPECT_EQ(page->form().key_list().currentText(), "C") << "a key the list lacks leaves it";
    EXPECT_EQ(page->table().model()->columnCount(), 5);
    EXPECT_EQ(page->table().cell_text(0, 4), "x");
    EXPECT_EQ(page->table().cell_text(2, 0), "d");
    // The second voice entry of column 0 is "|", yet the cell keeps the blank of the rebuilt grid.
    EXPECT_EQ(page->table().cell_text(3, 0), "") << "a '|' entry is never written back";
    // Every voice entry from column 1 on is "|", so the ":" here can only come from the rebuilt
    // grid.
    EXPECT_EQ(page->table().cell_text(2, 1), ":");
    EXPECT_EQ(page->table().cell_text(11, 4), "la");
    expect_page_matches_core(file);

    // mesures 0 opens with one measure as well; so do empty lists
    open(RecordMaker::song("6/8", 0)
             .list("indications", {})
             .list("voix", {})
             .list("paroles", {})
             .write(path("zero.solfa")));
    // One measure of 6/8 takes eleven columns, with its "|" in the middle one, column 5.
    EXPECT_EQ(page->table().model()->columnCount(), 11);
    EXPECT_EQ(page->table().cell_text(2, 5), "|");
    EXPECT_EQ(page->table().cell_text(1, 0), "1");
}

TEST_F(ProjectFiles, ThePageAndTheCommandLineLayOutEverySignatureAlike) {
    for (const char* signature : {"2/4", "3/4", "4/4", "6/8", "9/8", "12/8"}) {
        const int columns = 2 * columns_per_measure(signature);
        QStringList voix;
        // Four voices against a period of three moves the notes between rows: entry 3 belongs to
        // row 5 of column 0, entry 6 to row 4 of column 1. A shift in the layout would therefore
        // show.
        for (int i = 0; i < 4 * columns; ++i)
            voix << (i % 3 == 0 ? "m" : "");
        // The slash of the signature is replaced because it would otherwise name a subfolder.
        const QString file = RecordMaker::song(signature, 2)
                                 .list("indications", repeated("", columns))
                                 .list("voix", voix)
                                 .list("paroles", repeated("a", 6 * columns))
                                 .write(path(QString(signature).replace('/', '_')));
        open(file);
        EXPECT_EQ(page->table().model()->columnCount(), columns) << signature;
        expect_page_matches_core(file);
    }
}

TEST_F(ProjectFiles, TheCommandLineTrimsTheTempoAsTheFieldDoes) {
    for (const char* text : {"80", "120", "1234", "8a0", " 80", "abc", "", "1 2 3", "__1", "٣٤"}) {
        // The field itself is the reference: whatever it keeps of the text, tempo_field_text()
        // must return too. The inputs mix letters, spaces, an empty text, too many digits and
        // digits of another script.
        page->form().tempo_edit().setText(QString::fromUtf8(text));
        EXPECT_EQ(tempo_field_text(QString::fromUtf8(text)), page->form().tempo_edit().text())
            << text;
    }
}

struct Damaged {
    // Also becomes the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* name;
    // Called inside the test body, once the temporary folder exists; the cases below ignore its
    // argument.
    std::function<QByteArray(const QString& dir)> bytes;
};

// Starts from a record that fits one 4/4 measure, with 7 indications, 28 voices and 42 lyrics, and
// applies the edit last. A case built this way is therefore refused for its edit alone.
QByteArray record_bytes(const std::function<void(RecordMaker&)>& edit) {
    RecordMaker r = RecordMaker::song("4/4", 1);
    r.list("indications", repeated("", 7)).list("voix", repeated("", 28));
    r.list("paroles", repeated("", 42));
    edit(r);
    return QByteArray::fromStdString(encode_value_stream(r.tree));
}

class RefusedFiles : public ProjectFiles, public ::testing::WithParamInterface<Damaged> {};

TEST_P(RefusedFiles, ChangeNothingAndSaveStillGoesToThePreviousPath) {
    set_header(HeaderField::title, "Mine");
    ui().answer_file(path("mine"));
    page->files().save_project();
    // Edited after the save and not saved again, so the refused file must leave even unsaved work
    // in place.
    set_cell(2, 0, "r");
    const auto grid = grid_of(page);

    const QString bad = path("bad.solfa");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes(dir.path()));
    file.close();
    open(bad);

    ASSERT_EQ(ui().of_kind("critical").size(), 1u);
    EXPECT_EQ(ui().of_kind("critical")[0].title, "Info.");
    EXPECT_EQ(ui().of_kind("critical")[0].text,
              "Le fichier " + bad + " n'est pas un fichier valide pour cette application.");
    EXPECT_EQ(page->document().path(), path("mine.solfa"));
    EXPECT_EQ(shown_title(*window), path("mine.solfa"));
    EXPECT_EQ(page->form().title_edit().text(), "Mine");
    EXPECT_EQ(grid_of(page), grid);

    // No answer is queued for this save: it has to go to the earlier path without a dialog and
    // carry the edit made before the refusal.
    page->files().save_project();
    EXPECT_EQ(ui().of_kind("save").size(), 1u);
    EXPECT_EQ(read_project_record(load_record_file(path("mine.solfa"))).voices[0], "r");
}

// The cases go from bytes that are no record at all, through missing entries and entries of the
// wrong type, to well-typed values out of range.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedFiles,
    ::testing::Values(
        Damaged{"not_a_stream", [](const QString&) { return QByteArray("%PDF-1.4 nothing"); }},
        Damaged{"empty", [](const QString&) { return QByteArray(); }},
        Damaged{"cut_short",
                [](const QString&) { return record_bytes([](RecordMaker&) {}).chopped(3); }},
        Damaged{"a_list", [](const QString&) { return QByteArray("\x80\x04\x5D\x94\x2E", 5); }},
        Damaged{"no_mesures",
                [](const QString&) {
                    RecordMaker r;
                    r.text("titre", "x");
                    return QByteArray::fromStdString(encode_value_stream(r.tree));
                }},
        Damaged{"mesures_a_string",
                [](const QString&) {
                    return record_bytes([](RecordMaker& r) { r.text("mesures", "2"); });
                }},
        Damaged{"no_tempo",
                [](const QString&) {
                    // Only the tempo matters here: lohateny and auteur are missing as well, but a
                    // record without them opens.
                    RecordMaker r;
                    r.text("titre", "x").text("signature_rythmique", "2/4").text("tonalite", "C");
                    r.integer("mesures", 1).list("indications", {}).list("voix", {});
                    r.list("paroles", {});
                    return QByteArray::fromStdString(encode_value_stream(r.tree));
                }},
        Damaged{"voix_not_a_list",
                [](const QString&) {
                    return record_bytes([](RecordMaker& r) { r.text("voix", "d"); });
                }},
        Damaged{"paroles_holding_a_number",
                [](const QString&) {
                    return record_bytes([](RecordMaker& r) {
                        // Built by hand because list() can hold only strings. The value is a list
                        // as required, so the refusal must come from checking its items.
                        const ValueId list = r.tree.add_list();
                        r.tree.append(list, r.tree.add_integer(3));
                        r.tree.set_item(r.tree.root, r.tree.add_string("paroles"), list);
                    });
                }},
        Damaged{"auteur_a_number",
                [](const QString&) {
                    return record_bytes([](RecordMaker& r) { r.integer("auteur", 7); });
                }},
        Damaged{"signature_not_offered",
                [](const QString&) {
                    return record_bytes(
                        [](RecordMaker& r) { r.text("signature_rythmique", "5/4"); });
                }},
        Damaged{"too_many_measures",
                [](const QString&) {
                    // The type is right and only the amount is wrong, so the count has to be
                    // checked apart from its type.
                    return record_bytes([](RecordMaker& r) { r.integer("mesures", 10001); });
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// A failed save tells the user and leaves the previous file whole.
class FailedSave : public ProjectFiles {
protected:
    // Leaves a good file on disk, then makes the song much larger without saving it. The coming
    // save therefore has a path already, asks nothing, and would change the file if it went
    // through.
    void SetUp() override {
        ProjectFiles::SetUp();
        set_header(HeaderField::title, "Hira");
        target = path("keep.solfa");
        ui().answer_file(target);
        page->files().save_project();
        before = file_bytes(target);
        // An unreadable file would give empty bytes here and again later, and the comparison would
        // then pass without proving anything.
        ASSERT_FALSE(before.isEmpty());
        // With the first measure this makes 201 measures of three columns, 603 in all. At eleven
        // entries a column, the record goes well past the 4096 bytes allowed in the half-way case.
        for (int m = 0; m < 200; ++m)
            add_measures(1);
        for (int c = 0; c < page->table().model()->columnCount(); c += 2)
            set_cell(6, c, "tonony lava be dia be");
    }
    // Call it once, after the failed save, with target naming the file that should have survived.
    // The one information message it allows is from the good save in SetUp.
    void expect_told_and_intact() {
        const auto critical = ui().of_kind("critical");
        ASSERT_EQ(critical.size(), 1u);
        EXPECT_EQ(critical[0].title, "Erreur");
        EXPECT_TRUE(critical[0].text.contains(target)) << critical[0].text.toStdString();
        EXPECT_EQ(ui().of_kind("information").size(), 1u) << "no second success message";
        EXPECT_EQ(page->document().path(), target);
        EXPECT_EQ(file_bytes(target), before);
        // Hidden files are included so that a partly written copy left beside the target would be
        // noticed.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QFileInfo(target).fileName()});
    }
    QString target;
    QByteArray before;
};

TEST_F(FailedSave, AWriteFailingHalfWay) {
    // The system refuses to let any file grow past 4 KiB while we save.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    // Only the soft limit is lowered; the hard one stays, so the old value can be restored without
    // special rights.
    rlimit limit = old_limit;
    limit.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    page->files().save_project();
    // The limit holds for the whole process, so it is lifted before anything else is checked or
    // printed.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    expect_told_and_intact();
    // The system's own reason for the failure must reach the user, not just the fact of it.
    EXPECT_TRUE(ui().of_kind("critical")[0].text.contains("File too large"))
        << ui().of_kind("critical")[0].text.toStdString();
}

TEST_F(FailedSave, AReadOnlyFolder) {
    // Root writes into any folder: it saves here as an ordinary user who
    // owns the folder, and is root again afterwards.
    const bool as_root = geteuid() == 0;
    const QByteArray folder = QFile::encodeName(dir.path());
    constexpr uid_t nobody = 65534;
    if (as_root) {
        // Has to come before the change of user, since an ordinary user may not give a folder
        // away.
        ASSERT_EQ(chown(folder.constData(), nobody, nobody), 0);
    }
    // Without the write permission no file can be created or renamed in the folder, while the
    // saved one can still be read.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (as_root) {
        // Only the effective user changes; the real one stays root, which is what allows the
        // switch back below.
        ASSERT_EQ(seteuid(nobody), 0);
    }
    page->files().save_project();
    if (as_root) {
        // Root must be regained first, because the next call needs it to take the folder back.
        ASSERT_EQ(seteuid(0), 0);
        ASSERT_EQ(chown(folder.constData(), 0, 0), 0);
    }
    // Write permission is needed again for the temporary folder to be emptied when the fixture
    // goes away.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    expect_told_and_intact();
}

TEST_F(FailedSave, ANameWithNoRoomForTheCopyBesideIt) {
    // The longest name the file system takes: the copy that saving writes
    // first, beside the file, cannot be named, whoever saves.
    const long longest = pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX);
    // pathconf() returns -1 when it has no limit to give, and a short limit would leave no room
    // for the suffix.
    ASSERT_GT(longest, 10);
    // The suffix has six characters, so the name fills the limit exactly: with 255, 249 letters
    // and ".solfa".
    const QString name = QString(int(longest) - 6, QChar('h')) + ".solfa";
    ASSERT_TRUE(QFile::rename(target, path(name)));
    // Both the expected target and the page's path must follow the rename; otherwise the save
    // would go to the old, short name and succeed.
    target = path(name);
    page->document().set_path(target);
    page->files().save_project();
    expect_told_and_intact();
}

TEST_F(FailedSave, AFolderThatIsGone) {
    // The subfolder was never created, so the save has nowhere to write. There is no earlier file
    // at this path to compare, which is why the messages are checked here directly.
    page->document().set_path(path("gone/keep.solfa"));
    target = path("gone/keep.solfa");
    page->files().save_project();
    const auto critical = ui().of_kind("critical");
    ASSERT_EQ(critical.size(), 1u);
    EXPECT_EQ(critical[0].title, "Erreur");
    EXPECT_TRUE(critical[0].text.contains(target));
    EXPECT_EQ(ui().of_kind("information").size(), 1u);
}

} // namespace
