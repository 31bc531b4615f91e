/*
 * Plays songs without a window: it lists the events of a performance, renders one to an audio
 * file, writes rehearsal tracks or builds the singers' page. The four subcommands share one
 * course: parse the arguments, open the song, turn it into a PerformancePlan with plan_song, then
 * hand the plan to the output they are for. The helpers return an empty optional to go on and a
 * status to stop, so callers return that status at once. Options and input are checked before the
 * sound is made, as rendering is the slow part.
 */
#include "app/cli/commands.h"

#include <cstdio>
#include <optional>

#include <QCommandLineParser>
#include <QFileInfo>

#include "app/resources.h"
#include "documents/exchange/score_export.h"
#include "documents/share/singers_page.h"
#include "notation/time_signature.h"
#include "playback/audio_file_writer.h"
#include "playback/audio_render.h"
#include "playback/fluid_synthesizer.h"
#include "playback/performance_plan.h"
#include "playback/rehearsal_tracks.h"
#include "playback/singing_bank.h"
#include "playback/sound_banks.h"

namespace {
struct CliPlayback {
    Q_DECLARE_TR_FUNCTIONS(CliPlayback)
};

// What plan_song needs besides the song. Subcommands without --from-measure fill it by hand and
// leave the measure at 1, the start of the song.
struct PlayOptions {
    QString command; // the subcommand, for its messages
    QString file;
    int from_measure = 1;
};

// Parses the arguments shared by events and render; a status when the
// command must end here.
std::optional<int> parse_play_options(QCommandLineParser& parser, const QStringList& args,
                                      const QString& expected, PlayOptions& options) {
    // Added before the arguments are parsed, since the parser refuses options it does not know.
    // The caller sets `options.command` beforehand, because the messages here use it.
    const QCommandLineOption from(QStringLiteral("from-measure"),
                                  CliPlayback::tr("Commence à la mesure N (comptée depuis 1), "
                                                  "comme Play avec le curseur dans cette mesure."),
                                  "N", "1");
    parser.addOption(from);
    if (auto status = parse_arguments(parser, options.command, args, expected))
        return status;
    bool ok = false;
    options.from_measure = parser.value(from).toInt(&ok);
    // The default "1" passes through the same check as a value given; text, 0 and negative numbers
    // are refused.
    if (!ok || options.from_measure < 1) {
        complain(options.command, CliPlayback::tr("--from-measure attend un entier à partir de 1"));
        return 2;
    }
    options.file = parser.positionalArguments().first();
    return std::nullopt;
}

// The plan of a Play of `song` started in the chosen measure, or the status of a refusal.
std::optional<int> plan_song(const PlayOptions& options, const Song& song, PerformancePlan& plan) {
    // Measures count from 1 and columns from 0: with 8 columns in a measure, measure 3 starts at
    // column 16.
    const int start_column = (options.from_measure - 1) * columns_per_measure(song.time_signature);
    SongReading reading = read_performance(song, start_column);
    // Asked before the plan is taken: a reading with a problem ends here and `plan` stays as the
    // caller made it.
    if (const std::optional<SongProblem>& problem = reading.problem())
        return refuse(options.command, options.file,
                      song_problem_message(*problem, RefusedCellShown::named));
    // The reading is given up to hand over its plan, and must not be used after this line.
    plan = std::move(reading).plan();
    return std::nullopt;
}

} // namespace

int run_events(const QStringList& args) {
    QCommandLineParser parser;
    begin_parser(parser, CliPlayback::tr("Les événements que Play enverrait, en JSON Lines."));
    parser.addPositionalArgument("FILE.solfa", CliPlayback::tr("Le chant."));
    PlayOptions options;
    options.command = "events";
    if (auto status = parse_play_options(parser, args, "FILE.solfa", options))
        return *status;
    const std::optional<Song> song = open_song(options.command, options.file);
    if (!song)
        return 1;
    PerformancePlan plan;
    if (auto status = plan_song(options, *song, plan))
        return *status;
    // The signature is passed along with the plan, and each line of the report is printed with a
    // line feed of its own.
    for (const QString& line : event_report(plan, song->time_signature))
        print(line + "\n", stdout);
    return 0;
}

namespace {

// The options shared by render and rehearsal.
struct SoundOptions {
    // The one member without a default: SoundOptions{"render"} sets it and leaves the options
    // below as declared.
    QString command; // the subcommand, for its messages
    // No default value is declared, so a missing --bank reads as an empty text, which bank_path()
    // takes as the sign to look for one.
    QCommandLineOption bank{QStringLiteral("bank"),
                            CliPlayback::tr("La banque SoundFont (par défaut celle du démarrage)."),
                            "PATH"};
    QCommandLineOption format{QStringLiteral("format"),
                              CliPlayback::tr("Le format : wav, flac, ogg ou mp3."), "FORMAT"};
    QCommandLineOption tempo_percent{QStringLiteral("tempo-percent"),
                                     CliPlayback::tr("Le tempo de travail en pour cent du tempo "
                                                     "du chant (25 à 200, 100 par défaut)."),
                                     "N", "100"};
    QCommandLineOption count_in{QStringLiteral("count-in"),
                                CliPlayback::tr("Une mesure de clics avant la première note.")};
    QCommandLineOption sing{
        QStringLiteral("sing"),
        CliPlayback::tr("Les voix chantent leurs syllabes (do, ré, mi…) au lieu de jouer.")};

    // Must run before the arguments are parsed, and on the same parser that is later passed to the
    // methods below. A subcommand that adds only some of the options, as run_share does, must call
    // only the methods that read those.
    void add_to(QCommandLineParser& parser) const {
        parser.addOption(bank);
        parser.addOption(format);
        parser.addOption(tempo_percent);
        parser.addOption(count_in);
        parser.addOption(sing);
    }

    // With --sing, the singing bank, checked before anything is rendered;
    // the status of a refusal when it is missing or damaged.
    std::optional<int> singing_bank(const QCommandLineParser& parser, QString& out) const {
        // An empty path means that the voices are played and not sung; clearing first makes this
        // hold on refusal too.
        out.clear();
        if (!parser.isSet(sing))
            return std::nullopt;
        const QString path = resource_path(singing_bank_relative_path);
        // This synthesizer exists for the check alone: the bank is loaded into it and dropped with
        // it, and the path is what the caller receives.
        auto synth = FluidSynthesizer::offline();
        int sfid = -1;
        QString error;
        if (!load_singing_bank(*synth, path, sfid, error)) {
            complain(command, error);
            return 1;
        }
        out = path;
        return std::nullopt;
    }

    // The practice options given, or the status of a wrong usage.
    std::optional<int> practice(const QCommandLineParser& parser, PracticeOptions& out) const {
        bool ok = false;
        // Stored before it is checked, so `out` may hold a value out of range when a status is
        // returned; the callers stop in that case.
        out.tempo_percent = parser.value(tempo_percent).toInt(&ok);
        if (!ok || out.tempo_percent < PracticeOptions::min_tempo_percent ||
            out.tempo_percent > PracticeOptions::max_tempo_percent) {
            complain(command, CliPlayback::tr("--tempo-percent attend un entier de 25 à 200"));
            return 2;
        }
        out.count_in = parser.isSet(count_in);
        return std::nullopt;
    }

    // The format named by --format, else `fallback`; a status when it is unknown
    // (wrong usage) or the audio library cannot write it (refused).
    std::optional<int> audio_format(const QCommandLineParser& parser, AudioFormat fallback,
                                    AudioFormat& out) const {
        // The fallback is the caller's choice: run_render derives it from the output's extension,
        // run_rehearsal passes mp3.
        out = fallback;
        if (parser.isSet(format)) {
            const std::optional<AudioFormat> named = audio_format_from_name(parser.value(format));
            if (!named) {
                complain(command, CliPlayback::tr("--format attend wav, flac, ogg ou mp3"));
                return 2;
            }
            out = *named;
        }
        // Applies to the fallback as much as to a format named by --format, since support depends
        // on the audio library installed.
        if (!can_write_audio_format(out))
            return refuse(
                command, audio_format_name(out),
                CliPlayback::tr("la bibliothèque audio installée ne sait pas écrire ce format"));
        return std::nullopt;
    }

    // The bank to play with, or the status of a refusal.
    std::optional<int> bank_path(const QCommandLineParser& parser, QString& out) const {
        out = parser.value(bank);
        if (out.isEmpty()) {
            // Without --bank the first bank found in the resources is used, so the order in which
            // load_all_sf2 lists them decides.
            const QStringList banks = load_all_sf2(resource_path("sf2"));
            if (banks.isEmpty())
                return refuse(command, resource_path("sf2"),
                              CliPlayback::tr("aucune banque de sons"));
            out = banks.first();
        }
        // Covers a path given by the user and one found above; a folder is refused as well as a
        // missing file.
        if (!QFileInfo(out).isFile())
            return refuse(command, out, CliPlayback::tr("banque de sons introuvable"));
        return std::nullopt;
    }
};

} // namespace

// Checks go from cheap to costly: arguments, tempo and format, then the song and its plan, then
// the banks, and the rendering last. A mistake on the command line is thus reported before the
// song is opened.
int run_render(const QStringList& args) {
    QCommandLineParser parser;
    begin_parser(parser,
                 CliPlayback::tr("Joue le chant hors ligne dans un fichier audio (44 100 Hz, "
                                 "stéréo), écrit au fur et à mesure."));
    parser.addPositionalArgument("FILE.solfa", CliPlayback::tr("Le chant."));
    parser.addPositionalArgument(
        "OUT", CliPlayback::tr("Le fichier audio à écrire (.wav, .flac, .ogg, .mp3)."));
    // The command's name is given twice, here and in `options`, because the two structs write
    // their messages separately.
    const SoundOptions sound{"render"};
    sound.add_to(parser);
    PlayOptions options;
    options.command = "render";
    if (auto status = parse_play_options(parser, args, "FILE.solfa OUT", options))
        return *status;
    const QString out = parser.positionalArguments().at(1);
    PracticeOptions practice;
    if (auto status = sound.practice(parser, practice))
        return *status;
    AudioFormat format;
    // --format wins over the extension, and wav serves when neither decides: OUT named a.ogg is
    // rendered as ogg, a.ogg with --format flac as flac, and a name with an unknown extension as
    // wav.
    if (auto status = sound.audio_format(
            parser, audio_format_of_path(out).value_or(AudioFormat::wav), format))
        return *status;
    const std::optional<Song> song = open_song(options.command, options.file);
    if (!song)
        return 1;
    PerformancePlan plan;
    if (auto status = plan_song(options, *song, plan))
        return *status;
    QString bank_path;
    if (auto status = sound.bank_path(parser, bank_path))
        return *status;
    QString singing_bank;
    if (auto status = sound.singing_bank(parser, singing_bank))
        return *status;
    QString error;
    // An empty `singing_bank` asks for instruments alone. The plan already starts at the chosen
    // measure, so no start position is passed.
    if (!render_to_audio_file(plan, practice, bank_path, out, format, error, singing_bank))
        return refuse("render", out, error);
    return 0;
}

// Fills a RehearsalJob step by step, each step able to end the command, then passes it to
// write_rehearsal_tracks. Nothing is written until the names, the song, the folder and the banks
// have all been accepted.
int run_rehearsal(const QStringList& args) {
    QCommandLineParser parser;
    begin_parser(parser, CliPlayback::tr("Les pistes de répétition : une par voix, cette voix en "
                                         "avant, et le tutti."));
    parser.addPositionalArgument("FILE.solfa", CliPlayback::tr("Le chant."));
    parser.addPositionalArgument("OUTDIR", CliPlayback::tr("Le dossier, qui doit exister."));
    const SoundOptions sound{"rehearsal"};
    sound.add_to(parser);
    const QCommandLineOption voices(QStringLiteral("voices"),
                                    CliPlayback::tr("Les pistes à écrire, séparées par des "
                                                    "virgules, parmi soprano,alto,tenor,bass,"
                                                    "tutti (toutes par défaut)."),
                                    "LIST");
    parser.addOption(voices);
    if (auto status = parse_arguments(parser, "rehearsal", args, "FILE.solfa OUTDIR"))
        return *status;
    // Stays empty when --voices is not given, and rehearsal_tracks receives it in that state. An
    // option that is given but names no track is refused below, so that it is not mistaken for a
    // missing one.
    QStringList wanted;
    if (parser.isSet(voices)) {
        // Empty pieces are skipped: "soprano,,bass" gives two names, and "," gives none, which the
        // check after the loop catches. Names are compared as written, so a space after a comma
        // makes one unknown.
        wanted = parser.value(voices).split(',', Qt::SkipEmptyParts);
        for (const QString& key : wanted)
            if (!rehearsal_track_keys().contains(key)) {
                complain("rehearsal",
                         CliPlayback::tr(
                             "--voices attend des noms parmi soprano,alto,tenor,bass,tutti"));
                return 2;
            }
        if (wanted.isEmpty()) {
            complain("rehearsal", CliPlayback::tr("--voices est vide"));
            return 2;
        }
    }
    PracticeOptions practice;
    if (auto status = sound.practice(parser, practice))
        return *status;
    RehearsalJob job;
    if (auto status = sound.audio_format(parser, AudioFormat::mp3, job.format))
        return *status;

    PlayOptions options;
    options.command = "rehearsal";
    // There is no --from-measure here, so the plan covers the song from its first column.
    options.file = parser.positionalArguments().at(0);
    job.folder = parser.positionalArguments().at(1);
    const std::optional<Song> song = open_song(options.command, options.file);
    if (!song)
        return 1;
    if (auto status = plan_song(options, *song, job.plan))
        return *status;
    // An empty text means that the folder will do. It is checked before the singing bank is
    // loaded, which takes longer.
    if (const QString problem = rehearsal_folder_problem(job.folder); !problem.isEmpty())
        return refuse("rehearsal", job.folder, problem);
    if (auto status = sound.bank_path(parser, job.bank_path))
        return *status;
    if (auto status = sound.singing_bank(parser, job.singing_bank_path))
        return *status;
    job.title = song->title;
    job.tempo_percent = practice.tempo_percent;
    job.count_in = practice.count_in;
    // Needs the plan filled in by plan_song above, so it cannot move up to where `wanted` is read.
    job.tracks = rehearsal_tracks(job.plan, wanted);

    int shown = -1;
    const RehearsalResult result = write_rehearsal_tracks(job, [&](double done) {
        const int percent = static_cast<int>(done * 100);
        // Speaks once per step of five percent. Integer division rounds toward zero, so -1 / 5 is
        // 0 and nothing is said below 5 %. After a message at 7, a call at 9 stays in step 1 and
        // is silent, and one at 10 enters step 2.
        if (percent / 5 != shown / 5) {
            shown = percent;
            complain("rehearsal", CliPlayback::tr("pistes de répétition : %1 %").arg(percent));
        }
        return true;
    });
    // The paths come before the result is judged: when a later track fails, the user still learns
    // which files were written. They go to standard output for scripts, one per line.
    for (const QString& path : result.written)
        print(path + "\n", stdout);
    if (!result.ok())
        return refuse("rehearsal", job.folder, result.error);
    return 0;
}

int run_share(const QStringList& args) {
    QCommandLineParser parser;
    begin_parser(parser, CliPlayback::tr("La page des choristes : un seul fichier HTML qui montre "
                                         "le solfa et joue le chant, même sans connexion."));
    parser.addPositionalArgument("FILE.solfa", CliPlayback::tr("Le chant."));
    parser.addPositionalArgument("OUT.html", CliPlayback::tr("La page à écrire."));
    const SoundOptions sound{"share"};
    // Only the bank can be chosen: the page takes no format, tempo or count-in option, so add_to()
    // is not used, and bank_path() is the one method of `sound` called here.
    parser.addOption(sound.bank);
    if (auto status = parse_arguments(parser, "share", args, "FILE.solfa OUT.html"))
        return *status;
    PlayOptions options;
    options.command = "share";
    options.file = parser.positionalArguments().at(0);
    const QString out = parser.positionalArguments().at(1);
    const std::optional<Song> song = open_song(options.command, options.file);
    if (!song)
        return 1;
    // Refused as events refuses, before any sound is made.
    PerformancePlan plan;
    if (auto status = plan_song(options, *song, plan))
        return *status;
    QString bank_path;
    if (auto status = sound.bank_path(parser, bank_path))
        return *status;
    QString error;
    // The plan is moved into the score and must not be used afterwards. The singing bank goes in
    // as a path without the check that --sing makes, because a problem with it does not stop the
    // page.
    const std::optional<SingersPage> page =
        singers_page(*song, score_export(*song, std::move(plan)),
                     {bank_path, resource_path(singing_bank_relative_path)}, error);
    if (!page)
        return refuse("share", options.file, error);
    // The page is whole without the singing; the user is told what it lacks.
    if (!page->singing_problem.isEmpty())
        complain(
            "share",
            CliPlayback::tr("%1 ; la page ne chante pas les notes").arg(page->singing_problem));
    // Reached with the whole page in memory, so a failure while making it leaves an existing
    // OUT.html untouched.
    if (!write_export_file(out, page->html, error))
        return refuse("share", out, error);
    return 0;
}
