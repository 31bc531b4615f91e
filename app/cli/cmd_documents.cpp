// record, encode, show and save: project files from the command line, through
// the same code the program saves and opens with.
#include "app/cli/commands.h"

#include <cstdio>
#include <string>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include "documents/project/record_file.h"
#include "documents/project/song_file.h"
#include "documents/value_stream/value_json.h"
#include "documents/value_stream/value_stream.h"
#include "notation/json_string.h"
#include "notation/time_signature.h"

namespace {
// Gives the free functions of the anonymous namespace a tr() without making them members of a
// QObject.
struct CliDocuments {
    Q_DECLARE_TR_FUNCTIONS(CliDocuments)
};

// Unscoped, so that an enumerator converts by itself to the int a subcommand returns.
enum Status { ok = 0, refused = 1, usage = 2 };

// Written by length, so a zero byte inside the text would not cut it short. The flush hands the
// line over before the subcommand returns.
void write_out(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The subcommand's positional arguments; nothing when it already answered
// (--help) or refused them, with the status in `status`.
std::optional<QStringList> positional(const QString& command, const QString& description,
                                      const QStringList& names, const QStringList& args,
                                      int& status) {
    // `names` serves twice: each one is declared to the parser, and joined by spaces they form the
    // expected usage passed to parse_arguments.
    QCommandLineParser parser;
    begin_parser(parser, description);
    for (const QString& name : names)
        parser.addPositionalArgument(name, QString());
    if (const std::optional<int> ended = parse_arguments(parser, command, args, names.join(' '))) {
        // `status` is written on this path alone; otherwise the caller keeps the ok it started
        // with.
        status = *ended;
        return std::nullopt;
    }
    return parser.positionalArguments();
}

// Throws RecordFileError, built with the path, for a file that cannot be opened, cannot be read or
// is too large. The callers catch that type apart from the other exceptions and print its text
// without adding the file name.
std::string read_whole_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RecordFileError(path, file.errorString());
    // The JSON text may be four times as large as a record file. Asking for one byte more than
    // that tells a file exactly at the limit, which passes, from a larger one, without loading the
    // whole of it.
    const QByteArray bytes = file.read(max_record_file_size * 4 + 1);
    // Tested before the size, because a failed read also returns a short or empty array that would
    // pass for the file's content.
    if (file.error() != QFileDevice::NoError)
        throw RecordFileError(path, file.errorString());
    if (bytes.size() > max_record_file_size * 4)
        throw RecordFileError(path, CliDocuments::tr("fichier trop volumineux"));
    return bytes.toStdString();
}

std::string quoted(const QString& text) {
    return json_string(text.toStdString());
}

// Writes the form that song_from_json reads back. "measures" and "columns" are for the reader of
// the output: the way back ignores them and works from the cells and the time signature. A row
// without cells comes out as [].
std::string song_json(const Song& song, int measures) {
    std::string out = "{\"title\": " + quoted(song.title) + ", \"author\": " + quoted(song.author) +
                      ", \"key\": " + quoted(song.key) + ", \"tempo\": " + quoted(song.tempo) +
                      ", \"time_signature\": " + quoted(song.time_signature) +
                      ", \"measures\": " + std::to_string(measures) +
                      ", \"columns\": " + std::to_string(song.column_count()) + ", \"rows\": [";
    for (int row = 0; row < Song::row_count; ++row) {
        // The comma goes before each row but the first, so none trails, which JSON forbids; the
        // cells below follow the same scheme.
        out += row ? ", [" : "[";
        for (int c = 0; c < song.rows[row].size(); ++c) {
            if (c)
                out += ", ";
            out += quoted(song.rows[row][c]);
        }
        out += "]";
    }
    return out + "]}";
}

// Built from pointer and length, as a string_view need not end with a zero byte.
QString text_of(const ValueTree& tree, ValueId id) {
    const std::string_view s = tree.string(id);
    return QString::fromUtf8(s.data(), int(s.size()));
}

// A refusal of the `show` form, in the user's language.
[[noreturn]] void refuse_form(const QString& reason) {
    // Travels as UTF-8 in a plain runtime_error; run_save turns it back into a QString and adds
    // the name of the input file.
    throw std::runtime_error(reason.toStdString());
}

// A missing key and a value of another kind are refused with the same message, so the caller gets
// a text or an exception; an empty text is accepted here.
QString text_field(const ValueTree& tree, const char* key) {
    const std::optional<ValueId> value = tree.find(tree.root, key);
    if (!value || tree.kind(*value) != ValueKind::string)
        refuse_form(CliDocuments::tr("« %1 » doit être un texte").arg(QLatin1String(key)));
    return text_of(tree, *value);
}

// The `show` form back into the page's texts, as saving would read them.
Song song_from_json(const ValueTree& tree) {
    // Each check prepares the next: a dictionary before its keys, a known time signature before
    // the division at the end, a list before its items. The first failure throws, so a half-filled
    // song is not returned.
    if (tree.kind(tree.root) != ValueKind::dictionary)
        refuse_form(CliDocuments::tr("un objet JSON est attendu"));
    Song song;
    song.title = text_field(tree, "title");
    song.author = text_field(tree, "author");
    song.key = text_field(tree, "key");
    song.tempo = text_field(tree, "tempo");
    song.time_signature = text_field(tree, "time_signature");
    if (song.title.trimmed().isEmpty())
        refuse_form(CliDocuments::tr("le titre est vide"));
    if (!ALL_KEYS_LIST.contains(song.key))
        refuse_form(CliDocuments::tr("tonalité inconnue : %1").arg(song.key));
    // 0 stands for an unknown time signature; refusing it here also keeps the remainder taken
    // below from dividing by zero.
    const int nb_col = columns_per_measure(song.time_signature);
    if (nb_col == 0)
        refuse_form(CliDocuments::tr("signature rythmique inconnue : %1").arg(song.time_signature));
    const std::optional<ValueId> rows = tree.find(tree.root, "rows");
    // The order of the conditions matters: the value must exist before its kind is asked, and be a
    // list before its items are counted.
    if (!rows || tree.kind(*rows) != ValueKind::list ||
        tree.items(*rows).size() != std::size_t(Song::row_count))
        refuse_form(CliDocuments::tr("« rows » doit contenir 12 lignes"));
    std::size_t columns = 0;
    for (int r = 0; r < Song::row_count; ++r) {
        const ValueId row = tree.items(*rows)[r];
        if (tree.kind(row) != ValueKind::list)
            refuse_form(CliDocuments::tr("chaque ligne de « rows » doit être une liste de textes"));
        const auto& cells = tree.items(row);
        // The first row sets the width that the others must match, since the rows share their
        // columns.
        if (r == 0)
            columns = cells.size();
        if (cells.size() != columns)
            refuse_form(
                CliDocuments::tr("les lignes de « rows » n'ont pas toutes la même longueur"));
        for (const ValueId cell : cells) {
            if (tree.kind(cell) != ValueKind::string)
                refuse_form(
                    CliDocuments::tr("chaque ligne de « rows » doit être une liste de textes"));
            song.rows[r].append(text_of(tree, cell));
        }
    }
    // With 8 columns in a measure, rows of 16 cells pass and rows of 12 are refused. Zero columns
    // need a test of their own, because 0 divides evenly by anything.
    if (columns == 0 || columns % std::size_t(nb_col) != 0)
        refuse_form(
            CliDocuments::tr("les lignes doivent couvrir des mesures entières de %1 colonnes")
                .arg(nb_col));
    return song;
}
} // namespace

int run_record(const QStringList& args) {
    int status = ok;
    const auto files =
        positional("record", CliDocuments::tr("L'arbre de valeurs brut d'un fichier de projet."),
                   {"FILE"}, args, status);
    if (!files)
        return status;
    try {
        // The JSON text is complete before it is written, so a failure in loading or converting
        // leaves standard output empty.
        write_out(value_to_json(load_record_file(files->at(0))));
    } catch (const RecordFileError& error) {
        return refuse("record", QString::fromUtf8(error.what()));
    } catch (const ValueJsonError& error) {
        // The message of a JSON error goes through file_problem together with the path; the one
        // above is printed as it came.
        return refuse("record", file_problem(files->at(0), QString::fromUtf8(error.what())));
    }
    return ok;
}

int run_encode(const QStringList& args) {
    int status = ok;
    const auto files = positional(
        "encode", CliDocuments::tr("Écrit un arbre de valeurs JSON comme flux de valeurs."),
        {"IN.json", "OUT"}, args, status);
    if (!files)
        return status;
    try {
        // The input is read and converted before save_record_file is entered, so malformed JSON
        // does not touch OUT.
        save_record_file(files->at(1), value_from_json(read_whole_file(files->at(0))));
    } catch (const RecordFileError& error) {
        return refuse("encode", QString::fromUtf8(error.what()));
    } catch (const std::exception& error) {
        // Takes what is not a RecordFileError, such as a JSON syntax error, and ties it to the
        // input file.
        return refuse("encode", file_problem(files->at(0), QString::fromUtf8(error.what())));
    }
    return ok;
}

int run_show(const QStringList& args) {
    int status = ok;
    const auto files =
        positional("show", CliDocuments::tr("Un chant tel que le programme l'ouvre."),
                   {"FILE.solfa"}, args, status);
    if (!files)
        return status;
    const QString path = files->at(0);
    SongFileProblem problem;
    // A problem with the file comes back through `problem` and an empty optional rather than an
    // exception, hence no try block here.
    const std::optional<Song> song = open_song_file(path, problem);
    if (!song)
        return refuse("show", CliDocuments::tr("Le fichier %1 n'est pas un fichier valide pour "
                                               "cette application. (%2)")
                                  .arg(path, problem.detail));
    write_out(song_json(*song, song->measure_count()));
    return ok;
}

int run_save(const QStringList& args) {
    int status = ok;
    const auto files =
        positional("save", CliDocuments::tr("Écrit un chant donné sous la forme de « show »."),
                   {"IN.json", "OUT.solfa"}, args, status);
    if (!files)
        return status;
    // Declared outside the try block, so that the song outlives it and the saving below reports
    // its failure in its own way.
    Song song;
    try {
        // Reading, parsing and checking all end before anything is saved: a refused form leaves
        // OUT.solfa as it was.
        song = song_from_json(value_from_json(read_whole_file(files->at(0))));
    } catch (const RecordFileError& error) {
        return refuse("save", QString::fromUtf8(error.what()));
    } catch (const std::exception& error) {
        return refuse("save", file_problem(files->at(0), QString::fromUtf8(error.what())));
    }
    if (SongFileProblem problem; !save_song_file(files->at(1), song, problem))
        return refuse("save", problem.detail);
    return ok;
}
