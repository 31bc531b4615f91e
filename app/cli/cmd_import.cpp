// import: a MusicXML score or a MIDI file into a sol-fa song, through the program's own import.
#include "app/cli/commands.h"

#include <cstdio>
#include <string>

#include <QCommandLineParser>

#include "documents/exchange/midi_import.h"
#include "documents/project/song_file.h"
#include "notation/json_string.h"
#include "notation/time_signature.h"

namespace {
struct CliImport {
    Q_DECLARE_TR_FUNCTIONS(CliImport)
};

// One remark as a JSON object on a line of its own. A measure or voice that does not apply is
// written as null rather than left out, so each line has the same three keys: a remark on measure
// 3 with no voice starts {"measure": 3, "voice": null.
std::string remark_json(const ImportRemark& remark) {
    const std::string voice =
        remark.voice ? json_string(std::string_view(voice_traits(*remark.voice).key)) : "null";
    return "{\"measure\": " + (remark.measure ? std::to_string(*remark.measure) : "null") +
           ", \"voice\": " + voice +
           ", \"what\": " + json_string(remark.what.toUtf8().toStdString()) + "}\n";
}
} // namespace

int run_import(const QStringList& args) {
    QCommandLineParser parser;
    begin_parser(
        parser,
        CliImport::tr("Importe une partition MusicXML (.musicxml, .xml ou .mxl) en chant sol-fa. "
                      "Chaque endroit qui n'a pas pu être écrit exactement est signalé sur la "
                      "sortie d'erreur, une ligne JSON par endroit.") +
            ' ' +
            CliImport::tr("Lit aussi les fichiers MIDI standard (.mid, .midi ou .kar), reconnus à "
                          "leur contenu."));
    parser.addPositionalArgument("IN", CliImport::tr("La partition MusicXML.") + ' ' +
                                           CliImport::tr("Ou un fichier MIDI."));
    parser.addPositionalArgument("OUT.solfa", CliImport::tr("Le chant à écrire."));
    if (auto status = parse_arguments(parser, "import", args, "IN OUT.solfa"))
        return *status;
    const QStringList files = parser.positionalArguments();
    // Filled inside the try block and used after it; an ImportError returns before anything is
    // saved.
    SongImport imported;
    try {
        imported = import_score_file(files[0]);
    } catch (const ImportError& error) {
        return refuse("import", files[0], error.reason());
    }
    // Saved before the remarks are printed: if the song cannot be written, the refusal stands
    // alone, without remarks about a song that does not exist.
    if (SongFileProblem problem; !save_song_file(files[1], imported.song, problem))
        return refuse("import", problem.detail);
    // Remarks do not change the status: a song imported with some inexact places still ends with
    // 0. They go to standard error, one per line, so a script can read them there.
    for (const ImportRemark& remark : imported.remarks) {
        const std::string line = remark_json(remark);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    return 0;
}
