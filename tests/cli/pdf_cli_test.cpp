// kantilo-cli pdf: the export of the program, from a project file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/cli_runner.h"

namespace {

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
    EXPECT_FALSE(QFileInfo::exists(out));
}

} // namespace
