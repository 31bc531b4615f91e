#include "app/cli/commands.h"

#include <cstdio>

#include <QCommandLineParser>
#include <QGuiApplication>

#include "documents/pdf_export.h"
#include "documents/project_record.h"
#include "documents/record_file.h"
#include "notation/time_signature.h"

std::unique_ptr<QCoreApplication> make_drawing_application(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

namespace {
// Opens the project file as the program does and takes what the export reads
// from the page; false with `error` set when the file is refused.
bool load_song(const QString& path, PdfSong& song, QString& error) {
    try {
        const SongTexts opened = opened_song(read_project_record(load_record_file(path)));
        song.title = opened.title;
        song.author = opened.author;
        song.key = opened.key;
        song.time_signature = opened.time_signature;
        song.rows = QVector<QStringList>(opened.rows.begin(), opened.rows.end());
        song.nb_col = columns_per_measure(opened.time_signature);
        return true;
    } catch (const std::exception& e) {
        error = "le fichier n'est pas un fichier valide pour cette application. (" +
                QString::fromUtf8(e.what()) + ")";
        return false;
    }
}
} // namespace

int run_pdf(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Exporte un chant en PDF, comme le fait le programme.");
    parser.addOption(help_option());
    parser.addOption({"anacrusis", "La première mesure est une anacrouse (réponse Oui)."});
    parser.addPositionalArgument("FILE.solfa", "Le chant à exporter.");
    parser.addPositionalArgument("OUT.pdf", "Le fichier PDF à écrire.");
    if (!parser.parse(QStringList{"kantilo-cli pdf"} + args)) {
        std::fprintf(stderr, "kantilo-cli pdf: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet("help")) {
        std::fputs(parser.helpText().toUtf8().constData(), stdout);
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        std::fputs("kantilo-cli pdf: arguments attendus : FILE.solfa OUT.pdf\n", stderr);
        return 2;
    }

    PdfSong song;
    QString error;
    if (!load_song(files[0], song, error)) {
        std::fprintf(stderr, "kantilo-cli pdf: %s: %s\n", qPrintable(files[0]), qPrintable(error));
        return 1;
    }
    song.anacrusis = parser.isSet("anacrusis");
    if (!export_song_pdf(song, files[1], &error)) {
        std::fprintf(stderr, "kantilo-cli pdf: %s: %s\n", qPrintable(files[1]), qPrintable(error));
        return 1;
    }
    return 0;
}
