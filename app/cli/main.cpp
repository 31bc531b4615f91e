/*
 * Turns the first command-line argument into a call to one of the subcommand functions and ends
 * with the status that function returns. One table maps each name to its function and its summary,
 * so the dispatch and the general help read the same entries. The kind of application object is
 * chosen from the raw arguments, then the language is set, and only then is any help, error or
 * subcommand run, since their texts are translated. An empty command line or an unknown name gets
 * the general help on standard error and status 2.
 */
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
    // Kept in the source language: QT_TRANSLATE_NOOP only marks the literal, and print_help
    // translates it in the Cli context when it is shown.
    const char* summary;
};

const std::map<QString, Subcommand>& subcommands() {
    // Built on the first call and then shared. The map sorts by name, so the help lists book,
    // encode and events first, whatever the order written here.
    static const std::map<QString, Subcommand> table = {
        {"parse",
         {run_parse,
          QT_TRANSLATE_NOOP("Cli", "cellules de temps : jetons, durées et vérification")}},
        {"pitch",
         {run_pitch,
          QT_TRANSLATE_NOOP("Cli", "hauteur d'une syllabe pour une tonalité et une voix")}},
        {"keymark",
         {run_keymark,
          QT_TRANSLATE_NOOP("Cli", "indications de tonalité de la ligne des marques")}},
        {"record",
         {run_record, QT_TRANSLATE_NOOP("Cli", "l'arbre de valeurs brut d'un fichier de projet")}},
        {"encode",
         {run_encode, QT_TRANSLATE_NOOP("Cli", "écrit un arbre de valeurs en flux de valeurs")}},
        {"show", {run_show, QT_TRANSLATE_NOOP("Cli", "un chant tel que le programme l'ouvre")}},
        {"save", {run_save, QT_TRANSLATE_NOOP("Cli", "écrit un chant")}},
        {"events", {run_events, QT_TRANSLATE_NOOP("Cli", "ce que Play enverrait")}},
        {"render", {run_render, QT_TRANSLATE_NOOP("Cli", "joue un chant dans un fichier audio")}},
        {"rehearsal",
         {run_rehearsal,
          QT_TRANSLATE_NOOP("Cli", "pistes de répétition, une par voix et le tutti")}},
        {"pdf", {run_pdf, QT_TRANSLATE_NOOP("Cli", "exporte un chant en PDF")}},
        {"book", {run_book, QT_TRANSLATE_NOOP("Cli", "un recueil de chants en un PDF")}},
        {"import", {run_import, QT_TRANSLATE_NOOP("Cli", "une partition MusicXML en chant solfa")}},
        {"midi", {run_midi, QT_TRANSLATE_NOOP("Cli", "exporte un chant en fichier MIDI standard")}},
        {"musicxml", {run_musicxml, QT_TRANSLATE_NOOP("Cli", "exporte un chant en MusicXML")}},
        {"share",
         {run_share,
          QT_TRANSLATE_NOOP("Cli", "la page des choristes : solfa et lecteur en un fichier HTML")}},
    };
    return table;
}

void print_help(FILE* out) {
    // The options and subcommands keep their names and their column; only the words change.
    QString text = Cli::tr("Utilisation : kantilo-cli SOUS-COMMANDE [OPTIONS] ARGUMENTS") + "\n" +
                   Cli::tr("KANTILO sans fenêtre : le compagnon en ligne de commande.") + "\n\n" +
                   Cli::tr("Options :") + "\n" +
                   QString("  -h, --help     %1\n").arg(Cli::tr("Affiche cette aide.")) +
                   QString("  -v, --version  %1\n").arg(Cli::tr("Affiche la version.")) + "\n" +
                   Cli::tr("Sous-commandes :") + "\n";
    // The width -9 pads on the right to nine characters, the length of "rehearsal"; "pdf" gets six
    // spaces. A longer name would push its summary out of the column.
    for (const auto& [name, sub] : subcommands())
        text += QString("  %1 %2\n").arg(name, -9).arg(Cli::tr(sub.summary));
    text +=
        "\n" + Cli::tr("'kantilo-cli SOUS-COMMANDE --help' décrit chaque sous-commande.") + "\n";
    std::fputs(text.toUtf8().constData(), out);
}
} // namespace

// The command-line companion: the core's work without a window.
int main(int argc, char** argv) {
    // The PDF export draws with fonts, which only a GUI application provides.
    const bool drawing =
        argc > 1 && (QByteArray(argv[1]) == "pdf" || QByteArray(argv[1]) == "book");
    // The choice reads argv directly because arguments() needs an application object to exist. Qt
    // keeps using argc and argv afterwards, which is fine as they last as long as main does.
    const std::unique_ptr<QCoreApplication> app =
        drawing ? make_drawing_application(argc, argv)
                : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName("kantilo-cli");
    QCoreApplication::setApplicationVersion(APP_VERSION);
    // The subcommands' help and usage errors come from Qt's parser: it
    // speaks the same language as the rest.
    use_language(language_to_use());

    QStringList args = QCoreApplication::arguments().mid(1);
    // Nothing typed counts as wrong usage: the help goes to standard error with status 2, whereas
    // an explicit --help goes to standard output with 0.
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
    // The match is exact and case-sensitive: "PDF" is unknown.
    const auto found = subcommands().find(first);
    if (found == subcommands().end()) {
        std::fprintf(stderr, "kantilo-cli: %s\n",
                     Cli::tr("sous-commande inconnue : %1").arg(first).toUtf8().constData());
        print_help(stderr);
        return 2;
    }
    // args has lost the program's and the subcommand's names: for "kantilo-cli pdf a b", run_pdf
    // gets a and b.
    return found->second.run(args);
}
