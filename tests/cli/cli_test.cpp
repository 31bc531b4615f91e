/*
 * Runs the command-line program and checks the parts its subcommands share: version, help texts
 * and the answer to wrong usage. Each test passes arguments to run_cli and looks at the exit
 * status and the two output streams. Help must succeed and be in French, while wrong usage must
 * exit with 2 and say on the error stream what was refused. The refusals are a table of argument
 * lists, and each row runs as a test of its own.
 */
#include <vector>

#include <QRegularExpression>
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
    // Words that would betray a help text left in English. The search is case sensitive, so a
    // heading has to be listed as it is printed.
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
    // No arguments at all counts as wrong usage, not as a request for help.
    EXPECT_EQ(run_cli({}).status, 2);
    const CliResult unknown = run_cli({"dance"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_TRUE(unknown.err.contains("dance"));
}

// A wrong usage names the subcommand that refuses it, whichever it is.
struct UsageRow {
    QStringList args;
};

// Google Test finds this by argument-dependent lookup, so it must stay in the namespace of
// UsageRow. A failing row is then reported as its command line instead of raw bytes.
void PrintTo(const UsageRow& row, std::ostream* out) {
    *out << row.args.join(' ').toStdString();
}

class SubcommandUsage : public ::testing::TestWithParam<UsageRow> {};

TEST_P(SubcommandUsage, ErrorNamesTheSubcommand) {
    // The first argument is taken as the subcommand's name below, so each row must begin with it.
    const QStringList& args = GetParam().args;
    const CliResult result = run_cli(args);
    EXPECT_EQ(result.status, 2);
    // Qt may say something of its own first (the PDF export starts a GUI application).
    const QStringList said =
        QString::fromUtf8(result.err).split('\n').filter(QRegularExpression("^kantilo-cli"));
    // Without this check an empty error stream would pass, because the loop below would have
    // nothing to look at.
    ASSERT_FALSE(said.isEmpty());
    // For the row `pitch d` each line kept must begin with "kantilo-cli pitch: ".
    for (const QString& line : said)
        EXPECT_TRUE(line.startsWith("kantilo-cli " + args.first() + ": ")) << line.toStdString();
}

std::vector<UsageRow> usage_rows() {
    std::vector<UsageRow> rows;
    // Options no subcommand knows.
    for (const char* sub : {"record", "encode", "show", "save", "events", "render", "rehearsal",
                            "pdf", "import", "midi", "musicxml"})
        rows.push_back({{sub, "a", "b", "--bogus"}});
    // Missing arguments, and values out of range.
    for (const char* sub : {"record", "encode", "show", "save", "events", "render", "rehearsal",
                            "pdf", "import", "midi", "musicxml"})
        rows.push_back({{sub}});
    rows.push_back({{"pitch", "d"}});
    rows.push_back({{"pitch", "--key", "C", "--voice", "7", "d"}});
    // Measures are counted from 1, so 0 is the nearest value to be refused.
    rows.push_back({{"events", "a.solfa", "--from-measure", "0"}});
    rows.push_back({{"render", "a.solfa", "b.wav", "--tempo-percent", "5"}});
    rows.push_back({{"render", "a.solfa", "b.wav", "--format", "aiff"}});
    rows.push_back({{"rehearsal", "a.solfa", "out", "--voices", "choir"}});
    return rows;
}

// ValuesIn copies the rows, so the vector returned by usage_rows() may be a temporary.
INSTANTIATE_TEST_SUITE_P(Subcommands, SubcommandUsage, ::testing::ValuesIn(usage_rows()));

} // namespace
