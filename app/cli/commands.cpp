// What the subcommands share: their messages, their arguments and the way
// they open a song.
#include "app/cli/commands.h"

#include "documents/project/song_file.h"

void print(const QString& text, FILE* out) {
    // The UTF-8 copy is a temporary that lives until fputs returns, so its pointer must not be
    // kept past this statement.
    std::fputs(text.toUtf8().constData(), out);
}

void complain(const QString& command, const QString& message) {
    print(QString("kantilo-cli %1: %2\n").arg(command, message), stderr);
}

int refuse(const QString& command, const QString& message) {
    complain(command, message);
    return 1;
}

int refuse(const QString& command, const QString& path, const QString& reason) {
    return refuse(command, file_problem(path, reason));
}

void begin_parser(QCommandLineParser& parser, const QString& description) {
    parser.setApplicationDescription(description);
    parser.addOption(help_option());
}

std::optional<int> parse_arguments(QCommandLineParser& parser, const QString& command,
                                   const QStringList& args, const QString& positionals) {
    // parse() skips the first element as the program's name, so one is put in front; without it
    // the first real argument would be lost. Unlike process(), it reports an error by returning
    // false and leaves the ending to the caller.
    if (!parser.parse(QStringList{"kantilo-cli " + command} + args)) {
        complain(command, parser.errorText());
        return 2;
    }
    // Tested before the count, so --help alone works for a subcommand that requires files.
    if (parser.isSet("help")) {
        print(subcommand_help(parser, command), stdout);
        return 0;
    }
    // Each space adds one name: "FILE OUT" holds one space, so two arguments are expected. A
    // doubled space would raise the count.
    if (!positionals.isEmpty() &&
        parser.positionalArguments().size() != positionals.count(' ') + 1) {
        complain(command, expected_arguments(positionals));
        return 2;
    }
    return std::nullopt;
}

std::optional<Song> open_song(const QString& command, const QString& path) {
    SongFileProblem problem;
    std::optional<Song> song = open_song_file(path, problem);
    // The status refuse gives is dropped; the caller sees only the empty optional and must supply
    // its own.
    if (!song)
        refuse(
            command, path,
            problem.cause == SongFileProblem::Cause::not_a_song
                ? Cli::tr("pas un fichier valide pour cette application (%1)").arg(problem.detail)
                : problem.reason);
    return song;
}

QString subcommand_help(const QCommandLineParser& parser, const QString& subcommand) {
    QString text = parser.helpText();
    // The usage line is Qt's "Usage: %1" with the program's path and what
    // follows it, in Qt's own catalogue (not a literal here, so that it stays
    // out of ours).
    static const char* const qt_usage = "Usage: %1";
    const QString usage = QCoreApplication::translate("QCommandLineParser", qt_usage);
    const QString lead = usage.left(usage.indexOf("%1"));
    const QString started = lead + QCoreApplication::arguments().value(0);
    // With the lead "Usage: ", 7 characters, only the path from position 7 is replaced. A
    // translation without %1 makes left(-1) return the whole text, hence the contains test; when
    // either test fails the help stays as Qt wrote it.
    if (usage.contains("%1") && text.startsWith(started))
        text.replace(lead.size(), started.size() - lead.size(), "kantilo-cli " + subcommand);
    return text;
}
