/*
 * Exports one song to PDF from the command line and supplies the application object that drawing
 * needs. make_drawing_application must run before run_pdf, because Qt's fonts and painting rely on
 * an existing QGuiApplication. A song that cannot be opened and a PDF that cannot be written are
 * both refused, each under the name of its own file.
 */
#include "app/cli/commands.h"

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
    // Qt picks its platform plugin while the application is constructed, so the variable must be
    // set before that. "offscreen" needs no display; a value the user has already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

int run_pdf(const QStringList& args) {
    QCommandLineParser parser;
    begin_parser(parser, CliPdf::tr("Exporte un chant en PDF, comme le fait le programme."));
    parser.addOption(
        {"anacrusis", CliPdf::tr("La première mesure est une anacrouse (réponse Oui).")});
    parser.addPositionalArgument("FILE.solfa", CliPdf::tr("Le chant à exporter."));
    parser.addPositionalArgument("OUT.pdf", CliPdf::tr("Le fichier PDF à écrire."));
    if (auto status = parse_arguments(parser, "pdf", args, "FILE.solfa OUT.pdf"))
        return *status;
    const QStringList files = parser.positionalArguments();

    // The book's words for a song it cannot read.
    SongFileProblem problem;
    const std::optional<Song> song = open_song_file(files[0], problem);
    if (!song)
        return refuse("pdf", files[0] + ": " + problem.text());
    PdfSongLook look;
    look.anacrusis = parser.isSet("anacrusis");
    // `error` lives in the if statement alone: export_song_pdf fills it through the pointer when
    // it fails.
    if (QString error; !export_song_pdf(*song, look, files[1], &error))
        return refuse("pdf", files[1] + ": " + error);
    return 0;
}
