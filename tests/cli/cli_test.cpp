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

TEST(Cli, WrongUsageExitsWithTwo) {
    EXPECT_EQ(run_cli({}).status, 2);
    const CliResult unknown = run_cli({"dance"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains("dance"));
}

} // namespace
