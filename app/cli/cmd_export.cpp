/*
 * Carries the midi and musicxml subcommands along one path: parse the arguments, open the song,
 * convert it to bytes in memory, write the bytes. The conversion is a function pointer, so the two
 * entry points differ only in the name, texts and converter they pass to run_export. The output is
 * not touched until the conversion has succeeded, so a song the converter refuses leaves an
 * existing file alone.
 */
#include "app/cli/commands.h"

#include <optional>

#include <QCommandLineParser>

#include "documents/exchange/midi_export.h"
#include "documents/exchange/musicxml_export.h"

namespace {
struct CliExport {
    Q_DECLARE_TR_FUNCTIONS(CliExport)
};

using Exporter = std::optional<QByteArray> (*)(const Song&, QString&);

// Opens FILE.solfa as the program does, reads it as Play does and writes
// what `exporter` makes of it.
int run_export(const QString& command, const QString& description, const QString& out_name,
               Exporter exporter, const QStringList& args) {
    QCommandLineParser parser;
    begin_parser(parser, description);
    parser.addPositionalArgument("FILE.solfa", CliExport::tr("Le chant à exporter."));
    parser.addPositionalArgument(out_name, CliExport::tr("Le fichier à écrire."));
    // A value means that the command ends here with that status; the two files are read from the
    // parser after this.
    if (auto status = parse_arguments(parser, command, args, "FILE.solfa " + out_name))
        return *status;
    const QStringList files = parser.positionalArguments();
    const std::optional<Song> song = open_song(command, files[0]);
    if (!song)
        return 1;
    QString error;
    const std::optional<QByteArray> bytes = exporter(*song, error);
    // This refusal names the song and the next one the output, so the user sees which of the two
    // files is concerned.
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
