/*
 * Runs the built kantilo-cli binary as a child process and checks its exit status and what it
 * prints. Arguments, and in one case standard input, go in through kantilo_cli, which hands back
 * the captured streams. Output is then compared either byte for byte, which also fixes spacing and
 * key order, or field by field after json_lines has parsed it.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {
struct CliRun {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// A child that crashes or outlasts the 30 seconds gives status -1, and after a timeout both
// streams stay empty. Closing the write channel gives the child its end of input; without it, a
// parse that reads standard input would wait until the timeout.
CliRun kantilo_cli(const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(KANTILO_BUILD_DIR "/kantilo-cli"), args);
    process.write(input);
    process.closeWriteChannel();
    CliRun run;
    if (!process.waitForFinished(30000))
        return run;
    // exitCode() means something only after a normal exit, so a crash must not pass through it.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Splitting after the last newline leaves an empty piece, hence the skip, which also hides blank
// lines in the output. A line that doesn't parse fails the test but still adds an empty object, so
// sizes keep counting printed lines.
QList<QJsonObject> json_lines(const QByteArray& out) {
    QList<QJsonObject> objects;
    for (const QByteArray& line : out.split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        objects.append(document.object());
    }
    return objects;
}
} // namespace

TEST(NotationCli, ParsePrintsTheContractLine) {
    const CliRun run = kantilo_cli({"parse", "d.r,m"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(
        run.out,
        R"({"text": "d.r,m", "tokens": ["d", "r", "m"], "durations": ["1/2", "1/4", "1/4"], "refused": false})"
        "\n");
}

// Texts are taken exactly as given, even when they look like options, and
// read one per line from standard input when none is given.
TEST(NotationCli, ParseTakesTextsAsGivenOrFromStandardInput) {
    const CliRun args = kantilo_cli({"parse", "-.r", " d,r ", "d.r,m.f", "\xC3\xA9"});
    ASSERT_EQ(args.status, 0) << args.err.toStdString();
    const QList<QJsonObject> lines = json_lines(args.out);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0]["tokens"].toArray(), QJsonArray({"-", "r"}));
    EXPECT_EQ(lines[1]["text"].toString(), " d,r ");
    // Even a refused text has its tokens' lengths reported, and they still add up to one beat.
    EXPECT_EQ(lines[1]["durations"].toArray(), QJsonArray({"1/4", "3/4"}));
    EXPECT_TRUE(lines[1]["refused"].toBool());
    // A negative length alone is no refusal: 1/2 + 1/4 - 1/4 + 1/2 is still one beat.
    EXPECT_EQ(lines[2]["durations"].toArray(), QJsonArray({"1/2", "1/4", "-1/4", "1/2"}));
    EXPECT_FALSE(lines[2]["refused"].toBool());
    EXPECT_EQ(lines[3]["text"].toString(), QString::fromUtf8("\xC3\xA9"));

    // Three lines are expected: the carriage return stays in the first text, the blank line counts
    // as a text with one empty token, and the final newline starts no fourth.
    const CliRun input = kantilo_cli({"parse"}, "d.r.m\r\n\n\"\\\n");
    ASSERT_EQ(input.status, 0) << input.err.toStdString();
    const QList<QJsonObject> read = json_lines(input.out);
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0]["text"].toString(), "d.r.m\r");
    EXPECT_EQ(read[0]["durations"].toArray(), QJsonArray({"1/3", "1/3", "1/3"}));
    EXPECT_EQ(read[1]["tokens"].toArray(), QJsonArray({""}));
    EXPECT_EQ(read[2]["text"].toString(), "\"\\");
}

TEST(NotationCli, PitchGivesNamesAndMidiNumbers) {
    const CliRun run = kantilo_cli({"pitch", "--key", "A", "--voice", "4", "d,", "t'", "-"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The two marks lie two octaves apart: t is 11 semitones above d, and 45 + 11 + 24 = 80.
    EXPECT_EQ(run.out, "{\"token\": \"d,\", \"pitch\": \"A2\", \"midi\": 45}\n"
                       "{\"token\": \"t'\", \"pitch\": \"G#5\", \"midi\": 80}\n"
                       "{\"token\": \"-\", \"pitch\": null, \"midi\": null}\n");
}

TEST(NotationCli, PitchRefusesAnUnknownKeyAndWrongUsage) {
    const CliRun key = kantilo_cli({"pitch", "--key", "Db", "--voice", "1", "d"});
    // Status 1 is for a well-formed request that names an unknown key; status 2 is for wrong
    // usage, such as voice 5, no key, or an option without its value.
    EXPECT_EQ(key.status, 1);
    EXPECT_TRUE(key.out.isEmpty());
    EXPECT_TRUE(key.err.contains("Db"));
    EXPECT_EQ(kantilo_cli({"pitch", "--key", "C", "--voice", "5", "d"}).status, 2);
    EXPECT_EQ(kantilo_cli({"pitch", "--voice", "1", "d"}).status, 2);
    EXPECT_EQ(kantilo_cli({"pitch", "--key", "C", "--voice"}).status, 2);
}

TEST(NotationCli, KeymarkResolvesMarksRowTexts) {
    const CliRun run = kantilo_cli({"keymark", "Do dia Bb", "do dia  G", "f"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Flats come back as the equal sharp, and a doubled space before the key is enough for no
    // match.
    EXPECT_EQ(run.out, "{\"text\": \"Do dia Bb\", \"key\": \"A#\"}\n"
                       "{\"text\": \"do dia  G\", \"key\": null}\n"
                       "{\"text\": \"f\", \"key\": \"F\"}\n");
}

TEST(NotationCli, KeymarkReadsEnglishKeyMarks) {
    const CliRun run = kantilo_cli({"keymark", "Key G", "key: bb", "KEY F#", "Keys G", "Key H"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "{\"text\": \"Key G\", \"key\": \"G\"}\n"
                       "{\"text\": \"key: bb\", \"key\": \"A#\"}\n"
                       "{\"text\": \"KEY F#\", \"key\": \"F#\"}\n"
                       "{\"text\": \"Keys G\", \"key\": null}\n"
                       "{\"text\": \"Key H\", \"key\": null}\n");
}

TEST(NotationCli, EverySubcommandAnswersHelp) {
    for (const char* subcommand : {"parse", "pitch", "keymark"}) {
        const CliRun run = kantilo_cli({subcommand, "--help"});
        EXPECT_EQ(run.status, 0) << subcommand;
        EXPECT_TRUE(run.out.contains(subcommand)) << subcommand;
    }
}
