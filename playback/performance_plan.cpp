/*
 * Turns a song's cells into a performance plan, then plays such a plan into a synthesizer or
 * prints it. A plan exists only when the cells and the tempo have both been accepted; otherwise
 * the reading carries the problem. PerformanceTimeline does the timing: the report asks the plan
 * for it, while a rendering first builds an arrangement with the practice options. The rendering
 * then takes turns between asking its callback for frames and sending the events that have fallen
 * due.
 */
#include "playback/performance_plan.h"

#include <QCoreApplication>

#include "notation/json_string.h"
#include "playback/channel_plan.h"
#include "playback/performance_arrangement.h"
#include "playback/sung_events.h"
#include "playback/synthesizer.h"

SongReading read_performance(const Song& song, int start_column) {
    return read_performance(song, song.key, song.tempo, song.time_signature, start_column);
}

SongReading read_performance(const Song& grid, const QString& key, const QString& tempo_text,
                             const QString& time_signature, int start_column) {
    PerformancePlan plan;
    ColumnPass pass = read_columns(grid, key);
    // The cells are judged before the tempo, so a song with both faults reports the refused cell.
    if (pass.refused)
        return SongProblem{pass.refused};
    // toInt gives 0 for text that is no whole number, such as "92.5", so the one test below
    // catches it along with zero and negative tempos, and the later division is never by zero. A
    // SongProblem without a cell stands for the bad tempo.
    plan.tempo = tempo_text.trimmed().toInt();
    if (plan.tempo <= 0)
        return SongProblem{};
    const QList<QStringList> cells = gather_voice_rows(grid);
    std::array<VoiceNotes, 4> voices;
    // value() gives an empty list for a voice without a gathered row, where plain indexing would
    // read out of range. Voices are indexed from 0 here but passed on numbered from 1.
    for (int voice = 0; voice < 4; ++voice)
        fill_voice_notes(cells.value(voice), voice + 1, pass.key_marks, voices[voice]);
    plan.events = make_playback_events(voices);
    // Seconds per beat: a tempo of 120 gives 0.5, which a factor of 1000 turns into 500 ms.
    plan.beat = 60.0 / plan.tempo;
    plan.factor = beat_ms_factor(time_signature);
    plan.start_index =
        start_event_index(plan.events, start_column, columns_per_measure(time_signature),
                          beats_per_measure(time_signature));
    plan.measure_beats = beats_per_measure(time_signature);
    // Moved only now, because fill_voice_notes above still reads the table.
    plan.key_marks = std::move(pass.key_marks);
    return plan;
}

// The window's two sentences keep the contexts the catalogues have long
// held them in.
QString song_problem_message(const SongProblem& problem, RefusedCellShown shown) {
    if (shown == RefusedCellShown::selected)
        return problem.refused_cell
                   ? QCoreApplication::translate("SolfaWindow",
                                                 "Veuillez vérifier la cellule sélectionnée")
                   : QCoreApplication::translate("PlayControl",
                                                 "Veuillez indiquer un tempo valide.");
    if (problem.refused_cell)
        return QCoreApplication::translate(
                   "PerformancePlan",
                   "cellule refusée à la ligne %1, colonne %2 (comptées depuis 0)")
            .arg(problem.refused_cell->row)
            .arg(problem.refused_cell->column);
    return QCoreApplication::translate("PerformancePlan",
                                       "le tempo doit être un entier supérieur à 0");
}

PerformanceTimeline PerformancePlan::timeline() const {
    return PerformanceTimeline(events, start_index, PlaybackTempo{tempo, factor});
}

std::vector<std::optional<qint64>> PerformancePlan::event_delays() const {
    // All entries begin empty. The timeline's groups start at start_index, so the loop never
    // reaches the events before it and they stay without a value.
    std::vector<std::optional<qint64>> delays(events.size());
    const PerformanceTimeline groups_due = timeline();
    // A group of events 4 to 6 due 500 ms after the one before gives 500, 0, 0: waiting each delay
    // in turn plays the three together.
    for (const PerformanceTimeline::Group& group : groups_due.groups())
        for (int i = group.first; i < group.end; ++i)
            delays[i] = i == group.first ? group.delay_ms : 0;
    return delays;
}

std::vector<std::optional<qint64>> PerformancePlan::event_due_times() const {
    std::vector<std::optional<qint64>> due(events.size());
    const PerformanceTimeline groups_due = timeline();
    for (const PerformanceTimeline::Group& group : groups_due.groups())
        for (int i = group.first; i < group.end; ++i)
            due[i] = group.due_ms;
    return due;
}

PerformanceArrangement practice_arrangement(const PerformancePlan& plan,
                                            const PracticeOptions& practice,
                                            const SungVoices* singing) {
    // rendered_frames and render_performance both get their arrangement here, so with the same
    // arguments the length announced is the length rendered.
    return arrange_performance(plan.events, plan.start_index, plan.measure_beats,
                               PlaybackTempo{plan.tempo, plan.factor, practice.tempo_percent},
                               practice.count_in, std::nullopt, singing);
}

namespace {
// The sample where the program's timer would play a group.
qint64 group_sample(qint64 due_ms, int sample_rate) {
    // Rounds to the nearest sample, a half upwards: 5 ms at 44100 Hz is 220.5 samples and gives
    // 221. Each group is counted from the start, not from the group before, so the rounding does
    // not add up.
    return (due_ms * sample_rate + 500) / 1000;
}
} // namespace

qint64 rendered_frames(const PerformancePlan& plan, const PracticeOptions& practice,
                       int sample_rate, const SungVoices* singing) {
    const PerformanceArrangement arrangement = practice_arrangement(plan, practice, singing);
    const auto& groups = arrangement.timeline.groups();
    // play_arrangement asks for frames up to this same sample and no further, so sound ringing on
    // after the last group is not counted.
    return groups.empty() ? 0 : group_sample(groups.back().due_ms, sample_rate);
}

bool render_performance(const PerformancePlan& plan, const PracticeOptions& practice,
                        Synthesizer& synth, int sfid, int sample_rate,
                        const std::function<bool(qint64 frames)>& render, const SungVoices* singing,
                        int singing_sfid) {
    // The mix is set before any event is sent, since play_arrangement expects its channels ready.
    voice_mix(synth, sfid, {}, practice.focus_voice);
    if (practice.count_in)
        click_mix(synth, sfid);
    return play_arrangement(practice_arrangement(plan, practice, singing), synth, sample_rate,
                            render, singing_sfid);
}

void send_event(const PlaybackEvent& event, Synthesizer& synth, int singing_sfid) {
    if (event.is_on()) {
        // The program comes before noteon because it applies to notes started after it. A negative
        // program, as the count-in clicks have, leaves the channel's sound as it is.
        if (event.program >= 0 && singing_sfid >= 0)
            synth.program_select(event.channel, singing_sfid, 0, event.program);
        synth.noteon(event.channel, event.pitch, event.velocity);
    } else {
        synth.noteoff(event.channel, event.pitch);
    }
}

bool play_arrangement(const PerformanceArrangement& arrangement, Synthesizer& synth,
                      int sample_rate, const std::function<bool(qint64 frames)>& render,
                      int singing_sfid) {
    qint64 done = 0;
    for (const PerformanceTimeline::Group& group : arrangement.timeline.groups()) {
        const qint64 sample = group_sample(group.due_ms, sample_rate);
        // The frames before a group are rendered first, so its events take effect at their own
        // sample. Groups that round to the same sample are sent together, without asking for zero
        // frames.
        if (sample > done && !render(sample - done))
            return false;
        done = std::max(done, sample);
        for (int i = group.first; i < group.end; ++i)
            send_event(arrangement.events[i], synth, singing_sfid);
    }
    release_all_notes(synth);
    return true;
}

QStringList event_report(const PerformancePlan& plan, const QString& time_signature) {
    QStringList lines;
    // Concatenated, not arg()-filled: the signature is outside text and may
    // itself hold a "%1".
    lines << "{\"tempo\": " + QString::number(plan.tempo) +
                 ", \"time_signature\": " + json_string(time_signature) +
                 ", \"beat_ms_factor\": " + QString::number(plan.factor) +
                 ", \"start_event\": " + QString::number(plan.start_index) + "}";
    const std::vector<std::optional<qint64>> delays = plan.event_delays();
    const std::vector<std::optional<qint64>> due = plan.event_due_times();
    const auto number = [](const std::optional<qint64>& ms) {
        return ms ? QString::number(*ms) : QString("null");
    };
    for (std::size_t i = 0; i < plan.events.size(); ++i) {
        const PlaybackEvent& e = plan.events[i];
        // Both texts go into a single arg() call, which fills the two places in one pass; chained
        // calls would search the first text for places too.
        QString line =
            QString("{\"time\": \"%1\", \"type\": \"%2\", \"channel\": %3, \"pitch\": %4")
                .arg(e.time.to_string(), e.type)
                .arg(e.channel)
                .arg(e.pitch);
        if (e.is_on())
            line += QString(", \"velocity\": %1").arg(e.velocity);
        line +=
            QString(", \"delay_ms\": %1, \"due_ms\": %2}").arg(number(delays[i]), number(due[i]));
        lines << line;
    }
    return lines;
}
