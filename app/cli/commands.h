#pragma once

#include <memory>

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QStringList>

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
                              QStringLiteral("Affiche cette aide."));
}

// The application object for subcommands that draw (pdf, book): a GUI one, on the
// offscreen platform unless QT_QPA_PLATFORM chooses another.
std::unique_ptr<QCoreApplication> make_drawing_application(int& argc, char** argv);
