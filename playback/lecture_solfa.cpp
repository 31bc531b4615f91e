/*
 * Plays a prepared plan on a synthesizer, one group of simultaneous events at a time. Starting
 * arranges the events into a timeline and notes the clock; after that a single-shot timer and the
 * step method take turns, each step sending its group and arming the timer for the next. Due times
 * count from the noted start. Notes still sounding are tracked, so a performance can be broken off
 * by releasing just its own.
 */
#include "playback/lecture_solfa.h"

#include <cstdio>
#include <exception>

#include "playback/channel_plan.h"
#include "playback/performance_plan.h"
#include "playback/synthesizer.h"

LectureSolfa::LectureSolfa(Synthesizer* synth, int sfid, const QMap<QString, int>& volumes,
                           PerformancePlan plan)
    : sfid(sfid), synth_(synth), volumes_(volumes), plan_(std::move(plan)) {
    elapsed_.start();
    clock_us = [this] { return elapsed_.nsecsElapsed() / 1000; };
    step_timer_.setSingleShot(true);
    // The default coarse timers may fire up to 5 % late.
    step_timer_.setTimerType(Qt::PreciseTimer);
    connect(&step_timer_, &QTimer::timeout, this, &LectureSolfa::on_step_timer);
}

LectureSolfa::~LectureSolfa() = default;

// Asked again at each use, because the synthesizer can be deleted between two steps of a
// performance.
Synthesizer* LectureSolfa::synth() const {
    return synth_ && !synth_->is_deleted() ? synth_ : nullptr;
}

// A range whose last measure is not beyond its first is played as if no loop were set.
bool LectureSolfa::looping() const {
    return practice.loop && loop_measures && loop_measures->last > loop_measures->first;
}

void LectureSolfa::setMainScore() {
    Synthesizer* fs = synth();
    if (!fs)
        return;
    voice_mix(*fs, sfid, volumes_, practice.focus_voice);
    if (practice.count_in)
        click_mix(*fs, sfid);
}

void LectureSolfa::start_playback_async() {
    if (plan_.events.empty() || plan_.tempo <= 0)
        return;
    const PlaybackTempo pace{plan_.tempo, plan_.factor, practice.tempo_percent};
    beat = pace.beat_seconds();
    PerformanceArrangement arrangement =
        arrange_performance(plan_.events, plan_.start_index, plan_.measure_beats, pace,
                            practice.count_in, looping() ? loop_measures : std::nullopt,
                            singing && singing_sfid >= 0 ? &*singing : nullptr);
    // Leaves before the events, timeline and position are replaced; only `beat` has changed by
    // then.
    if (arrangement.timeline.groups().empty())
        return;
    // The groups are index ranges into these events, so the list and the timeline have to be
    // replaced together.
    events = std::move(arrangement.events);
    timeline_ = std::move(arrangement.timeline);
    event_index = timeline_.groups().front().first;
    is_playing = true;
    group_index_ = 0;
    turn_ = 0;
    // Read after the arranging, so the time that took does not make the first groups late.
    start_us_ = clock_us();
    arm_next_step();
}

void LectureSolfa::arm_next_step() {
    if (group_index_ >= timeline_.groups().size())
        return;
    const qint64 due_us = timeline_.due_ms(group_index_, turn_) * 1000;
    // Measured from the start and not from the previous step, so one late step shortens the next
    // wait instead of delaying the rest. At 120.4 ms, a group due at 500 ms is 379.6 ms away: the
    // timer gets 379 and the spin takes the rest.
    const qint64 wait_us = due_us - (clock_us() - start_us_);
    // Only the opening group is played within the call. A later group that is overdue goes through
    // a timer of 0 ms, which lets the event loop run and keeps the steps from calling each other
    // ever deeper.
    if (wait_us <= 0 && group_index_ == 0 && turn_ == 0) {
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
        const qint64 due_us = timeline_.due_ms(group_index_, turn_) * 1000;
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
    if (!is_playing || group_index_ >= timeline_.groups().size())
        return;
    if (!synth()) {
        // The synthesizer is gone (the window is closing): drop the performance.
        is_playing = false;
        step_timer_.stop();
        return;
    }
    const PerformanceTimeline::Group& group = timeline_.groups()[group_index_];
    for (event_index = group.first; event_index < group.end;)
        execute_event(events[event_index++]);
    // In a repeating timeline of 5 groups with repeat_first 2, group 4 is followed by group 2 with
    // `turn_` one higher; due_ms() takes the turn to place that pass later.
    if (++group_index_ >= timeline_.groups().size() && timeline_.repeats()) {
        group_index_ = timeline_.repeat_first();
        ++turn_;
    }
    if (group_index_ < timeline_.groups().size())
        arm_next_step();
    else
        stop_playback();
}

void LectureSolfa::execute_event(const PlaybackEvent& event) {
    Synthesizer* fs = synth();
    if (!fs)
        return;
    send_event(event, *fs, singing_sfid);
    if (event.is_on()) {
        sounding_.insert({event.channel, event.pitch});
    } else {
        // The same pitch may be noted twice on a channel. Erasing by iterator removes one entry
        // per note-off, where erasing by value would remove them all.
        if (auto it = sounding_.find({event.channel, event.pitch}); it != sounding_.end())
            sounding_.erase(it);
    }
    if (event.channel == 1)
        follow_cursor(event);
}

// Acts on note-ons and note-offs alike, but only on a measure's first beat: with 4 beats, musical
// time 8 gives measure 2, while 9 gives 9/4 and is passed over.
void LectureSolfa::follow_cursor(const PlaybackEvent& event) {
    const int n = plan_.measure_beats;
    if (n <= 0 || !move_cursor)
        return;
    const Rational measure = event.musical_time() / Rational(n);
    // The upper bound guards the narrowing to int below.
    if (!measure.is_whole() || measure.num() < 0 || measure.num() > INT_MAX)
        return;
    // A cursor that fails is reported and the music goes on; the exception must not reach Qt's
    // event loop.
    try {
        move_cursor(static_cast<int>(measure.num()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cursor: %s\n", e.what());
    }
}

// Releases notes on channels 0 to 15, including any this performance did not start, unlike
// cancel_and_release().
void LectureSolfa::stop_playback() {
    is_playing = false;
    step_timer_.stop();
    all_notes_off();
}

void LectureSolfa::all_notes_off() {
    sounding_.clear();
    if (Synthesizer* fs = synth())
        release_all_notes(*fs);
}

void LectureSolfa::cancel_and_release() {
    is_playing = false;
    step_timer_.stop();
    Synthesizer* fs = synth();
    // Sends one note-off per recorded note, so notes held by others, such as a piano key, go on
    // sounding. Without a synthesizer the record is just cleared.
    for (const auto& [channel, pitch] : sounding_)
        if (fs)
            fs->noteoff(channel, pitch);
    sounding_.clear();
}
