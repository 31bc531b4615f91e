#include "app/cli/commands.h"

#include <cstdio>
#include <optional>

#include <QCommandLineParser>
#include <QFileInfo>

#include "app/resources.h"
#include "documents/project_record.h"
#include "documents/record_file.h"
#include "notation/time_signature.h"
#include "playback/fluid_synthesizer.h"
#include "playback/performance_plan.h"
#include "playback/sound_banks.h"
#include "playback/wav_writer.h"

namespace {

void print(const QString& text, FILE* out) {
    std::fputs(text.toUtf8().constData(), out);
}

int refuse(const QString& path, const QString& reason) {
    print(QString("kantilo-cli: %1 : %2\n").arg(path, reason), stderr);
    return 1;
}

// Opens FILE.solfa as the program does: the song, or the reason in `error`.
std::optional<SongTexts> open_song(const QString& path, QString& error) {
    try {
        return opened_song(read_project_record(load_record_file(path)));
    } catch (const RecordFileError& e) {
        error = e.reason();
    } catch (const std::exception& e) {
        error =
            "pas un fichier valide pour cette application (" + QString::fromUtf8(e.what()) + ")";
    }
    return std::nullopt;
}

GridTexts grid_of(const SongTexts& song) {
    GridTexts grid;
    for (const QStringList& row : song.rows)
        grid.rows << row;
    return grid;
}

struct PlayOptions {
    QString file;
    int from_measure = 1;
};

// Parses the arguments shared by events and render; a status when the
// command must end here.
std::optional<int> parse_play_options(QCommandLineParser& parser, const QStringList& args,
                                      int positionals, PlayOptions& options) {
    parser.addOption(help_option());
    const QCommandLineOption from(QStringLiteral("from-measure"),
                                  "Commence à la mesure N (comptée depuis 1), comme Play "
                                  "avec le curseur dans cette mesure.",
                                  "N", "1");
    parser.addOption(from);
    if (!parser.parse(QStringList{"kantilo-cli"} + args)) {
        print("kantilo-cli: " + parser.errorText() + "\n", stderr);
        return 2;
    }
    if (parser.isSet("help")) {
        print(parser.helpText(), stdout);
        return 0;
    }
    if (parser.positionalArguments().size() != positionals) {
        print(parser.helpText(), stderr);
        return 2;
    }
    bool ok = false;
    options.from_measure = parser.value(from).toInt(&ok);
    if (!ok || options.from_measure < 1) {
        print("kantilo-cli: --from-measure attend un entier à partir de 1\n", stderr);
        return 2;
    }
    options.file = parser.positionalArguments().first();
    return std::nullopt;
}

// The plan of a Play started in the chosen measure, or the status of a refusal.
std::optional<int> plan_song(const PlayOptions& options, PerformancePlan& plan,
                             QString& time_signature) {
    QString error;
    const std::optional<SongTexts> song = open_song(options.file, error);
    if (!song)
        return refuse(options.file, error);
    time_signature = song->time_signature;
    const int start_column = (options.from_measure - 1) * columns_per_measure(song->time_signature);
    plan = plan_performance(grid_of(*song), song->key, song->tempo, song->time_signature,
                            start_column);
    if (plan.refused)
        return refuse(options.file,
                      QString("cellule refusée à la ligne %1, colonne %2 (comptées depuis 0)")
                          .arg(plan.refused->row)
                          .arg(plan.refused->column));
    if (plan.bad_tempo)
        return refuse(options.file, "le tempo doit être un entier supérieur à 0");
    return std::nullopt;
}

} // namespace

int run_events(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Les événements que Play enverrait, en JSON Lines.");
    parser.addPositionalArgument("FILE.solfa", "Le chant.");
    PlayOptions options;
    if (auto status = parse_play_options(parser, args, 1, options))
        return *status;
    PerformancePlan plan;
    QString time_signature;
    if (auto status = plan_song(options, plan, time_signature))
        return *status;
    for (const QString& line : event_report(plan, time_signature))
        print(line + "\n", stdout);
    return 0;
}

int run_render(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Joue le chant hors ligne dans un fichier WAV (44 100 Hz, stéréo).");
    parser.addPositionalArgument("FILE.solfa", "Le chant.");
    parser.addPositionalArgument("OUT.wav", "Le fichier WAV à écrire.");
    const QCommandLineOption bank(QStringLiteral("bank"),
                                  "La banque SoundFont (par défaut celle du démarrage).", "PATH");
    parser.addOption(bank);
    PlayOptions options;
    if (auto status = parse_play_options(parser, args, 2, options))
        return *status;
    const QString out = parser.positionalArguments().at(1);
    PerformancePlan plan;
    QString time_signature;
    if (auto status = plan_song(options, plan, time_signature))
        return *status;

    QString bank_path = parser.value(bank);
    if (bank_path.isEmpty()) {
        const QStringList banks = load_all_sf2(resource_path("sf2"));
        if (banks.isEmpty())
            return refuse(resource_path("sf2"), "aucune banque de sons");
        bank_path = banks.first();
    }
    auto synth = FluidSynthesizer::offline();
    const int sfid = synth->sfload(bank_path);
    if (sfid < 0)
        return refuse(bank_path, "banque de sons illisible");

    std::vector<std::int16_t> samples;
    if (!plan.timeline.groups().empty())
        samples.reserve(2 * std::size_t(plan.timeline.groups().back().due_ms + 1) *
                        FluidSynthesizer::sample_rate / 1000);
    const bool rendered =
        render_performance(plan, *synth, sfid, FluidSynthesizer::sample_rate, [&](qint64 frames) {
            while (frames > 0) {
                const int chunk = static_cast<int>(std::min<qint64>(frames, 4096));
                if (!synth->write_s16(chunk, samples))
                    return false;
                frames -= chunk;
            }
            return true;
        });
    if (!rendered)
        return refuse(out, "le rendu a échoué");
    if (!write_wav(out, samples))
        return refuse(out, "écriture impossible");
    return 0;
}
