#include <gtest/gtest.h>

#include "support/cli_runner.h"

namespace {

TEST(Cli, AnswersVersionAndHelp) {
    const CliResult version = run_cli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.trimmed(), "kantilo-cli 1.4.1");

    const CliResult help = run_cli({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* sub : {"parse", "pitch", "keymark", "record", "encode", "show", "save",
                            "events", "render", "pdf"})
        EXPECT_TRUE(help.out.contains(sub)) << sub;
}

TEST(Cli, HelpSpeaksFrenchForEverySubcommand) {
    const QStringList english = {"Usage",    "Options:",   "Arguments:", "Subcommand",
                                 "Displays", "beat cells", "write a"};
    for (const QStringList& args :
         {QStringList{"--help"}, QStringList{"parse", "--help"}, QStringList{"pitch", "--help"},
          QStringList{"keymark", "--help"}, QStringList{"record", "--help"},
          QStringList{"encode", "--help"}, QStringList{"show", "--help"},
          QStringList{"save", "--help"}, QStringList{"events", "--help"},
          QStringList{"render", "--help"}, QStringList{"pdf", "--help"}}) {
        const CliResult help = run_cli(args);
        const QString text = QString::fromUtf8(help.out);
        EXPECT_EQ(help.status, 0) << args.join(' ').toStdString();
        EXPECT_TRUE(text.contains("Utilisation")) << text.toStdString();
        for (const QString& word : english)
            EXPECT_FALSE(text.contains(word)) << word.toStdString() << " in\n"
                                              << text.toStdString();
    }
}

TEST(Cli, WrongUsageExitsWithTwo) {
    EXPECT_EQ(run_cli({}).status, 2);
    const CliResult unknown = run_cli({"dance"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains("dance"));
}

} // namespace
