// kantilo-cli pdf: the export of the program, from a project file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "documents/pdf/pdf_export.h"
#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "support/cli_runner.h"
#include "support/pdf_probe.h"

namespace {

// Wrong usage ends with status 2, where a song that cannot be read ends with 1. The last call has
// both file names, so the unknown option --upbeat is the only thing wrong with its arguments.
TEST(PdfCli, AnswersHelpAndRefusesWrongUsage) {
    const CliResult help = run_cli({"pdf", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains("--anacrusis"));
    EXPECT_EQ(run_cli({"pdf"}).status, 2);
    EXPECT_EQ(run_cli({"pdf", "only.solfa"}).status, 2);
    EXPECT_EQ(run_cli({"pdf", "a.solfa", "b.pdf", "--upbeat"}).status, 2);
}

TEST(PdfCli, UnreadableSongIsRefusedAndWritesNothing) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out.pdf");
    const CliResult result = run_cli({"pdf", dir.filePath("missing.solfa"), out});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.contains("missing.solfa")) << result.err.toStdString();
    // The output path is valid and its directory exists, so a file found here would come from an
    // export begun before the song was read.
    EXPECT_FALSE(QFileInfo::exists(out));
}

// Every word with its box, page by page: two exports of the same song agree
// on this exactly when they lay it out alike.
QStringList layout_of(const QString& path) {
    QStringList words;
    for (const PdfWord& w : PdfProbe(path).words)
        words << QString("%1 %2 %3 %4 %5")
                     .arg(w.page)
                     .arg(w.text)
                     .arg(w.x_min)
                     .arg(w.y_min)
                     .arg(w.x_max);
    return words;
}

// Exports one song twice, through the command line and through export_song_pdf, and compares the
// words and their places rather than the bytes of the files.
TEST(PdfCli, ExportsTheOpenedSongAsTheProgramDoes) {
    QTemporaryDir dir;
    Song song;
    // The title holds a backslash followed by an n, two characters and not a line break.
    song.title = "Ave\\nMaria";
    song.author = "Rakoto, Rabe";
    song.key = "C#";
    song.tempo = "80";
    song.time_signature = "2/4";
    // In 2/4 a measure takes three columns, the beats at 0 and 2 and the half beat between them at
    // 1, so eight measures make 24 columns. The c % 3 != 1 below fills the beats and leaves the
    // half beats empty.
    const int columns = 8 * 3;
    for (int r = 0; r < Song::row_count; ++r)
        for (int c = 0; c < columns; ++c)
            song.rows[r] << (r == 2 && c % 3 != 1 ? "d" : r == 6 && c % 3 != 1 ? "la" : "");
    const QString solfa = dir.filePath("ave.solfa");
    save_record_file(solfa, make_project_record(song));

    // The reference starts from the saved file read back, not from the song built above, so
    // whatever opening does to a song is in both exports.
    const Song opened = opened_song(read_project_record(load_record_file(solfa)));
    for (const bool anacrusis : {false, true}) {
        const QString out = dir.filePath(anacrusis ? "cli_yes.pdf" : "cli_no.pdf");
        QStringList args{"pdf", solfa, out};
        if (anacrusis)
            args << "--anacrusis";
        const CliResult result = run_cli(args);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();

        const QString reference = dir.filePath("core.pdf");
        PdfSongLook look;
        look.anacrusis = anacrusis;
        ASSERT_TRUE(export_song_pdf(opened, look, reference));
        EXPECT_EQ(layout_of(out), layout_of(reference));

        const PdfProbe pdf(out);
        EXPECT_EQ(pdf.pages, 1);
        EXPECT_EQ(pdf.find("Maria").size(), 1);
        EXPECT_EQ(pdf.find("Db").size(), 1);
        // The song has eight measures: an 8 is expected once without --anacrusis and nowhere with
        // it.
        EXPECT_EQ(pdf.find("8").size(), anacrusis ? 0 : 1);
    }
}

} // namespace
