#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>

#include "app/constants.h"

// The command-line companion: the core's work without a window.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("kantilo-cli");
    QCoreApplication::setApplicationVersion(APP_VERSION);

    QCommandLineParser parser;
    parser.setApplicationDescription("KANTILO sans fenêtre : le compagnon en ligne de commande.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("subcommand", "La sous-commande à lancer.");
    parser.process(app);

    if (parser.positionalArguments().isEmpty()) {
        parser.showHelp(2);
    }
    std::fprintf(stderr, "kantilo-cli: sous-commande inconnue : %s\n",
                 qPrintable(parser.positionalArguments().first()));
    return 2;
}
