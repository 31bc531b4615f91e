// kantilo-cli book: the hymnal from song files, named or listed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "documents/book/song_list_file.h"
#include "support/book_song_files.h"
#include "support/cli_runner.h"
#include "support/pdf_probe.h"

namespace {

// Each test gets its own temporary folder with two good songs, one of them in a subfolder, and one
// file that is no song. Google Test builds a fresh fixture per test, so output left by one test
// can't satisfy a check in another.
class BookCli : public ::testing::Test {
protected:
    BookCli() {
        // The folder `other` has to exist before the second song is written, because opening a
        // file for writing doesn't create missing folders.
        write_book_song(song("a.solfa"), "Ry Tompo", 4, {"1.", "Ry", "Tom-", "po", "ô"});
        QDir(dir.path()).mkdir("other");
        write_book_song(song("other/b.solfa"), "Fiderana", 4, {"Mi-", "de-", "ra"});
        // `bad` is local to the constructor, so it is closed and its bytes are on disk before the
        // test body runs the program.
        QFile bad(song("bad.solfa"));
        bad.open(QIODevice::WriteOnly);
        bad.write("not a song at all");
    }
    QString song(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(BookCli, AnswersHelpAndRefusesWrongUsage) {
    const CliResult help = run_cli({"book", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--list", "--title", "--first-number", "--compact", "--large",
                               "--no-fit", "--skip-bad", "--booklet"})
        EXPECT_TRUE(help.out.contains(option)) << option;
    // Status 2 stands for a command line that can't be used: no output, no songs, a first number
    // that isn't a number, an unknown option.
    EXPECT_EQ(run_cli({"book"}).status, 2);
    EXPECT_EQ(run_cli({"book", song("out.pdf")}).status, 2);
    EXPECT_EQ(run_cli({"book", song("out.pdf"), song("a.solfa"), "--first-number", "x"}).status, 2);
    EXPECT_EQ(run_cli({"book", song("out.pdf"), song("a.solfa"), "--thin"}).status, 2);
    // The three refused runs that name an output share this path, so one check covers them.
    EXPECT_FALSE(QFileInfo::exists(song("out.pdf")));
}

TEST_F(BookCli, ABadSongStopsTheBookUnlessSkipped) {
    const QString out = song("out.pdf");
    const CliResult refused = run_cli({"book", out, song("a.solfa"), song("bad.solfa")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("bad.solfa")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("n'est pas un fichier valide")) << refused.err.toStdString();
    // The second run writes to this same path, so the text read further down can only come from
    // that run.
    EXPECT_FALSE(QFileInfo::exists(out));

    const CliResult skipped =
        run_cli({"book", out, song("a.solfa"), song("bad.solfa"), song("other/b.solfa"),
                 "--skip-bad", "--title", "Hira fiderana", "--first-number", "12"});
    // ASSERT stops here on failure, since the checks below need the PDF to exist.
    ASSERT_EQ(skipped.status, 0) << skipped.err.toStdString();
    EXPECT_TRUE(skipped.err.contains("bad.solfa")) << skipped.err.toStdString();
    EXPECT_TRUE(skipped.err.contains("laissé de côté")) << skipped.err.toStdString();
    const QString text = book_text_without_date(out);
    EXPECT_TRUE(text.contains("Hira fiderana"));
    EXPECT_TRUE(text.contains("2 chants"));
    // A skipped song takes no number. Counting starts at 12 with a.solfa, bad.solfa is passed
    // over, and b.solfa gets 13, not 14.
    EXPECT_TRUE(text.contains("12. Ry Tompo"));
    EXPECT_TRUE(text.contains("13. Fiderana"));
    // The title must also reach the document's properties, which pdfinfo prints, and not just the
    // page text.
    EXPECT_TRUE(PdfProbe::run("pdfinfo", {out}).contains("Hira fiderana"));
}

// The booklet is the book on landscape A4 sheets, two pages a side, and a bad
// song stops it as it stops the book.
TEST_F(BookCli, BookletPrintsTwoPagesASideOfLandscapeSheets) {
    const QString out = song("booklet.pdf");
    const CliResult refused =
        run_cli({"book", out, song("a.solfa"), song("bad.solfa"), "--booklet"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(QFileInfo::exists(out));

    const CliResult folded =
        run_cli({"book", out, song("a.solfa"), song("other/b.solfa"), "--booklet"});
    ASSERT_EQ(folded.status, 0) << folded.err.toStdString();
    const PdfProbe pdf(out);
    // A folded sheet carries four book pages, so five are filled up to eight, which makes two
    // sheets. The PDF has one page for each side of a sheet, hence 4.
    EXPECT_EQ(pdf.pages, 4); // five book pages and three blank ones on two sheets
    // A4 is 297 by 210 mm. In points, 297 / 25.4 * 72 = 841.89 and 210 / 25.4 * 72 = 595.28, with
    // the long side as the width.
    EXPECT_NEAR(pdf.page_width, 841.89, 0.01);
    EXPECT_NEAR(pdf.page_height, 595.28, 0.01);
}

// A list saved and read back names the same songs, and a book made from it is
// the book made from the songs named on the command line.
TEST_F(BookCli, AListFileMakesTheSameBookAsTheNamedSongs) {
    // b.solfa comes before a.solfa on purpose: a reader that sorted the names would fail the
    // comparison below.
    const QStringList songs{song("other/b.solfa"), song("a.solfa")};
    QString error;
    ASSERT_TRUE(write_song_list(song("list.txt"), songs, error)) << error.toStdString();
    EXPECT_EQ(read_song_list(song("list.txt"), error), songs);

    // Comments, blank lines and paths relative to the list's folder.
    QFile by_hand(song("other/by_hand.txt"));
    ASSERT_TRUE(by_hand.open(QIODevice::WriteOnly));
    // Paths resolve against `other`, where the list lies, and must come back in the plain form
    // song() gives, since the lists are compared as strings. The last line ends in CRLF, so a
    // carriage return left on the name would show up as a difference.
    by_hand.write("# the service\nb.solfa\n\n../a.solfa\r\n");
    by_hand.close();
    EXPECT_EQ(read_song_list(song("other/by_hand.txt"), error), songs);

    const CliResult named = run_cli({"book", song("named.pdf"), songs[0], songs[1], "--compact"});
    ASSERT_EQ(named.status, 0) << named.err.toStdString();
    // Both lists write to the same listed.pdf, and each result is compared before the next run
    // replaces it.
    for (const QString& list : {song("list.txt"), song("other/by_hand.txt")}) {
        const QString out = song("listed.pdf");
        const CliResult listed = run_cli({"book", out, "--list", list, "--compact"});
        ASSERT_EQ(listed.status, 0) << listed.err.toStdString();
        EXPECT_EQ(book_text_without_date(out), book_text_without_date(song("named.pdf")));
    }
    // A list that can't be read is a failure of the work, status 1. The command line itself is
    // well formed, so it isn't status 2.
    EXPECT_EQ(run_cli({"book", song("x.pdf"), "--list", song("missing.txt")}).status, 1);
}

} // namespace
