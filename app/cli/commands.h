#pragma once

#include <cstdio>
#include <memory>
#include <optional>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include "song/song.h"

// The texts the subcommands share; each file has its own context besides.
struct Cli {
    Q_DECLARE_TR_FUNCTIONS(Cli)
};

// Each subcommand gets the arguments after its name and returns the exit
// status: 0 success, 1 input refused, 2 wrong usage.
int run_parse(const QStringList& args);
int run_pitch(const QStringList& args);
int run_keymark(const QStringList& args);
int run_record(const QStringList& args);
int run_encode(const QStringList& args);
int run_show(const QStringList& args);
int run_save(const QStringList& args);
int run_events(const QStringList& args);
int run_render(const QStringList& args);
int run_rehearsal(const QStringList& args);
int run_pdf(const QStringList& args);
int run_book(const QStringList& args);
int run_import(const QStringList& args);
int run_midi(const QStringList& args);
int run_musicxml(const QStringList& args);
int run_share(const QStringList& args);

// -h and --help of every subcommand. Qt's own help option would describe
// itself in English, and add a --help-all the subcommands have no use for.
inline QCommandLineOption help_option() {
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              Cli::tr("Affiche cette aide."));
}

// The text as it is, in UTF-8.
void print(const QString& text, FILE* out);
// One line on standard error, naming the subcommand that speaks.
void complain(const QString& command, const QString& message);
// complain, and the status of a refused input.
int refuse(const QString& command, const QString& message);
// A file and why it is refused.
int refuse(const QString& command, const QString& path, const QString& reason);

// The subcommand's description, and -h/--help first among its options.
void begin_parser(QCommandLineParser& parser, const QString& description);
// Parses the subcommand's arguments with the options the parser holds.
// Nothing when the subcommand goes on; else the status it ends with: 0
// after the help, 2 after a usage error, said. `positionals` names the
// arguments expected, separated by spaces; empty takes any number.
std::optional<int> parse_arguments(QCommandLineParser& parser, const QString& command,
                                   const QStringList& args, const QString& positionals);

// The song of FILE.solfa as the program opens it; nothing once the refusal
// is said.
std::optional<Song> open_song(const QString& command, const QString& path);

// The parser's help with its usage line naming `kantilo-cli SUBCOMMAND`: Qt's
// parser names the program by the path it was started from.
QString subcommand_help(const QCommandLineParser& parser, const QString& subcommand);

// "arguments attendus : ..." for a subcommand given the wrong number of arguments.
inline QString expected_arguments(const QString& names) {
    return Cli::tr("arguments attendus : %1").arg(names);
}

// A file and what went wrong with it.
inline QString file_problem(const QString& path, const QString& reason) {
    return Cli::tr("%1 : %2").arg(path, reason);
}

// The application object for subcommands that draw (pdf, book): a GUI one, on the
// offscreen platform unless QT_QPA_PLATFORM chooses another.
std::unique_ptr<QCoreApplication> make_drawing_application(int& argc, char** argv);
