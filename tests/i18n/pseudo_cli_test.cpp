/*
 * Runs kantilo-cli as a separate process, in English taken from a pseudo-catalogue whose
 * translations stand between guillemets, and looks for words outside them. run_pseudo_cli gives
 * back the exit status and both output streams, and untranslated takes out option names, given
 * content and catalogue text and returns the words that remain. One test reads the help of the
 * program and its subcommands from standard output, where the run must succeed. The other passes
 * wrong arguments and unusable files and reads standard error, where the run must fail.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "i18n/pseudo_text.h"

namespace {

// Each name gets its own --help run below and is taken out of the texts read. A subcommand missing
// from this list has its help unchecked.
const QStringList subcommands = {"parse",  "pitch",  "keymark",  "record",    "encode", "show",
                                 "save",   "events", "render",   "rehearsal", "pdf",    "book",
                                 "import", "midi",   "musicxml", "share"};

struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

// kantilo-cli in English, whose catalogue is the pseudo-translation.
CliRun run_pseudo_cli(const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KANTILO_RESOURCE_ROOT", KANTILO_PSEUDO_ROOT);
    // Replaces a value inherited from the system, so the machine's language doesn't decide the
    // outcome.
    env.insert("KANTILO_LANGUAGE", "en");
    process.setProcessEnvironment(env);
    process.start(QString(KANTILO_BUILD_DIR) + "/kantilo-cli", args);
    // Standard input is at its end from the start, so a command that reads it doesn't wait for the
    // time limit.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    // A crashed run gives -1, so it can't be taken for the 0 that the help test asks for.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Qt's parser writes these itself, from Qt's own catalogue.
QString without_qt_own_texts(QString text) {
    for (const char* own :
         {"Displays help on commandline options.", "Displays help including Qt specific options.",
          "Displays version information.", "Displays this help.",
          "Usage:", "Options:", "Arguments:", "[options]"})
        text.replace(own, " ");
    return text;
}

// The names a user types stay as they are in every language.
QStringList command_names() {
    QStringList names = {"kantilo-cli", "KANTILO", "help", "version"};
    for (const QString& sub : subcommands)
        names << sub;
    return names;
}

QStringList untranslated(const QString& text, QStringList content = {}) {
    content << command_names();
    // Option names (--from-measure) and the names of what the user gives
    // (FILE.solfa, OUTDIR, N), the same in every language.
    static const QRegularExpression syntax(
        "--?[a-z][a-z-]*|(?<!\\p{L})\\p{Lu}+(\\.[a-z0-9]+)?(?!\\p{L})");
    // Option names go first: a command's name inside one (book in --booklet)
    // would otherwise be taken out and leave the rest of it as a word.
    static const QRegularExpression option_name("(?<![\\p{L}-])--?[a-z][a-z-]*");
    // The look-behind leaves a hyphen inside a word alone, so no-such-folder stays whole and can
    // still match the content given. That content stands before the command names in the list, so
    // a path goes out in one piece before a name inside it could split it.
    QString rest = outside_catalogue(QString(text).replace(option_name, " "), content);
    // FILE.solfa goes out whole here; otherwise words_of would return FILE and solfa.
    return words_of(without_qt_own_texts(rest).replace(syntax, " "));
}

TEST(PseudoCli, HelpComesWholeFromTheCatalogue) {
    std::vector<QStringList> calls = {{"--help"}};
    for (const QString& sub : subcommands)
        calls.push_back({sub, "--help"});
    for (const QStringList& args : calls) {
        const CliRun run = run_pseudo_cli(args);
        EXPECT_EQ(run.status, 0) << args.join(' ').toStdString();
        // An empty help has no words left over and would pass the next check, so guillemets must
        // be present.
        EXPECT_TRUE(run.out.contains("«")) << run.out.toStdString();
        const QStringList left = untranslated(run.out);
        EXPECT_TRUE(left.isEmpty())
            << args.join(' ').toStdString() << ": " << left.join(' ').toStdString() << "\n"
            << run.out.toStdString();
    }
}

TEST(PseudoCli, MessagesComeFromTheCatalogue) {
    const QTemporaryDir dir;
    const QString missing = dir.filePath("missing.solfa");
    const QString damaged = dir.filePath("damaged.solfa");
    {
        // The block closes the file, so its text is written out before the program opens it.
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a song");
    }
    const QString out = dir.filePath("out");
    const std::vector<QStringList> calls = {
        {"no-such-subcommand"},
        {},
        {"pitch", "--key", "H", "--voice", "1", "d"},
        {"pitch", "--key", "C", "--voice", "9", "d"},
        {"show", missing},
        {"show", damaged},
        {"record", damaged},
        {"events", damaged},
        {"events"},
        {"pdf", missing, out + ".pdf"},
        {"book", out + ".pdf", missing},
        {"book", out + ".pdf", damaged},
        {"render", damaged, out + ".wav"},
        {"rehearsal", damaged, dir.filePath("no-such-folder")},
        {"import", damaged, out + ".solfa"},
        {"midi", missing, out + ".mid"},
        {"musicxml", missing, out + ".musicxml"},
        {"share", missing, out + ".html"},
        {"encode", damaged, out},
        {"save", damaged, out + ".solfa"},
    };
    for (const QStringList& args : calls) {
        const CliRun run = run_pseudo_cli(args);
        EXPECT_NE(run.status, 0) << args.join(' ').toStdString();
        EXPECT_FALSE(run.err.trimmed().isEmpty()) << args.join(' ').toStdString();
        // The paths given come back in the messages; so may Qt's own
        // diagnostics about the machine.
        QStringList content;
        // Short arguments stay in: taking out the d given to pitch would cut each d out of the
        // message and break its words into pieces.
        for (const QString& arg : args)
            if (arg.size() > 3)
                content << arg;
        content << dir.path();
        QStringList lines = run.err.split('\n');
        lines.erase(
            std::remove_if(lines.begin(), lines.end(),
                           [](const QString& line) { return line.startsWith("QStandardPaths:"); }),
            lines.end());
        const QStringList left = untranslated(lines.join('\n'), content);
        EXPECT_TRUE(left.isEmpty())
            << args.join(' ').toStdString() << ": " << left.join(' ').toStdString() << "\n"
            << run.err.toStdString();
    }
}

} // namespace
