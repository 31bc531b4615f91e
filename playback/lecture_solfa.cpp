#include "playback/lecture_solfa.h"

#include <cstdio>
#include <exception>

#include "app/solfa_window.h"
#include "grid/solfa_table.h"
#include "playback/channel_plan.h"
#include "playback/synthesizer.h"

namespace {
const QMap<QString, int> voice_numbers = {{"soprano", 1}, {"alto", 2}, {"tenor", 3}, {"bass", 4}};
} // namespace

LectureSolfa::LectureSolfa(SolfaWindow* parent_interface, const QString& key, int tempo,
                           const QString& time_signature, SolfaTable* tableContent,
                           const QString& sf2_path, const KeyMarkTable& all_key_mark)
    : parent_interface(parent_interface), tableContent(tableContent), key(key), tempo(tempo),
      time_signature(time_signature), all_key_mark(all_key_mark) {
    elapsed_.start();
    clock_us = [this] { return elapsed_.nsecsElapsed() / 1000; };
    step_timer_.setSingleShot(true);
    // The default coarse timers may fire up to 5 % late.
    step_timer_.setTimerType(Qt::PreciseTimer);
    connect(&step_timer_, &QTimer::timeout, this, &LectureSolfa::on_step_timer);
    for (const QString& voice : voice_names)
        voices_part_all_notes[voice] = {};
    volumes_ = parent_interface->volumes_satb;
    if (synth())
        sfid = parent_interface->load_bank(sf2_path);
}

LectureSolfa::~LectureSolfa() = default;

Synthesizer* LectureSolfa::synth() const {
    Synthesizer* fs = parent_interface->fs.get();
    return fs && !fs->is_deleted() ? fs : nullptr;
}

void LectureSolfa::set_note_from_solfa_text2(const QStringList& cells, const QString& voice) {
    fill_voice_notes(cells, voice_numbers.value(voice, 1), all_key_mark,
                     voices_part_all_notes[voice]);
}

std::optional<QString> LectureSolfa::get_note(const QString& token, const QString& voice,
                                              int index_note) const {
    return ::get_note(token, all_key_mark, voice_numbers.value(voice, 1), index_note);
}

void LectureSolfa::setMainScore() {
    if (Synthesizer* fs = synth())
        voice_mix(*fs, sfid, volumes_);
}

void LectureSolfa::build_events() {
    std::array<const VoiceNotes*, 4> voices{};
    for (int i = 0; i < 4; ++i)
        if (auto it = voices_part_all_notes.constFind(voice_names[i]);
            it != voices_part_all_notes.cend())
            voices[i] = &it.value();
    events = ::build_events(voices);
}

void LectureSolfa::start_playback_async() {
    build_events();
    if (events.empty() || tempo <= 0)
        return;
    beat = 60.0 / tempo;
    wait_time_progress = beat_ms_factor(time_signature);
    index_cellule_tab = parent_interface->Index_Cellule_Tab;
    step_progression_cellule_tab = parent_interface->get_step_progression();
    event_index = start_event_index(events, index_cellule_tab, step_progression_cellule_tab,
                                    beats_per_measure(time_signature));
    is_playing = true;
    timeline_ = PerformanceTimeline(events, event_index, beat, wait_time_progress);
    group_index_ = 0;
    start_us_ = clock_us();
    arm_next_step();
}

void LectureSolfa::arm_next_step() {
    if (group_index_ >= timeline_.groups().size())
        return;
    const qint64 due_us = timeline_.groups()[group_index_].due_ms * 1000;
    const qint64 wait_us = due_us - (clock_us() - start_us_);
    if (wait_us <= 0 && group_index_ == 0) {
        process_next_step();
        return;
    }
    // Timers count whole milliseconds: armed for the whole part, the timer
    // fires just before the group is due and on_step_timer waits out the rest.
    const qint64 wait_ms = wait_us <= 0 ? 0 : wait_us / 1000;
    step_timer_.start(static_cast<int>(wait_ms));
}

void LectureSolfa::on_step_timer() {
    if (group_index_ < timeline_.groups().size()) {
        const qint64 due_us = timeline_.groups()[group_index_].due_ms * 1000;
        const qint64 left_us = due_us - (clock_us() - start_us_);
        // Less than a millisecond remains at most; it is waited out on the real
        // clock (never the injectable one), so a group is neither early nor late
        // by a timer's rounding.
        if (left_us > 0 && left_us <= 1000) {
            QElapsedTimer spin;
            spin.start();
            while (spin.nsecsElapsed() / 1000 < left_us) {
            }
        }
    }
    process_next_step();
}

void LectureSolfa::process_next_step() {
    if (!is_playing)
        return;
    if (event_index >= static_cast<int>(events.size()))
        return;
    if (!synth()) {
        // The synthesizer is gone (the window is closing): drop the performance.
        is_playing = false;
        step_timer_.stop();
        return;
    }
    const Rational time = events[event_index].time;
    while (event_index < static_cast<int>(events.size()) && events[event_index].time == time)
        execute_event(events[event_index++]);
    ++group_index_;
    if (event_index < static_cast<int>(events.size()))
        arm_next_step();
    else
        stop_playback();
}

void LectureSolfa::execute_event(const PlaybackEvent& event) {
    Synthesizer* fs = synth();
    if (!fs)
        return;
    if (event.is_on()) {
        fs->noteon(event.channel, event.pitch, event.velocity);
        sounding_.insert({event.channel, event.pitch});
    } else {
        fs->noteoff(event.channel, event.pitch);
        if (auto it = sounding_.find({event.channel, event.pitch}); it != sounding_.end())
            sounding_.erase(it);
    }
    if (event.channel == 1)
        follow_cursor(event);
}

void LectureSolfa::follow_cursor(const PlaybackEvent& event) {
    const int n = beats_per_measure(time_signature);
    const int w = step_progression_cellule_tab;
    if (n <= 0 || w <= 0)
        return;
    const Rational measure = event.time / Rational(n, 1);
    if (!measure.is_whole())
        return;
    try {
        const std::int64_t column = measure.num() * w;
        tableContent->setFocus();
        if (column < 0 || column >= tableContent->columnCount() ||
            tableContent->rowCount() <= soprano_row)
            return;
        tableContent->setCurrentCell(soprano_row, static_cast<int>(column));
        const std::int64_t last = column + w - 1;
        if (last < tableContent->columnCount())
            if (QTableWidgetItem* item = tableContent->item(soprano_row, static_cast<int>(last)))
                tableContent->scrollToItem(item);
    } catch (const std::exception& e) {
        std::printf("cursor: %s\n", e.what());
    }
}

void LectureSolfa::stop_playback() {
    is_playing = false;
    step_timer_.stop();
    all_notes_off();
}

void LectureSolfa::all_notes_off() {
    sounding_.clear();
    if (Synthesizer* fs = synth())
        ::all_notes_off(*fs);
}

void LectureSolfa::cancel_and_release() {
    is_playing = false;
    step_timer_.stop();
    Synthesizer* fs = synth();
    for (const auto& [channel, pitch] : sounding_)
        if (fs)
            fs->noteoff(channel, pitch);
    sounding_.clear();
}
