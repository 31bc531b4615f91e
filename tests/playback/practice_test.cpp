/*
 * Checks how a score becomes timed playback events and how practice settings change them. Most
 * tests lay out beat texts with score_grid, turn them into a plan with read_performance, and pass
 * its events to arrange_performance with a tempo, an optional count-in and an optional loop. The
 * resulting timeline holds groups of events that share one due time in milliseconds, and those
 * times are compared with exact fractions of a beat. The remaining tests cover the channel mix per
 * focused voice and the naming and choice of rehearsal tracks.
 */
#include <gtest/gtest.h>

#include "playback/channel_plan.h"
#include "playback/performance_arrangement.h"
#include "playback/performance_plan.h"
#include "playback/recording_synthesizer.h"
#include "playback/rehearsal_tracks.h"
#include "score_grid.h"

namespace {

// Due times in the first turn, turn 0. Groups without a loop have no other turn that matters here.
std::vector<qint64> dues(const PerformanceTimeline& timeline) {
    std::vector<qint64> out;
    for (std::size_t g = 0; g < timeline.groups().size(); ++g)
        out.push_back(timeline.due_ms(g, 0));
    return out;
}

// 50 measures of 4/4, every beat a triplet: 200 beats.
SongReading triplets(const char* tempo) {
    QStringList soprano;
    for (int beat = 0; beat < 200; ++beat)
        soprano << "d.r.m";
    return read_performance(score_grid(4, 50, {soprano, {}, {}, {}}), "C", tempo, "4/4", 0);
}

// last_ms is 200 beats of 60000 / tempo ms, divided by percent / 100. At 90 a beat is 666.67 ms,
// which gives 133333.33 and rounds to 133333.
struct ExactCase {
    const char* tempo;
    int percent;
    qint64 last_ms; // the release of the 200th beat
};

class ExactTempo : public ::testing::TestWithParam<ExactCase> {};

// Summing rounded steps made these 100,200 ms (tempo 120) and 133,200 ms (90).
TEST_P(ExactTempo, TwoHundredBeatsOfTripletsLastTheirExactLength) {
    const ExactCase& c = GetParam();
    const SongReading reading = triplets(c.tempo);
    ASSERT_TRUE(reading.playable());
    const PerformancePlan& plan = reading.plan();
    const PerformanceArrangement arrangement =
        arrange_performance(plan.events, 0, 4, {plan.tempo, plan.factor, c.percent}, false, {});
    // 600 triplet notes start 600 groups, and the release of the last note adds one more. A
    // release in between shares the group of the next note's start, so group g lies exactly g / 3
    // beats from the beginning.
    ASSERT_EQ(arrangement.timeline.groups().size(), 601u);
    EXPECT_EQ(arrangement.timeline.groups().back().due_ms, c.last_ms);
    // Every group within half a millisecond of its exact time.
    const Rational beat_ms = PlaybackTempo{plan.tempo, plan.factor, c.percent}.beat_ms();
    for (std::size_t g = 0; g < arrangement.timeline.groups().size(); ++g) {
        // Rational keeps the reference free of rounding. At tempo 120, group 2 is due at 1000/3
        // ms, and the rounded 333 is off by -1/3.
        const Rational exact = Rational(std::int64_t(g), 3) * beat_ms;
        const Rational error = Rational(arrangement.timeline.groups()[g].due_ms) - exact;
        // ASSERT stops at the first bad group, as a drift would otherwise report hundreds of them.
        ASSERT_LE(error, Rational(1, 2)) << g;
        ASSERT_GE(error, Rational(-1, 2)) << g;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ExactTempo,
                         ::testing::Values(ExactCase{"120", 100, 100000},
                                           ExactCase{"90", 100, 133333},
                                           ExactCase{"120", 85, 117647}, // 100,000 / 0.85
                                           ExactCase{"120", 50, 200000},
                                           ExactCase{"60", 200, 100000}));

// A plain TEST can share the name, because the parameterized cases are registered under
// Table/ExactTempo.
TEST(ExactTempo, EventsReportsTheExactDueTimeBesideTheStepDelay) {
    const PerformancePlan plan = triplets("120").plan();
    const QStringList lines = event_report(plan, "4/4");
    // A triplet step is 166.67 ms, so the delay reads 167 on both lines. Adding the delays up
    // would make the second step due at 334, while the exact 333.33 rounds to 333.
    EXPECT_TRUE(lines[2].endsWith(R"("delay_ms": 167, "due_ms": 167})")) << lines[2].toStdString();
    EXPECT_TRUE(lines[4].endsWith(R"("delay_ms": 167, "due_ms": 333})")) << lines[4].toStdString();
    EXPECT_TRUE(lines.last().endsWith(R"("delay_ms": 167, "due_ms": 100000})"));
}

// 2.5 goes down to 2 and 3.5 goes up to 4, so exact halves don't push results in one direction.
// Other values go to the nearest integer, the same way on both sides of zero.
TEST(RoundHalfEven, ExactHalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(round_half_even(Rational(5, 2)), 2);
    EXPECT_EQ(round_half_even(Rational(7, 2)), 4);
    EXPECT_EQ(round_half_even(Rational(-5, 2)), -2);
    EXPECT_EQ(round_half_even(Rational(1000, 3)), 333);
    EXPECT_EQ(round_half_even(Rational(2000, 3)), 667);
    EXPECT_EQ(round_half_even(Rational(-2000, 3)), -667);
}

struct PracticeTempoCase {
    int percent;
    std::vector<qint64> dues;
};

class PracticeTempo : public ::testing::TestWithParam<PracticeTempoCase> {};

// The rest makes no group of its own, so the first due time is that of d, one beat in. At 50
// percent a beat lasts 2000 ms and the half beats of r and m fall at 4000 and 5000.
TEST_P(PracticeTempo, ScalesEveryDueTimeExactly) {
    // 3/4 at 60: an opening rest, then three notes.
    const PerformancePlan plan =
        read_performance(score_grid(3, 1, {QStringList{"", "d", "r.m"}, {}, {}, {}}), "C", "60",
                         "3/4", 0)
            .plan();
    const PracticeTempoCase& c = GetParam();
    const PerformanceArrangement a =
        arrange_performance(plan.events, 0, 3, {60, 1000, c.percent}, false, {});
    // At 85 percent the second time is 1176 + 1176 = 2352, although two beats from zero are
    // 2352.94 and would round to 2353. Times after the opening rest are counted from the rounded
    // start of the first note.
    EXPECT_EQ(dues(a.timeline), c.dues);
}

INSTANTIATE_TEST_SUITE_P(Table, PracticeTempo,
                         ::testing::Values(PracticeTempoCase{100, {1000, 2000, 2500, 3000}},
                                           PracticeTempoCase{50, {2000, 4000, 5000, 6000}},
                                           PracticeTempoCase{200, {500, 1000, 1250, 1500}},
                                           PracticeTempoCase{25, {4000, 8000, 10000, 12000}},
                                           // the opening 1176.47 rounded, then 1176.47, 1764.71 and
                                           // 2352.94 from the start event, each rounded once
                                           PracticeTempoCase{85, {1176, 2352, 2941, 3529}}));

// A beat lasts 1000 ms in the quarter-note signatures and 330 ms in the eighth-note ones, so 6/8
// gives 6 x 330 = 1980.
struct CountInCase {
    const char* time_signature;
    qint64 measure_ms; // at tempo 60
};

class CountIn : public ::testing::TestWithParam<CountInCase> {};

TEST_P(CountIn, OneMeasureOfClicksRightBeforeTheFirstNote) {
    const CountInCase& c = GetParam();
    // Serves as the width of the grid and as the number of clicks expected, so both follow the
    // signature under test.
    const int n = beats_per_measure(c.time_signature);
    const PerformancePlan plan =
        read_performance(score_grid(n, 2, {QStringList{"d", "r"}, {}, {}, {}}), "C", "60",
                         c.time_signature, 0)
            .plan();
    const PerformanceArrangement a =
        arrange_performance(plan.events, 0, n, {60, plan.factor, 100}, true, {});
    std::vector<qint64> click_ons;
    // -1 marks that no note was found yet, as 0 is a possible due time. The test for a negative
    // value below keeps the first note and ignores later ones.
    qint64 first_note = -1;
    for (const auto& group : a.timeline.groups())
        for (int i = group.first; i < group.end; ++i) {
            const PlaybackEvent& e = a.events[i];
            if (e.is_on() && e.channel == click_channel)
                click_ons.push_back(group.due_ms);
            // Channel 1 carries the soprano, the one voice that has notes in this grid.
            if (e.is_on() && e.channel == 1 && first_note < 0)
                first_note = group.due_ms;
        }
    ASSERT_EQ(click_ons.size(), std::size_t(n));
    EXPECT_EQ(click_ons.front(), 0);
    EXPECT_EQ(first_note, c.measure_ms);
    // The last click starts one beat before the first note: in 6/8 at 1980 x 5 / 6 = 1650 ms.
    EXPECT_EQ(click_ons.back(), c.measure_ms * (n - 1) / n);
    // Beat 1 accented: higher and louder than the others.
    EXPECT_EQ(a.events[0].pitch, click_accent_pitch);
    EXPECT_EQ(a.events[0].velocity, click_accent_velocity);
    if (n > 1) {
        // Clicks come as on and off in turn, so index 0 is the first click's start and index 2 the
        // second one's. With a single beat, index 2 would not be a click.
        EXPECT_LT(a.events[2].velocity, click_accent_velocity);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CountIn,
                         ::testing::Values(CountInCase{"2/4", 2000}, CountInCase{"3/4", 3000},
                                           CountInCase{"4/4", 4000}, CountInCase{"6/8", 1980},
                                           CountInCase{"9/8", 2970}, CountInCase{"12/8", 3960}));

// The count-in takes two beats, 2000 ms, and the silent first beat of the measure follows it in
// full. Without that beat m would come at 2000, on the wrong beat of the measure. The groups at
// 125 and 1125 are the ends of the clicks.
TEST(CountIn, StartedInALaterMeasureCountsIntoThatMeasure) {
    // 2/4: the second measure opens with a rest, its note on beat 3.
    const PerformancePlan plan =
        read_performance(score_grid(2, 3, {QStringList{"d", "", "", "m", "f"}, {}, {}, {}}), "C",
                         "60", "2/4", 3)
            .plan();
    // The rest yields no event, so the start event is the m at beat 3, not something at beat 2.
    ASSERT_EQ(plan.events[plan.start_index].time, Rational(3));
    const PerformanceArrangement a =
        arrange_performance(plan.events, plan.start_index, 2, {60, 1000, 100}, true, {});
    // Clicks at 0 and 1000, the measure's rest beat, then m at 3000.
    EXPECT_EQ(dues(a.timeline), (std::vector<qint64>{0, 125, 1000, 1125, 3000, 4000, 5000}));
}

// Writes an event as its time in beats, its type and its pitch, so that a failing comparison can
// be read.
QStringList lines(const std::vector<PlaybackEvent>& events) {
    QStringList out;
    for (const PlaybackEvent& e : events)
        out << QString("%1 %2 %3").arg(e.time.to_string(), e.type).arg(e.pitch);
    return out;
}

// Bounds are in beats, and a note starting on the end bound belongs to the next passage: measure 1
// keeps the release of d at beat 2 but not the r that starts there. The release of one note comes
// before the start of the next at the same time. A note held past the end is released at the end,
// as m is at beat 4 rather than 5.
TEST(Loop, PassageKeepsTheNotesBegunInsideAndCutsThemAtTheEnd) {
    // 2/4, measures 1 to 3: d (beat 0-2 held), r, m held over into measure 3, s.
    const PerformancePlan plan =
        read_performance(score_grid(2, 3, {QStringList{"d", "-", "r", "m", "-", "s"}, {}, {}, {}}),
                         "C", "60", "2/4", 0)
            .plan();
    // Measure 1 alone: d whole, nothing else.
    EXPECT_EQ(lines(passage_events(plan.events, Rational(0), Rational(2))),
              (QStringList{"0 on 60", "2 off 60"}));
    // Measure 2 alone: r, then m cut at the end of the measure.
    EXPECT_EQ(lines(passage_events(plan.events, Rational(2), Rational(4))),
              (QStringList{"2 on 62", "3 off 62", "3 on 64", "4 off 64"}));
    // Measures 2 and 3, reaching the last one: m keeps its length.
    EXPECT_EQ(lines(passage_events(plan.events, Rational(2), Rational(6))),
              (QStringList{"2 on 62", "3 off 62", "3 on 64", "5 off 64", "5 on 67", "6 off 67"}));
    // Measure 3: the m begun before it is left out, its release too.
    EXPECT_EQ(lines(passage_events(plan.events, Rational(4), Rational(6))),
              (QStringList{"5 on 67", "6 off 67"}));
}

// Rounding the beat to 667 ms before adding would make a turn 4002 ms and leave turn 20 late by 40
// ms.
TEST(Loop, EachTurnIsDueWhenThePreviousEndsWithoutDrift) {
    // 3/4 at 90 with triplets: a beat is 666.67 ms, a two-measure turn 4000 ms.
    const PerformancePlan plan =
        read_performance(
            score_grid(3, 3, {QStringList{"d.r.m", "f", "s", "l", "t", "d'", "r'"}, {}, {}, {}}),
            "C", "90", "3/4", 0)
            .plan();
    for (bool count_in : {false, true}) {
        // MeasureRange counts from 0 and includes both ends, so {0, 1} is beats 0 to 5, and r' at
        // beat 6 stays out.
        const PerformanceArrangement a =
            arrange_performance(plan.events, 0, 3, {90, 1000, 100}, count_in, MeasureRange{0, 1});
        const PerformanceTimeline& t = a.timeline;
        ASSERT_TRUE(t.repeats());
        // The count-in is three beats of 666.67 ms, played once: the repeated part begins after
        // it.
        const qint64 lead = count_in ? 2000 : 0;
        EXPECT_EQ(t.groups()[t.repeat_first()].due_ms, lead);
        EXPECT_EQ(a.events[t.groups()[t.repeat_first()].first].pitch, 60);
        // Groups before repeat_first() are left out, since the count-in clicks have no later
        // turns.
        for (std::size_t g = t.repeat_first(); g < t.groups().size(); ++g)
            for (std::int64_t turn : {1, 7, 20})
                EXPECT_EQ(t.due_ms(g, turn) - t.due_ms(g, 0), turn * 4000) << g << " " << turn;
        // The second triplet note, 222.22 ms in: rounded alike in every turn.
        EXPECT_EQ(t.due_ms(t.repeat_first() + 1, 20), lead + 80000 + 222);
        // The last group of a turn is the release at its end, due with the next turn's first.
        EXPECT_EQ(t.groups().back().due_ms, t.due_ms(t.repeat_first(), 1));
    }
}

// The notes end in measure 1 and the loop covers measures 2 and 3. With nothing to count into, the
// requested count-in is dropped as well.
TEST(Loop, PassageWithoutNotesPlaysNothing) {
    const PerformancePlan plan =
        read_performance(score_grid(2, 3, {QStringList{"d", "r"}, {}, {}, {}}), "C", "60", "2/4", 0)
            .plan();
    const PerformanceArrangement a =
        arrange_performance(plan.events, 0, 2, {60, 1000, 100}, true, MeasureRange{1, 2});
    EXPECT_TRUE(a.timeline.groups().empty());
}

struct MixCase {
    const char* name;
    int focus;
    VoiceVolumes volumes;
    QStringList expected; // "channel volume pan" for channels 1 to 4
};

class FocusMix : public ::testing::TestWithParam<MixCase> {};

// The focused voice keeps its volume and moves to pan 64. The others keep their pan and get half
// their volume, with 127 becoming 64. A muted voice stays at 0, focused or not.
TEST_P(FocusMix, FocusedVoiceCentredAtItsVolumeOthersQuieterAside) {
    const MixCase& c = GetParam();
    RecordingSynthesizer synth;
    voice_mix(synth, 3, c.volumes, c.focus);
    QStringList got;
    // voice_mix makes three calls per channel, in the order program, volume, pan, and voice i
    // plays on channel i + 1. Field 3 of a control call, counted from 0, is its value.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(synth.calls[3 * i], QString("program_select %1 3 0 0").arg(i + 1));
        got << QString("%1 %2 %3")
                   .arg(i + 1)
                   .arg(synth.calls[3 * i + 1].section(' ', 3))
                   .arg(synth.calls[3 * i + 2].section(' ', 3));
    }
    EXPECT_EQ(got, c.expected) << c.name;
}

const VoiceVolumes full = {
    {Voice::soprano, 100}, {Voice::alto, 100}, {Voice::tenor, 100}, {Voice::bass, 100}};
const VoiceVolumes alto_muted = {
    {Voice::soprano, 100}, {Voice::alto, 0}, {Voice::tenor, 80}, {Voice::bass, 127}};

INSTANTIATE_TEST_SUITE_P(
    Table, FocusMix,
    ::testing::Values(
        MixCase{"all voices", -1, full, {"1 100 44", "2 100 84", "3 100 30", "4 100 98"}},
        MixCase{"soprano", 0, full, {"1 100 64", "2 50 84", "3 50 30", "4 50 98"}},
        MixCase{"bass", 3, full, {"1 50 44", "2 50 84", "3 50 30", "4 100 64"}},
        MixCase{"all, alto muted", -1, alto_muted, {"1 100 44", "2 0 84", "3 80 30", "4 127 98"}},
        MixCase{"tenor, alto muted", 2, alto_muted, {"1 50 44", "2 0 84", "3 80 64", "4 64 98"}},
        MixCase{
            "alto muted and focused", 1, alto_muted, {"1 50 44", "2 0 64", "3 40 30", "4 64 98"}}));

struct NameCase {
    QString title;
    QString file_title;
};

class TrackNames : public ::testing::TestWithParam<NameCase> {};

// Spaces at the ends go first and an empty remainder becomes "Chant", so a title of blanks gets
// the fallback too. Characters that file systems refuse turn into one underscore apiece, as does a
// tab inside the title, while accents stay.
TEST_P(TrackNames, TitleBecomesAFileName) {
    EXPECT_EQ(track_file_title(GetParam().title), GetParam().file_title);
}

INSTANTIATE_TEST_SUITE_P(Table, TrackNames,
                         ::testing::Values(NameCase{"Hira", "Hira"},
                                           NameCase{"  Fêtes de Noël ", "Fêtes de Noël"},
                                           NameCase{"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
                                           NameCase{"Tab\there", "Tab_here"}, NameCase{"", "Chant"},
                                           NameCase{"   ", "Chant"}, NameCase{"///", "___"},
                                           NameCase{"Ô Masina", "Ô Masina"}));

// The title passes through the same fallback here, and the extension comes from the format.
TEST(TrackNames, LabelsAndExtensions) {
    EXPECT_EQ(track_file_name("Hira", {2, "Ténor"}, AudioFormat::mp3), "Hira - Ténor.mp3");
    EXPECT_EQ(track_file_name("", {-1, "Tutti"}, AudioFormat::ogg), "Chant - Tutti.ogg");
}

// An empty list of keys asks for the full set. The order is fixed by the voices with the tutti
// last, not by the request, and asking for the silent alto yields nothing.
TEST(RehearsalTracks, AVoiceWithoutNotesGetsNoTrack) {
    const PerformancePlan plan =
        read_performance(score_grid(2, 1, {QStringList{"d"}, {}, QStringList{"m"}, {}}), "C", "60",
                         "2/4", 0)
            .plan();
    auto labels = [&](const QStringList& keys) {
        QStringList out;
        for (const RehearsalTrack& t : rehearsal_tracks(plan, keys))
            out << QString("%1 %2").arg(t.label).arg(t.focus_voice);
        return out;
    };
    EXPECT_EQ(labels({}), (QStringList{"Soprano 0", "Ténor 2", "Tutti -1"}));
    EXPECT_EQ(labels({"tutti", "alto", "tenor"}), (QStringList{"Ténor 2", "Tutti -1"}));
    // With no notes in any voice even the tutti is left out.
    const PerformancePlan empty =
        read_performance(score_grid(2, 1, {QStringList{}, {}, {}, {}}), "C", "60", "2/4", 0).plan();
    EXPECT_TRUE(rehearsal_tracks(empty, {}).empty());
}

} // namespace
