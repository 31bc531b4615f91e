// The "Recueil PDF…" dialog: the order of its songs, its list files, and the
// book it exports, the one the command line makes from the same list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>

#include "app/song_book_dialog.h"
#include "support/book_song_files.h"
#include "support/cli_runner.h"
#include "support/pdf_probe.h"
#include "support/scripted_interaction.h"

namespace {

class SongBookDialogTest : public ::testing::Test {
protected:
    // Only names the songs; no file is written here. Tests that export write theirs first, while
    // those about order or list files work with paths that do not exist.
    SongBookDialogTest() : dialog(ui) {
        for (const char* name : {"a", "b", "c", "d"})
            paths << dir.filePath(QString(name) + ".solfa");
    }
    // Replaces the selection with exactly these rows, counted from 0. Each must be in the list,
    // since item() gives null for a row outside it.
    void select(const QList<int>& rows) {
        dialog.song_list()->clearSelection();
        for (int row : rows)
            dialog.song_list()->item(row)->setSelected(true);
    }
    // Exports as the button does and waits for the book's job to end: true
    // once the book is written.
    bool export_book() {
        // Set up before the export starts, because the signal may already be sent while
        // export_book() runs.
        QSignalSpy exported(&dialog, &SongBookDialog::exported);
        dialog.export_book();
        // wait() looks for a further signal, so it is called only if none has come yet; otherwise
        // an export that ended at once would hold the test for the full two minutes. A timeout
        // counts as a failed export.
        if (exported.isEmpty() && !exported.wait(120000))
            return false;
        return exported.takeFirst().at(0).toBool();
    }
    // The list as short names without folder or extension, "a.solfa" giving "a", so that an order
    // can be written as "acbd".
    QStringList names() const {
        QStringList shown;
        for (const QString& path : dialog.song_paths())
            shown << QFileInfo(path).baseName();
        return shown;
    }
    QTemporaryDir dir;
    QStringList paths;
    ScriptedInteraction ui;
    // Declared after `ui`, which it is constructed with, and so destroyed before it.
    SongBookDialog dialog;
};

struct MoveCase {
    const char* name;
    // Rows selected before the move, counted from 0.
    QList<int> selected;
    bool up;
    // The short names joined together after the move.
    const char* order;
};

class SongBookDialogMoves : public SongBookDialogTest,
                            public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SongBookDialogMoves, MoveTheSelectedSongsOneStep) {
    // Added in two batches to show that a second choice of files goes after the first: a and b,
    // then c and d.
    ui.answer_files(paths.mid(0, 2));
    ui.answer_files(paths.mid(2));
    dialog.add_songs();
    dialog.add_songs();
    ASSERT_EQ(names(), QStringList({"a", "b", "c", "d"}));
    select(GetParam().selected);
    GetParam().up ? dialog.move_up() : dialog.move_down();
    EXPECT_EQ(names().join(""), GetParam().order);
}

// Each selected song passes one unselected neighbour. With rows 0 and 2 moved down, a passes b and
// c passes d, which gives "badc". A block already at the top stays as it is: a cannot rise, and b
// must not climb over a, since both are selected.
INSTANTIATE_TEST_SUITE_P(
    Order, SongBookDialogMoves,
    ::testing::Values(MoveCase{"OneUp", {2}, true, "acbd"}, MoveCase{"OneDown", {1}, false, "acbd"},
                      MoveCase{"TwoTogetherUp", {2, 3}, true, "acdb"},
                      MoveCase{"TwoTogetherDown", {1, 2}, false, "adbc"},
                      MoveCase{"TwoApartDown", {0, 2}, false, "badc"},
                      MoveCase{"FirstStaysFirst", {0}, true, "abcd"},
                      MoveCase{"BlockAtTheTopStaysWhole", {0, 1}, true, "abcd"},
                      MoveCase{"LastStaysLast", {3}, false, "abcd"}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(SongBookDialogTest, RemovesTheSelectedSongs) {
    dialog.set_song_paths(paths);
    // Rows are removed from a list that shifts: once b is gone, d stands at row 2 instead of 3,
    // and it is still d that has to go.
    select({1, 3});
    dialog.remove_songs();
    EXPECT_EQ(names(), QStringList({"a", "c"}));
}

TEST_F(SongBookDialogTest, SavedListOpensAgainInTheSameOrder) {
    // Neither sorted nor complete, so a list that was re-sorted or filled up from the folder would
    // show.
    dialog.set_song_paths({paths[2], paths[0], paths[3]});
    ui.answer_file(dir.filePath("service")); // no extension: ".txt" is added
    dialog.save_list();
    ASSERT_TRUE(QFile::exists(dir.filePath("service.txt")));

    // A second dialog starts without songs, so its order can come only from the file. The songs
    // themselves do not exist, and opening the list must not report that as an error.
    SongBookDialog other(ui);
    ui.answer_file(dir.filePath("service.txt"));
    other.open_list();
    EXPECT_EQ(other.song_paths(), QStringList({paths[2], paths[0], paths[3]}));
    EXPECT_TRUE(ui.of_kind("critical").empty());
}

// The dialog's choices and the command line's options that make the same book:
// A4 pages, or the booklet on A4 sheets folded in half.
struct SameBookCase {
    const char* name;
    bool booklet;
    // Expected width in points, 72 to the inch: 210 mm gives 595.28 for an A4 page, 297 mm gives
    // 841.89 for the A4 sheet on its side.
    double page_width;
};

class SongBookDialogExports : public SongBookDialogTest,
                              public ::testing::WithParamInterface<SameBookCase> {};

// Makes the same book twice, through the dialog's fields and through the command line's options,
// and compares the text of both. The command line gets its songs from the list the dialog saved,
// so the list has to be saved after the last move.
TEST_P(SongBookDialogExports, TheBookTheCommandLineMakesFromTheSameList) {
    write_book_song(paths[0], "Ry Tompo", 4, {"1.", "Ry", "Tom-", "po"});
    write_book_song(paths[1], "Ô ry Fanahy", 30, {"Ô", "ry", "Fa-", "na-", "hy"});
    write_book_song(paths[2], "Ankalazao", 4, {"An-", "ka-", "la-", "zao"});
    ui.answer_files({paths[0], paths[1], paths[2]});
    dialog.add_songs();
    // Moves "Ankalazao" from third place to second, so the book's order is no longer the one in
    // which the files were added.
    select({2});
    dialog.move_up();
    dialog.title_field()->setText("Fotoam-pivavahana");
    dialog.first_number_field()->setValue(12);
    dialog.compact_box()->setChecked(true);
    dialog.booklet_box()->setChecked(GetParam().booklet);
    ui.answer_file(dir.filePath("list.txt"));
    dialog.save_list();

    const QString from_dialog = dir.filePath("dialog.pdf");
    ui.answer_file(from_dialog);
    EXPECT_TRUE(export_book());
    ASSERT_EQ(ui.of_kind("information").size(), 1u);
    EXPECT_EQ(ui.of_kind("information")[0].text, "Exportation effectuée avec succès.");

    const QString from_cli = dir.filePath("cli.pdf");
    QStringList args{"book",           from_cli,
                     "--list",         dir.filePath("list.txt"),
                     "--title",        "Fotoam-pivavahana",
                     "--first-number", "12",
                     "--compact"};
    if (GetParam().booklet)
        args << "--booklet";
    const CliResult cli = run_cli(args);
    ASSERT_EQ(cli.status, 0) << cli.err.toStdString();
    // The date is left out because it does not depend on the choices being compared.
    const QString text = book_text_without_date(from_dialog);
    // Numbering starts at 12 and follows the moved order: "Ry Tompo" is 12, "Ankalazao" 13.
    EXPECT_TRUE(text.contains("13. Ankalazao"));
    EXPECT_EQ(text, book_text_without_date(from_cli));
    // The text alone would not show the sheet's size, so the width is what tells a booklet from
    // plain pages.
    EXPECT_NEAR(PdfProbe(from_dialog).page_width, GetParam().page_width, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Books, SongBookDialogExports,
                         ::testing::Values(SameBookCase{"Pages", false, 595.28},
                                           SameBookCase{"Booklet", true, 841.89}),
                         [](const ::testing::TestParamInfo<SameBookCase>& info) {
                             return std::string(info.param.name);
                         });

// A song a line too long for its page is set smaller unless the box is
// unticked: then the book is the command line's with --no-fit.
TEST_F(SongBookDialogTest, UntickedFitBoxMakesTheBookOfNoFit) {
    write_book_song(paths[0], "Ry Tompo", 32);
    dialog.set_song_paths({paths[0]});
    // Fitting is the default, so unticking the box is a real change.
    EXPECT_TRUE(dialog.fit_box()->isChecked());
    dialog.fit_box()->setChecked(false);
    const QString from_dialog = dir.filePath("dialog.pdf");
    ui.answer_file(from_dialog);
    ASSERT_TRUE(export_book());

    const QString fitted = dir.filePath("fitted.pdf");
    const QString full = dir.filePath("full.pdf");
    ASSERT_EQ(run_cli({"book", fitted, paths[0]}).status, 0);
    ASSERT_EQ(run_cli({"book", full, paths[0], "--no-fit"}).status, 0);
    const QString text = book_text_without_date(from_dialog);
    EXPECT_EQ(text, book_text_without_date(full));
    // Shows that the song is long enough for fitting to matter. If both command line books were
    // alike, the comparison above would hold even with a box that did nothing.
    EXPECT_NE(text, book_text_without_date(fitted));
}

// Exports the same list twice, with one good song and one unreadable one. Refusing to leave the
// bad song out ends the export without a file; agreeing writes the book with the good song alone.
TEST_F(SongBookDialogTest, BadSongsAreNamedAndLeftOutOnlyWhenTheDirectorSaysSo) {
    write_book_song(paths[0], "Ry Tompo", 4);
    QFile bad(paths[1]);
    bad.open(QIODevice::WriteOnly);
    bad.write("garbage");
    bad.close();
    dialog.set_song_paths({paths[0], paths[1]});
    const QString out = dir.filePath("book.pdf");

    ui.answer_file(out);
    ui.answer_no();
    EXPECT_FALSE(export_book());
    // Counted before the second export, because `ui` keeps what both of them show.
    ASSERT_EQ(ui.of_kind("question").size(), 1u);
    EXPECT_TRUE(ui.of_kind("question")[0].text.contains("b.solfa"));
    EXPECT_FALSE(QFile::exists(out));

    ui.answer_file(out);
    ui.answer_yes();
    EXPECT_TRUE(export_book());
    // The book states its own number of songs: one of the two is left.
    EXPECT_TRUE(book_text_without_date(out).contains("1 chant"));
}

// The book is written beside the window's thread under a progress window:
// Annuler leaves no file, and the dialog stays open for another try.
TEST_F(SongBookDialogTest, AnnulerLeavesNoBook) {
    write_book_song(paths[0], "Ry Tompo", 4);
    dialog.set_song_paths({paths[0]});
    const QString out = dir.filePath("book.pdf");
    ui.cancel_progress_at = 0;
    ui.answer_file(out);
    // A cancelled job still sends its signal, with false, so the wait ends as soon as the job
    // does.
    EXPECT_FALSE(export_book());
    EXPECT_EQ(ui.of_kind("progress_end").size(), 1u);
    // A cancel is neither a success nor an error, so no message of either kind may follow.
    EXPECT_TRUE(ui.of_kind("information").empty());
    EXPECT_TRUE(ui.of_kind("critical").empty());
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
