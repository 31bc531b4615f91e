/*
 * Follows notes on their way to timed playback. make_playback_events turns four voices into one
 * ordered list of on and off events, start_event_index picks where to begin in it, and
 * PerformanceTimeline groups events of equal time and gives each group its due time in
 * milliseconds. Times are exact fractions of beats until that last step, where rounding happens.
 */
#include <gtest/gtest.h>

#include "playback/event_list.h"
#include "playback/performance_timeline.h"

namespace {
Rational r(std::int64_t n, std::int64_t d = 1) {
    return Rational(n, d);
}

// Writes each event as "time type channel pitch", so that a whole list compares in one go;
// velocity is left out and needs its own check.
QStringList lines(const std::vector<PlaybackEvent>& events) {
    QStringList out;
    for (const PlaybackEvent& e : events)
        out << QString("%1 %2 %3 %4").arg(e.time.to_string(), e.type).arg(e.channel).arg(e.pitch);
    return out;
}

// At time 1 the first C4 must be released before the second is struck, or the late off would
// silence the new note. Voice index 0 plays on channel 1.
TEST(BuildEvents, NoteOffGoesBeforeNoteOnAndVoicesKeepTheirOrder) {
    std::array<VoiceNotes, 4> voices;
    voices[0] = {{r(0), "C4", r(1)}, {r(1), "C4", r(1)}}; // the same pitch twice
    voices[1] = {{r(0), "", r(1)}, {r(1), "E4", r(1)}};
    voices[3] = {{r(0), "C3", r(2)}};
    EXPECT_EQ(lines(make_playback_events(voices)),
              (QStringList{"0 on 1 60", "0 on 4 48", "1 off 1 60", "1 on 1 60", "1 on 2 64",
                           "2 off 1 60", "2 off 2 64", "2 off 4 48"}));
    for (const PlaybackEvent& e : make_playback_events(voices))
        EXPECT_EQ(e.velocity, e.is_on() ? 100 : 0);
}

TEST(BuildEvents, EntriesOfNoLengthGiveNothing) {
    std::array<VoiceNotes, 4> voices;
    // D4 and E4 have no positive length and make no events. E4's -1/4 still moves time back, so F4
    // starts at 1/2 - 1/4 = 1/4 and overlaps C4.
    voices[0] = {{r(0), "C4", r(1, 2)},
                 {r(1, 2), "D4", r(0)},
                 {r(1, 2), "E4", r(-1, 4)},
                 {r(1, 4), "F4", r(3, 4)}};
    EXPECT_EQ(lines(make_playback_events(voices)),
              (QStringList{"0 on 1 60", "1/4 on 1 65", "1/2 off 1 60", "1 off 1 65"}));
}

TEST(StartEvent, IsTheFirstAtOrAfterTheStartMeasure) {
    std::array<VoiceNotes, 4> voices;
    // 2/4 (three columns a measure): notes on beats 0, 3 (held to 5) and 5.
    voices[0] = {{r(0), "C4", r(1)}, {r(1), "", r(2)}, {r(3), "D4", r(2)}, {r(5), "E4", r(1)}};
    const auto events = make_playback_events(voices);
    ASSERT_EQ(lines(events), (QStringList{"0 on 1 60", "1 off 1 60", "3 on 1 62", "5 off 1 62",
                                          "5 on 1 64", "6 off 1 64"}));
    // Any column of a measure leads to its start: columns 6 to 8 divided by 3 give measure index
    // 2, which at 2 beats each is time 4. The first event from there on is the off at time 5,
    // index 3.
    for (int column : {6, 7, 8}) // third measure: target time 4, the held D is not sounded
        EXPECT_EQ(start_event_index(events, column, 3, 2), 3) << column;
    EXPECT_EQ(start_event_index(events, 0, 3, 2), 0);
    // Column 9 opens measure index 3, time 6, where only the last off remains.
    EXPECT_EQ(start_event_index(events, 9, 3, 2), 5);
    // An empty measure after the last note: no event is that late, start at the top.
    EXPECT_EQ(start_event_index(events, 12, 3, 2), 0);
}

struct DelayCase {
    int tempo;
    const char* time_signature;
    Rational delta;
    qint64 ms;
};

class StepDelay : public ::testing::TestWithParam<DelayCase> {};

TEST_P(StepDelay, RoundsHalfToEven) {
    const DelayCase& c = GetParam();
    EXPECT_EQ(step_delay_ms(c.delta, 60.0 / c.tempo, beat_ms_factor(c.time_signature)), c.ms)
        << c.tempo << " " << c.time_signature << " " << c.delta.to_string().toStdString();
}

// The delay is the beats times 60 / tempo times the factor. One beat of 6/8 at 80 is 0.75 * 330 =
// 247.5, which goes to the even 248, while a quarter beat of 12/8 at 60 is 82.5 and goes to 82. A
// negative step gives 0, not a negative wait.
INSTANTIATE_TEST_SUITE_P(
    Table, StepDelay,
    ::testing::Values(DelayCase{60, "4/4", r(1), 1000}, DelayCase{60, "3/4", r(1, 2), 500},
                      DelayCase{60, "2/4", r(1, 4), 250}, DelayCase{60, "4/4", r(1, 3), 333},
                      DelayCase{80, "4/4", r(1), 750}, DelayCase{80, "4/4", r(1, 2), 375},
                      DelayCase{80, "4/4", r(1, 4), 188}, DelayCase{80, "4/4", r(1, 3), 250},
                      DelayCase{120, "4/4", r(1), 500}, DelayCase{120, "4/4", r(1, 2), 250},
                      DelayCase{120, "4/4", r(1, 4), 125}, DelayCase{120, "4/4", r(1, 3), 167},
                      DelayCase{60, "6/8", r(1), 330}, DelayCase{60, "9/8", r(1, 2), 165},
                      DelayCase{60, "12/8", r(1, 4), 82}, DelayCase{60, "6/8", r(1, 3), 110},
                      DelayCase{80, "6/8", r(1), 248}, DelayCase{80, "6/8", r(1, 2), 124},
                      DelayCase{80, "6/8", r(1, 4), 62}, DelayCase{80, "6/8", r(1, 3), 82},
                      // exact halves both ways: 62.5 -> 62, 187.5 -> 188, 2.5 -> 2
                      DelayCase{60, "4/4", r(1, 16), 62}, DelayCase{40, "4/4", r(1, 8), 188},
                      DelayCase{60, "4/4", r(1, 400), 2}, DelayCase{60, "4/4", r(-1), 0}));

std::vector<qint64> dues(const PerformanceTimeline& timeline) {
    std::vector<qint64> out;
    for (const auto& group : timeline.groups())
        out.push_back(group.due_ms);
    return out;
}

TEST(Timeline, EachGroupIsDueAtItsExactTimeRoundedOnce) {
    std::array<VoiceNotes, 4> voices;
    voices[0] = {{r(0), "C4", r(1, 3)},
                 {r(1, 3), "D4", r(1, 3)},
                 {r(2, 3), "E4", r(1, 3)},
                 {r(1), "F4", r(1, 4)}};
    const auto events = make_playback_events(voices);
    const PerformanceTimeline timeline(events, 0, PlaybackTempo{60, 1000});
    // 333.3, 666.7, 1000, 1250: the rounded step delays (333 each) would give 999.
    EXPECT_EQ(dues(timeline), (std::vector<qint64>{0, 333, 667, 1000, 1250}));
    ASSERT_EQ(timeline.groups().size(), 5u);
    // A group covers the events from first up to, but not including, end.
    EXPECT_EQ(timeline.groups()[1].first, 1);
    EXPECT_EQ(timeline.groups()[1].end, 3); // off C4 and on D4 together
    // The wait a chained timer would arm stays the rounded step.
    EXPECT_EQ(timeline.groups()[2].delay_ms, 333);
    EXPECT_EQ(timeline.groups()[4].delay_ms, 250);
}

TEST(Timeline, OpeningRestDelaysTheFirstGroupWhereverPlayStarts) {
    std::array<VoiceNotes, 4> voices;
    for (auto& voice : voices)
        voice = {{r(0), "", r(1)}};
    // Voice 1 replaces the lone rest set by the loop, so all four voices open with one beat of
    // silence.
    voices[0] = {{r(0), "", r(1)}, {r(1), "C4", r(4)}, {r(5), "D4", r(1)}};
    const auto events = make_playback_events(voices);
    EXPECT_EQ(dues(PerformanceTimeline(events, 0, PlaybackTempo{60, 1000})),
              (std::vector<qint64>{1000, 5000, 6000}));
    // From measure 2 of 4/4 (target time 4) the first group is at time 5.
    const int start = start_event_index(events, 7, 7, 4);
    EXPECT_EQ(start, 1);
    // Due times count from where play starts, not from the top of the score: the group at time 5
    // is due at 1000, and the one at time 6 a beat later.
    EXPECT_EQ(dues(PerformanceTimeline(events, start, PlaybackTempo{60, 1000})),
              (std::vector<qint64>{1000, 2000}));
    // 6/8 at tempo 60: a beat cell lasts 330 ms.
    EXPECT_EQ(dues(PerformanceTimeline(events, 0, PlaybackTempo{60, 330})),
              (std::vector<qint64>{330, 1650, 1980}));
}
} // namespace
