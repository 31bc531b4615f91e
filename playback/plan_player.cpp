/*
 * Plays a plan against a clock. start() arranges the events into timed groups and notes the
 * clock's reading; from then on arm_next_step, on_step_timer and play_next_group hand over to one
 * another until the groups run out or the performance is stopped. group_index_ and turn_ say which
 * group comes next, and sounding_ holds the notes begun but not yet ended. start() does not set up
 * the channels: set_up_channels is a separate call.
 */
#include "playback/plan_player.h"

#include <cstdio>
#include <exception>

#include "playback/channel_plan.h"
#include "playback/performance_plan.h"
#include "playback/synthesizer.h"

PlanPlayer::PlanPlayer(PlayRequest request) : request_(std::move(request)) {
    elapsed_.start();
    // The zero of this clock does not matter, because start() keeps a reading of its own and only
    // differences are used.
    if (!request_.clock_us)
        request_.clock_us = [this] { return elapsed_.nsecsElapsed() / 1000; };
    step_timer_.setSingleShot(true);
    // The default coarse timers may fire up to 5 % late.
    step_timer_.setTimerType(Qt::PreciseTimer);
    connect(&step_timer_, &QTimer::timeout, this, &PlanPlayer::on_step_timer);
}

PlanPlayer::~PlanPlayer() = default;

Synthesizer* PlanPlayer::synth() const {
    Synthesizer* synth = request_.synth;
    // Asked again at each use, since the synthesizer can be torn down between two timer steps.
    return synth && !synth->is_deleted() ? synth : nullptr;
}

bool PlanPlayer::looping() const {
    const std::optional<MeasureRange>& loop = request_.loop;
    // A range of one measure, such as 3 to 3, does not loop: the performance then plays through
    // once.
    return request_.practice.loop && loop && loop->last > loop->first;
}

void PlanPlayer::set_up_channels() {
    Synthesizer* synthesizer = synth();
    if (!synthesizer)
        return;
    voice_mix(*synthesizer, request_.bank_id, request_.volumes, request_.practice.focus_voice);
    if (request_.practice.count_in)
        click_mix(*synthesizer, request_.bank_id);
}

void PlanPlayer::start() {
    const PerformancePlan& plan = request_.plan;
    const PracticeOptions& practice = request_.practice;
    if (plan.events.empty() || plan.tempo <= 0)
        return;
    const PlaybackTempo pace{plan.tempo, plan.factor, practice.tempo_percent};
    beat_seconds_ = pace.beat_seconds();
    const std::optional<SungVoices>& singing = request_.singing;
    // Without a loaded singing bank the voices play their notes, even when singing was asked for.
    const SungVoices* sung = singing && request_.singing_bank_id >= 0 ? &*singing : nullptr;
    PerformanceArrangement arrangement;
    if (!practice.count_in && !looping() && !sung) {
        // The score as it stands: its events move over rather than being
        // copied, a long song's first note coming sooner for it.
        arrangement.timeline = PerformanceTimeline(plan.events, plan.start_index, pace);
        // The timeline must be built first: plan refers to request_.plan, whose events are gone
        // after this move.
        arrangement.events = std::move(request_.plan.events);
    } else {
        arrangement =
            arrange_performance(plan.events, plan.start_index, plan.measure_beats, pace,
                                practice.count_in, looping() ? request_.loop : std::nullopt, sung);
    }
    if (arrangement.timeline.groups().empty())
        return;
    events_ = std::move(arrangement.events);
    timeline_ = std::move(arrangement.timeline);
    event_index_ = timeline_.groups().front().first;
    is_playing_ = true;
    group_index_ = 0;
    turn_ = 0;
    // Read after the arranging, so the time that took does not count against the first group.
    start_us_ = request_.clock_us();
    arm_next_step();
}

void PlanPlayer::arm_next_step() {
    if (group_index_ >= timeline_.groups().size())
        return;
    const qint64 due_us = timeline_.due_ms(group_index_, turn_) * 1000;
    // With a group due at 1500 ms and the clock 1000.4 ms past the start, wait_us is 499600: the
    // timer gets 499 ms and on_step_timer waits out the last 600 microseconds.
    const qint64 wait_us = due_us - (request_.clock_us() - start_us_);
    // Only the very first group may play directly. Later ones go through the timer even when
    // overdue, so a run of late groups returns to the event loop between steps instead of nesting
    // calls.
    if (wait_us <= 0 && group_index_ == 0 && turn_ == 0) {
        play_next_group();
        return;
    }
    // Timers count whole milliseconds: armed for the whole part, the timer
    // fires just before the group is due and on_step_timer waits out the rest.
    const qint64 wait_ms = wait_us <= 0 ? 0 : wait_us / 1000;
    step_timer_.start(static_cast<int>(wait_ms));
}

void PlanPlayer::on_step_timer() {
    if (group_index_ < timeline_.groups().size()) {
        const qint64 due_us = timeline_.due_ms(group_index_, turn_) * 1000;
        const qint64 left_us = due_us - (request_.clock_us() - start_us_);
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
    play_next_group();
}

void PlanPlayer::play_next_group() {
    if (!is_playing_ || group_index_ >= timeline_.groups().size())
        return;
    if (!synth()) {
        // The synthesizer is gone (the window is closing): drop the performance.
        is_playing_ = false;
        step_timer_.stop();
        return;
    }
    const PerformanceTimeline::Group& group = timeline_.groups()[group_index_];
    // The index moves on before the event is sent, so event_index() already names the following
    // event while play_event runs.
    for (event_index_ = group.first; event_index_ < group.end;)
        play_event(events_[event_index_++]);
    // The increment happens whether or not the schedule repeats. With 10 groups and repeat_first
    // 2, finishing group 9 makes the index 10, which wraps to 2 and begins the next turn.
    if (++group_index_ >= timeline_.groups().size() && timeline_.repeats()) {
        group_index_ = timeline_.repeat_first();
        ++turn_;
    }
    if (group_index_ < timeline_.groups().size())
        arm_next_step();
    else
        stop();
}

void PlanPlayer::play_event(const PlaybackEvent& event) {
    Synthesizer* synthesizer = synth();
    if (!synthesizer)
        return;
    send_event(event, *synthesizer, request_.singing_bank_id);
    if (event.is_on()) {
        sounding_.insert({event.channel, event.pitch});
    } else {
        // Erasing by iterator removes one entry. Erasing by value would forget every note held on
        // that channel and pitch when only one of them ended.
        if (auto it = sounding_.find({event.channel, event.pitch}); it != sounding_.end())
            sounding_.erase(it);
    }
    if (event.channel == 1)
        follow_cursor(event);
}

void PlanPlayer::follow_cursor(const PlaybackEvent& event) {
    const int n = request_.plan.measure_beats;
    if (n <= 0 || !request_.on_measure)
        return;
    // With 4 beats to the measure, time 8 gives exactly 2 and is reported as measure 2, while time
    // 9 gives 9/4 and is passed over. The range check keeps the cast to int exact.
    const Rational measure = event.musical_time() / Rational(n);
    if (!measure.is_whole() || measure.num() < 0 || measure.num() > INT_MAX)
        return;
    // Caught before it can leave play_next_group, which still has to arm the timer for the next
    // group.
    try {
        request_.on_measure(static_cast<int>(measure.num()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cursor: %s\n", e.what());
    }
}

void PlanPlayer::stop() {
    is_playing_ = false;
    step_timer_.stop();
    all_notes_off();
}

void PlanPlayer::all_notes_off() {
    sounding_.clear();
    if (Synthesizer* synthesizer = synth())
        release_all_notes(*synthesizer);
}

void PlanPlayer::cancel_and_release() {
    is_playing_ = false;
    step_timer_.stop();
    Synthesizer* synthesizer = synth();
    // Unlike stop(), this names each held note instead of calling release_all_notes. The list is
    // cleared even when no synthesizer is left to receive the note-offs.
    for (const auto& [channel, pitch] : sounding_)
        if (synthesizer)
            synthesizer->noteoff(channel, pitch);
    sounding_.clear();
}
