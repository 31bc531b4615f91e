/*
 * Checks that a score survives import: two hand-written hymns are turned into MusicXML, imported
 * as songs and read back as a performance plan. The plan's events must equal events computed
 * straight from the score's notes, a route that bypasses the importer. The tempo is compared
 * separately, in milliseconds, since the events alone don't cover it. An import remark also counts
 * as a failure.
 */
#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "documents/exchange/musicxml_import.h"
#include "notation/keys.h"
#include "playback/event_list.h"
#include "playback/performance_plan.h"
#include "support/score_builder.h"

namespace {
// Note lengths in divisions of a quarter note (12).
constexpr int w = 48, h = 24, dq = 18, q = 12, e = 6, s = 3, t = 4;
// Pitch of a rest, kept below zero so that it can't clash with a MIDI number.
constexpr int r = -1;

// A hymn as notation programs write one: a pickup, dotted notes, eighths,
// sixteenths, a triplet, rests, ties over bar lines, a chromatic note and a
// key change.
struct Hymn {
    ScoreOutline outline;
    // One list per voice, highest voice first; lengths count in the outline's divisions, and a
    // list may be empty.
    std::vector<std::vector<ScoreNote>> voices;
};

// With 48 divisions to a measure after a pickup of 12, bar lines fall at 12, 60, 108, 156, 204.
// The third voice's 54 runs from 156 to 216, so it must be tied over 204.
Hymn four_four_hymn() {
    Hymn hymn;
    hymn.outline.fifths = 1;
    hymn.outline.pickup = q;
    hymn.outline.key_changes = {{3, 2}};
    hymn.outline.tempo = 72;
    hymn.voices = {{{62, q, "Ry"}, {67, q, "Tom-"}, {67, q, "po"}, {69, q},    {71, q},
                    {71, dq},      {69, e},         {67, q},       {71, q},    {74, q},
                    {72, e},       {71, e},         {69, t},       {71, t},    {69, t},
                    {67, q},       {69, dq + q},    {66, e},       {62, s},    {64, s},
                    {66, s},       {67, s},         {69, q},       {74, h + q}},
                   {{62, q},
                    {62, q},
                    {62, q},
                    {66, q},
                    {67, q},
                    {67, dq},
                    {66, e},
                    {62, q},
                    {67, q},
                    {66, h},
                    {64, q},
                    {62, q},
                    {62, h},
                    {61, q},
                    {62, q},
                    {r, q},
                    {62, w}},
                   {{59, q},
                    {59, h},
                    {62, h},
                    {62, w},
                    {57, q},
                    {58, q},
                    {55, q},
                    {54, q},
                    {54, w + q},
                    {57, w}},
                   {{43, q},
                    {43, q},
                    {r, q},
                    {50, q},
                    {43, q},
                    {43, dq},
                    {50, e},
                    {43, h},
                    {50, q},
                    {45, q},
                    {47, q},
                    {48, e},
                    {47, e},
                    {50, h},
                    {45, h},
                    {50, w + q}}};
    return hymn;
}

Hymn six_eight_hymn() {
    Hymn hymn;
    hymn.outline.time = "6/8";
    // An eighth is 1 here and a measure 6, so the length constants above don't apply.
    hymn.outline.divisions = 2;
    hymn.outline.tempo = 90;
    hymn.voices = {{{67, 3}, {69, 1}, {71, 2}, {72, 1}, {74, 6}, {r, 1}, {71, 3}},
                   {{64, 6}, {62, 6}},
                   {},
                   {{48, 3}, {43, 3}, {48, 6}}};
    return hymn;
}

// Pitches become names with an octave: 62 gives letter index 2 and octave 62 / 12 - 1 = 4. The
// array holds four voices, so a hymn can't have more.
std::vector<PlaybackEvent> score_events(const Hymn& hymn) {
    std::array<VoiceNotes, 4> voices;
    const auto played = score_played_notes(hymn.outline, hymn.voices);
    for (std::size_t v = 0; v < played.size(); ++v)
        for (const PlayedNote& note : played[v])
            voices[v].push_back({note.onset,
                                 NOTE_LETTERS[note.midi % 12] + QString::number(note.midi / 12 - 1),
                                 note.duration});
    return make_playback_events(voices);
}

SongReading song_plan(const Song& song) {
    return read_performance(song, 0);
}

// The parameter is a function, so a hymn is built when its test runs.
class MusicXmlRoundTrip : public ::testing::TestWithParam<Hymn (*)()> {};

TEST_P(MusicXmlRoundTrip, TheImportedSongPlaysExactlyAsTheScore) {
    const Hymn hymn = GetParam()();
    const MusicXmlImport imported = import_musicxml(build_score(hymn.outline, hymn.voices), "x");
    for (const ImportRemark& remark : imported.remarks)
        ADD_FAILURE() << remark_text(remark).toStdString();
    const SongReading reading = song_plan(imported.song);
    // Must stop here on failure, because the plan is read next.
    ASSERT_TRUE(reading.playable());
    const PerformancePlan& plan = reading.plan();
    EXPECT_EQ(plan.events, score_events(hymn));

    // The score's quarter note, in the song's beat cells and milliseconds.
    const double cells_per_quarter = hymn.outline.time.endsWith("/8") ? 2 : 1;
    // Over 8 a cell is an eighth, so a quarter spans two. At tempo 90 it should last about 666.7
    // ms, within one percent.
    const double quarter_ms = cells_per_quarter * plan.beat * plan.factor;
    EXPECT_NEAR(quarter_ms, 60000.0 / hymn.outline.tempo, 60000.0 / hymn.outline.tempo * 0.01);
}

INSTANTIATE_TEST_SUITE_P(Hymns, MusicXmlRoundTrip,
                         ::testing::Values(&four_four_hymn, &six_eight_hymn));
} // namespace
