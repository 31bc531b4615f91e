#include <cstdio>
#include <map>
#include <memory>

#include <QCoreApplication>
#include <QTextStream>

#include "app/cli/commands.h"
#include "app/version.h"

namespace {
struct Subcommand {
    int (*run)(const QStringList&);
    const char* summary;
};

const std::map<QString, Subcommand>& subcommands() {
    static const std::map<QString, Subcommand> table = {
        {"parse", {run_parse, "beat cells: tokens, durations and the check"}},
        {"pitch", {run_pitch, "syllable to pitch for a key and a voice"}},
        {"keymark", {run_keymark, "key marks of the marks row"}},
        {"record", {run_record, "the raw value tree of a project file"}},
        {"encode", {run_encode, "write a value tree as a value stream"}},
        {"show", {run_show, "a song as the program opens it"}},
        {"save", {run_save, "write a song"}},
        {"events", {run_events, "what Play would send"}},
        {"render", {run_render, "play a song into a WAV file"}},
        {"pdf", {run_pdf, "export a song to PDF"}},
    };
    return table;
}

void print_help(FILE* out) {
    QString text = "Usage: kantilo-cli SUBCOMMAND [OPTIONS] ARGS\n"
                   "KANTILO sans fenêtre : le compagnon en ligne de commande.\n\n"
                   "Options:\n  -h, --help     Affiche cette aide.\n"
                   "  -v, --version  Affiche la version.\n\nSubcommands:\n";
    for (const auto& [name, sub] : subcommands())
        text += QString("  %1 %2\n").arg(name, -9).arg(sub.summary);
    text += "\n'kantilo-cli SUBCOMMAND --help' décrit chaque sous-commande.\n";
    std::fputs(text.toUtf8().constData(), out);
}
} // namespace

// The command-line companion: the core's work without a window.
int main(int argc, char** argv) {
    // The PDF export draws with fonts, which only a GUI application provides.
    const bool drawing = argc > 1 && QByteArray(argv[1]) == "pdf";
    const std::unique_ptr<QCoreApplication> app =
        drawing ? make_drawing_application(argc, argv)
                : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName("kantilo-cli");
    QCoreApplication::setApplicationVersion(APP_VERSION);

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        print_help(stderr);
        return 2;
    }
    const QString first = args.takeFirst();
    if (first == "-h" || first == "--help") {
        print_help(stdout);
        return 0;
    }
    if (first == "-v" || first == "--version") {
        std::printf("kantilo-cli %s\n", qPrintable(APP_VERSION));
        return 0;
    }
    const auto found = subcommands().find(first);
    if (found == subcommands().end()) {
        std::fprintf(stderr, "kantilo-cli: sous-commande inconnue : %s\n", qPrintable(first));
        print_help(stderr);
        return 2;
    }
    return found->second.run(args);
}
