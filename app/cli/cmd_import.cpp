// import: a MusicXML score into a sol-fa song, through the program's own import.
#include "app/cli/commands.h"

#include <cstdio>
#include <string>

#include <QCommandLineParser>

#include "documents/exchange/musicxml_import.h"
#include "documents/project/record_file.h"
#include "documents/value_stream/value_json.h"
#include "notation/json_string.h"
#include "notation/time_signature.h"

namespace {
struct CliImport {
    Q_DECLARE_TR_FUNCTIONS(CliImport)
};

void print(const QString& text, FILE* out) {
    std::fputs(text.toUtf8().constData(), out);
}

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
    parser.setApplicationDescription(
        CliImport::tr("Importe une partition MusicXML (.musicxml, .xml ou .mxl) en chant sol-fa. "
                      "Chaque endroit qui n'a pas pu être écrit exactement est signalé sur la "
                      "sortie d'erreur, une ligne JSON par endroit."));
    parser.addOption(help_option());
    parser.addPositionalArgument("IN", CliImport::tr("La partition MusicXML."));
    parser.addPositionalArgument("OUT.solfa", CliImport::tr("Le chant à écrire."));
    if (!parser.parse(QStringList{"kantilo-cli import"} + args)) {
        print("kantilo-cli import: " + parser.errorText() + "\n", stderr);
        return 2;
    }
    if (parser.isSet("help")) {
        print(subcommand_help(parser, "import"), stdout);
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() != 2) {
        print("kantilo-cli import: " + expected_arguments("IN OUT.solfa") + "\n", stderr);
        return 2;
    }
    try {
        const MusicXmlImport imported = import_musicxml_file(files[0]);
        save_record_file(files[1], make_project_record(imported.song));
        for (const ImportRemark& remark : imported.remarks) {
            const std::string line = remark_json(remark);
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
    } catch (const MusicXmlError& error) {
        print("kantilo-cli import: " + file_problem(files[0], error.reason()) + "\n", stderr);
        return 1;
    } catch (const RecordFileError& error) {
        print("kantilo-cli import: " + QString::fromUtf8(error.what()) + "\n", stderr);
        return 1;
    }
    return 0;
}
