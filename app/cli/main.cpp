#include <cstdio>
#include <map>
#include <memory>

#include <QCoreApplication>
#include <QTextStream>

#include "app/cli/commands.h"
#include "app/language.h"
#include "app/version.h"

namespace {
struct Subcommand {
    int (*run)(const QStringList&);
    const char* summary;
};

const std::map<QString, Subcommand>& subcommands() {
    static const std::map<QString, Subcommand> table = {
        {"parse", {run_parse, "cellules de temps : jetons, durées et vérification"}},
        {"pitch", {run_pitch, "hauteur d'une syllabe pour une tonalité et une voix"}},
        {"keymark", {run_keymark, "indications de tonalité de la ligne des marques"}},
        {"record", {run_record, "l'arbre de valeurs brut d'un fichier de projet"}},
        {"encode", {run_encode, "écrit un arbre de valeurs en flux de valeurs"}},
        {"show", {run_show, "un chant tel que le programme l'ouvre"}},
        {"save", {run_save, "écrit un chant"}},
        {"events", {run_events, "ce que Play enverrait"}},
        {"render", {run_render, "joue un chant dans un fichier audio"}},
        {"rehearsal", {run_rehearsal, "pistes de répétition, une par voix et le tutti"}},
        {"pdf", {run_pdf, "exporte un chant en PDF"}},
        {"book", {run_book, "un recueil de chants en un PDF"}},
        {"import", {run_import, "une partition MusicXML en chant solfa"}},
        {"midi", {run_midi, "exporte un chant en fichier MIDI standard"}},
        {"musicxml", {run_musicxml, "exporte un chant en MusicXML"}},
        {"share", {run_share, "la page des choristes : solfa et lecteur en un fichier HTML"}},
    };
    return table;
}

void print_help(FILE* out) {
    QString text = "Utilisation : kantilo-cli SOUS-COMMANDE [OPTIONS] ARGUMENTS\n"
                   "KANTILO sans fenêtre : le compagnon en ligne de commande.\n\n"
                   "Options :\n  -h, --help     Affiche cette aide.\n"
                   "  -v, --version  Affiche la version.\n\nSous-commandes :\n";
    for (const auto& [name, sub] : subcommands())
        text += QString("  %1 %2\n").arg(name, -9).arg(sub.summary);
    text += "\n'kantilo-cli SOUS-COMMANDE --help' décrit chaque sous-commande.\n";
    std::fputs(text.toUtf8().constData(), out);
}
} // namespace

// The command-line companion: the core's work without a window.
int main(int argc, char** argv) {
    // The PDF export draws with fonts, which only a GUI application provides.
    const bool drawing =
        argc > 1 && (QByteArray(argv[1]) == "pdf" || QByteArray(argv[1]) == "book");
    const std::unique_ptr<QCoreApplication> app =
        drawing ? make_drawing_application(argc, argv)
                : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName("kantilo-cli");
    QCoreApplication::setApplicationVersion(APP_VERSION);
    // The subcommands' help and usage errors come from Qt's parser: it
    // speaks the same language as the rest.
    use_language(language_to_use());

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
