#pragma once

#include <memory>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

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

// A project file that the program's reader refuses for a reason of its own.
inline QString not_a_project_file(const QString& detail) {
    return Cli::tr("pas un fichier valide pour cette application (%1)").arg(detail);
}

// The application object for subcommands that draw (pdf, book): a GUI one, on the
// offscreen platform unless QT_QPA_PLATFORM chooses another.
std::unique_ptr<QCoreApplication> make_drawing_application(int& argc, char** argv);
