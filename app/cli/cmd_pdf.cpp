#include "app/cli/commands.h"

#include <cstdio>

#include <QCommandLineParser>
#include <QGuiApplication>

#include "documents/pdf/pdf_export.h"
#include "documents/project/song_file.h"

namespace {
struct CliPdf {
    Q_DECLARE_TR_FUNCTIONS(CliPdf)
};
} // namespace

std::unique_ptr<QCoreApplication> make_drawing_application(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

int run_pdf(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        CliPdf::tr("Exporte un chant en PDF, comme le fait le programme."));
    parser.addOption(help_option());
    parser.addOption(
        {"anacrusis", CliPdf::tr("La première mesure est une anacrouse (réponse Oui).")});
    parser.addPositionalArgument("FILE.solfa", CliPdf::tr("Le chant à exporter."));
    parser.addPositionalArgument("OUT.pdf", CliPdf::tr("Le fichier PDF à écrire."));
    if (!parser.parse(QStringList{"kantilo-cli pdf"} + args)) {
        std::fprintf(stderr, "kantilo-cli pdf: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet("help")) {
        std::fputs(subcommand_help(parser, "pdf").toUtf8().constData(), stdout);
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        std::fprintf(stderr, "kantilo-cli pdf: %s\n",
                     expected_arguments("FILE.solfa OUT.pdf").toUtf8().constData());
        return 2;
    }

    Song song;
    QString error;
    if (!read_song_file(files[0], song, error)) {
        std::fprintf(stderr, "kantilo-cli pdf: %s: %s\n", qPrintable(files[0]), qPrintable(error));
        return 1;
    }
    PdfSongLook look;
    look.anacrusis = parser.isSet("anacrusis");
    if (!export_song_pdf(song, look, files[1], &error)) {
        std::fprintf(stderr, "kantilo-cli pdf: %s: %s\n", qPrintable(files[1]), qPrintable(error));
        return 1;
    }
    return 0;
}
