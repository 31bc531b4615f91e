#include "app/cli/commands.h"

#include <cstdio>
#include <optional>

#include <QCommandLineParser>

#include "documents/exchange/midi_export.h"
#include "documents/exchange/musicxml_export.h"
#include "documents/project/project_record.h"
#include "documents/project/record_file.h"

namespace {
struct CliExport {
    Q_DECLARE_TR_FUNCTIONS(CliExport)
};

void print(const QString& text, FILE* out) {
    std::fputs(text.toUtf8().constData(), out);
}

int refuse(const QString& command, const QString& path, const QString& reason) {
    print(QString("kantilo-cli %1: %2\n").arg(command, file_problem(path, reason)), stderr);
    return 1;
}

using Exporter = std::optional<QByteArray> (*)(const Song&, QString&);

// Opens FILE.solfa as the program does, reads it as Play does and writes
// what `exporter` makes of it.
int run_export(const QString& command, const QString& description, const QString& out_name,
               Exporter exporter, const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addOption(help_option());
    parser.addPositionalArgument("FILE.solfa", CliExport::tr("Le chant à exporter."));
    parser.addPositionalArgument(out_name, CliExport::tr("Le fichier à écrire."));
    if (!parser.parse(QStringList{"kantilo-cli " + command} + args)) {
        print(QString("kantilo-cli %1: %2\n").arg(command, parser.errorText()), stderr);
        return 2;
    }
    if (parser.isSet("help")) {
        print(subcommand_help(parser, command), stdout);
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        print(QString("kantilo-cli %1: %2\n")
                  .arg(command, expected_arguments("FILE.solfa " + out_name)),
              stderr);
        return 2;
    }

    Song song;
    try {
        song = opened_song(read_project_record(load_record_file(files[0])));
    } catch (const RecordFileError& e) {
        return refuse(command, files[0], e.reason());
    } catch (const std::exception& e) {
        return refuse(command, files[0], not_a_project_file(QString::fromUtf8(e.what())));
    }
    QString error;
    const std::optional<QByteArray> bytes = exporter(song, error);
    if (!bytes)
        return refuse(command, files[0], error);
    if (!write_export_file(files[1], *bytes, error))
        return refuse(command, files[1], error);
    return 0;
}

} // namespace

int run_midi(const QStringList& args) {
    return run_export("midi",
                      CliExport::tr("Exporte un chant en fichier MIDI standard (type 1) : les "
                                    "notes que Play enverrait."),
                      "OUT.mid", song_midi, args);
}

int run_musicxml(const QStringList& args) {
    return run_export(
        "musicxml", CliExport::tr("Exporte un chant en MusicXML 4.0 (partition, non compressée)."),
        "OUT.musicxml", song_musicxml, args);
}
