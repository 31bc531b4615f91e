#include <array>
#include <iostream>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "documents/exchange/musicxml_import.h"
#include "playback/performance_plan.h"
#include "support/score_builder.h"

// Rhythms the sol-fa notation cannot write as the score has them: every note
// still comes in, in order and at its pitch, at the nearest writable place,
// and the report says so in one true line.

namespace {
// Lengths in divisions of a quarter note (4).
constexpr int q = 4, e = 2, s = 1, dq = 6, hq = 8;

std::vector<int> played_pitches(const MusicXmlImport& imported, int channel) {
    const SongReading reading = read_performance(imported.song, 0);
    EXPECT_TRUE(reading.playable());
    if (!reading.playable())
        return {};
    const PerformancePlan& plan = reading.plan();
    std::vector<int> pitches;
    for (const PlaybackEvent& event : plan.events)
        if (event.is_on() && event.channel == channel)
            pitches.push_back(event.pitch);
    return pitches;
}

std::vector<int> score_pitches(const std::vector<ScoreNote>& notes) {
    std::vector<int> pitches;
    for (const ScoreNote& note : notes)
        if (note.midi >= 0)
            pitches.push_back(note.midi);
    return pitches;
}

QString beat_cells(const Song& song, int row) {
    QStringList cells;
    for (int c = 0; c < song.rows[row].size(); c += 2)
        cells << song.rows[row][c];
    return cells.join('|');
}

// One shape of a beat in a measure of 4/4 in C major, the syllable under test
// standing at a place where a quarter comma would follow it. `%1` in the
// texts stands for that syllable.
struct Shape {
    const char* name;
    // (semitones above C4, -1 for the syllable, -2 for a rest; length)
    std::vector<std::pair<int, int>> notes;
    const char* written; // the beat cells imported
    const char* report;  // what the one report line says, or nullptr
};

struct ChromaticRow {
    Shape shape;
    const char* syllable;
    int semitone; // of the syllable above C4
};

void PrintTo(const ChromaticRow& row, std::ostream* out) {
    *out << row.shape.name << " " << row.syllable;
}

const std::vector<Shape> shapes = {
    {"half_then_two_quarters",
     {{0, q}, {0, e}, {-1, s}, {9, s}, {7, hq}},
     "d|d.%1.l|s|-",
     "rythme approché : d.%1.l pour d.%1,l"},
    // The last note could go to the silent beat after it, as far from its
    // place as the triplet puts the notes from theirs: it stays in its beat.
    {"half_then_two_quarters_before_a_rest",
     {{0, q}, {0, e}, {-1, s}, {9, s}, {-2, hq}},
     "d|d.%1.l||",
     "rythme approché : d.%1.l pour d.%1,l"},
    {"quarter_quarter_half",
     {{0, q}, {-1, s}, {2, s}, {4, e}, {7, hq}},
     "d|%1.r.m|s|-",
     "rythme approché : %1.r.m pour %1,r.m"},
    {"four_quarters_first",
     {{0, q}, {-1, s}, {2, s}, {4, s}, {5, s}, {7, hq}},
     "d.,%1|-,r.m,f|s|-",
     "rythme approché : d.,%1 : -,r.m,f pour d : %1,r.m,f"},
    {"four_quarters_third",
     {{0, q}, {0, s}, {2, s}, {-1, s}, {5, s}, {7, hq}},
     "d|d,r.%1|f,s.-|-",
     "rythme approché : d,r.%1 : f,s.- pour d,r.%1,f : s"},
    {"dotted_quarter_then_two_sixteenths_across_the_beat",
     {{0, q}, {9, dq}, {-1, s}, {5, s}, {7, q}},
     "d|l|-.%1.f|s",
     "rythme approché : -.%1.f pour -.%1,f"},
};

std::vector<ChromaticRow> chromatic_rows() {
    const std::vector<std::pair<const char*, int>> syllables = {
        {"di", 1}, {"ri", 3}, {"fi", 6}, {"si", 8}, {"ta", 10}};
    std::vector<ChromaticRow> rows;
    for (const Shape& shape : shapes)
        for (const auto& [syllable, semitone] : syllables)
            rows.push_back({shape, syllable, semitone});
    return rows;
}

// The same shapes with a syllable a comma can follow: written exactly.
std::vector<ChromaticRow> exact_rows() {
    std::vector<ChromaticRow> rows;
    for (const Shape& shape : shapes) {
        // The natural syllable s, and the low si: its comma goes before the quarter comma.
        rows.push_back({shape, "s", 7});
        rows.push_back({shape, "si,", -4});
    }
    return rows;
}

std::vector<ScoreNote> shape_notes(const Shape& shape, int semitone) {
    std::vector<ScoreNote> notes;
    for (const auto& [pitch, length] : shape.notes)
        notes.push_back({pitch == -2 ? -1 : 60 + (pitch == -1 ? semitone : pitch), length});
    return notes;
}

// The row's shape imported as the soprano; every note sounds, in order, at its pitch.
MusicXmlImport imported_shape(const ChromaticRow& row) {
    const std::vector<ScoreNote> notes = shape_notes(row.shape, row.semitone);
    ScoreOutline outline;
    outline.divisions = 4;
    outline.part_names = {"Soprano"};
    MusicXmlImport imported = import_musicxml(build_score(outline, {notes}), "x.musicxml");
    EXPECT_EQ(played_pitches(imported, 1), score_pitches(notes));
    return imported;
}

class ChromaticBeats : public ::testing::TestWithParam<ChromaticRow> {};

TEST_P(ChromaticBeats, KeepEveryNoteAtItsPitchAtTheNearestWritablePlace) {
    const ChromaticRow& row = GetParam();
    const MusicXmlImport imported = imported_shape(row);
    EXPECT_EQ(beat_cells(imported.song, song_rows::soprano),
              QString(row.shape.written).arg(row.syllable));
    ASSERT_EQ(imported.remarks.size(), 1u);
    EXPECT_EQ(imported.remarks[0],
              (ImportRemark{1, Voice::soprano, QString(row.shape.report).arg(row.syllable)}));
}

INSTANTIATE_TEST_SUITE_P(CommaAfterTheSyllable, ChromaticBeats,
                         ::testing::ValuesIn(chromatic_rows()), [](const auto& info) {
                             return std::string(info.param.shape.name) + "_" + info.param.syllable;
                         });

class ExactBeats : public ::testing::TestWithParam<ChromaticRow> {};

TEST_P(ExactBeats, ImportExactlyWithoutReport) {
    const ChromaticRow& row = GetParam();
    const MusicXmlImport imported = imported_shape(row);
    // Written as the score spells it: the report's "pour" side.
    const QString spelled = QString(row.shape.report).section(" pour ", 1).arg(row.syllable);
    EXPECT_TRUE(beat_cells(imported.song, song_rows::soprano)
                    .contains(QString(spelled).replace(" : ", "|")))
        << beat_cells(imported.song, song_rows::soprano).toStdString();
    for (const ImportRemark& remark : imported.remarks)
        ADD_FAILURE() << remark_text(remark).toStdString();
}

INSTANTIATE_TEST_SUITE_P(NaturalAndLowSyllables, ExactBeats, ::testing::ValuesIn(exact_rows()),
                         [](const auto& info) {
                             return std::string(info.param.shape.name) + "_" +
                                    (info.param.semitone < 0 ? "low" : "natural");
                         });

// Runs of thirty-second notes: at most four notes fit a beat, so the run
// spreads over the beats after it, as far as it must, and the song grows
// when it runs past the last bar.
class DenseRuns : public ::testing::TestWithParam<int> {};

TEST_P(DenseRuns, EveryNoteComesInOrder) {
    const int count = GetParam();
    ScoreOutline outline;
    outline.divisions = 8;
    outline.part_names = {"Soprano"};
    std::vector<ScoreNote> notes;
    for (int i = 0; i < count; ++i)
        notes.push_back({60 + (i * 7) % 13, 1});
    notes.push_back({72, 8});
    const MusicXmlImport imported = import_musicxml(build_score(outline, {notes}), "x.musicxml");
    EXPECT_EQ(played_pitches(imported, 1), score_pitches(notes));
    EXPECT_EQ(imported.figures.notes, std::int64_t(notes.size()));
    EXPECT_FALSE(imported.remarks.empty());
}

INSTANTIATE_TEST_SUITE_P(ThirtySecondNotes, DenseRuns, ::testing::Values(5, 8, 24, 160));

// Four voices of eighths and sixteenths at random chromatic pitches, the
// notes free to cross the beats, in sharp and flat keys.
std::vector<ScoreNote> random_voice(std::mt19937& random, int lowest, int measures) {
    std::vector<ScoreNote> notes;
    std::uniform_int_distribution<int> pitch(lowest, lowest + 12);
    std::uniform_int_distribution<int> kind(0, 9);
    int left = measures * 16;
    while (left > 0) {
        const int length = std::min(left, kind(random) < 6 ? s : e);
        notes.push_back({kind(random) == 0 ? -1 : pitch(random), length});
        left -= length;
    }
    return notes;
}

TEST(RandomScores, EveryVoicePlaysTheScoresPitchesInOrder) {
    std::mt19937 random(20261216);
    const std::array<int, 4> lowest = {62, 60, 50, 48}; // inside every key's scale
    constexpr int measures = 4;
    RhythmFigures figures;
    std::int64_t beats = 0;
    for (int fifths : {1, 2, 3, 4, 5, 6, -1, -2, -3, -4, -5, -6}) {
        ScoreOutline outline;
        outline.divisions = 4;
        outline.fifths = fifths;
        std::vector<std::vector<ScoreNote>> voices;
        for (int lowest_pitch : lowest)
            voices.push_back(random_voice(random, lowest_pitch, measures));
        const MusicXmlImport imported = import_musicxml(build_score(outline, voices), "x.musicxml");
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(played_pitches(imported, v + 1), score_pitches(voices[std::size_t(v)]))
                << "fifths " << fifths << ", voice " << v;
        figures.approximated_beats += imported.figures.approximated_beats;
        figures.largest_onset_error =
            std::max(figures.largest_onset_error, imported.figures.largest_onset_error);
        beats += 4 * measures * 4;
    }
    // The figures of the note: how often and how far the rhythm strays.
    std::cout << "approximated beats: " << figures.approximated_beats << " of " << beats
              << ", largest onset error: " << figures.largest_onset_error.to_string().toStdString()
              << " beat\n";
    EXPECT_LE(figures.largest_onset_error, Rational(1));
}
} // namespace
