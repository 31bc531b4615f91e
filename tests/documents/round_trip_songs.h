/*
 * Supplies a fixed set of songs for tests that write a song out and read it back. songs() lists
 * them in compact form, and song_of() turns one into a full Song by laying out its grid with
 * score_grid() and then filling in the texts. They cover several time signatures, key changes,
 * lyrics, triplets and octave marks.
 */
#pragma once

// Songs of ordinary writing that every exchange format takes out and back.
#include <array>
#include <map>
#include <ostream>
#include <vector>

#include <QStringList>

#include "../playback/score_grid.h"

namespace round_trip {

// songs() fills the fields by position. Time signature, key and tempo are all QString, so swapping
// them would still compile.
struct RoundTrip {
    const char* name;
    QString time_signature;
    QString key;
    QString tempo;
    // One list per voice with one text per beat, separators left out: two 4/4 measures take 8
    // texts. A list may be shorter, as in the 6/8 song, or left empty.
    std::array<QStringList, 4> voices;
    std::map<int, QString> marks;
    int measures;
    QStringList verse; // lyric line 1, one text per column
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RoundTrip; failures then show the name.
inline void PrintTo(const RoundTrip& r, std::ostream* os) {
    *os << r.name;
}

// The numerator gives the beats per measure, so "6/8" makes 6 and two measures hold 12. Title and
// author are the same for every song.
inline Song song_of(const RoundTrip& r) {
    Song song =
        score_grid(r.time_signature.section('/', 0, 0).toInt(), r.measures, r.voices, r.marks);
    song.title = "Hira";
    song.author = "Rakoto";
    song.key = r.key;
    song.tempo = r.tempo;
    song.time_signature = r.time_signature;
    // Verse texts count separator columns too: 4/4 has 7 columns a measure, so "fo" at index 7
    // opens the second measure. The verse must not be longer than the row score_grid() made, as
    // the assignment does not extend it.
    for (int c = 0; c < r.verse.size(); ++c)
        song.rows[6][c] = r.verse[c];
    return song;
}

inline std::vector<RoundTrip> songs() {
    return {
        RoundTrip{"HymnWithKeyChangeAndLyrics",
                  "4/4",
                  "G",
                  "72",
                  {QStringList{"d", "r.m", "f", "-", "s.,l", "t.d'", "d'", "-"},
                   QStringList{"s,", "t,.d", "r", "-", "m.f", "s", "m", ""},
                   QStringList{"m", "s.-", "l.t", "d'", "d'.r'", "-", "d'", "-"},
                   QStringList{"d", "s,", "", "f,", "d,.r,", "m,", "s,", "d,"}},
                  {{7, "Do dia D"}},
                  2,
                  {"Ha-", "", "ja", "", "ny", "", "", "fo", "", "", "", "", "", ""}},
        RoundTrip{"TripletsSixteenthsAndChromaticsInThreeFour",
                  "3/4",
                  "A#",
                  "100",
                  {QStringList{"d.r.m", "-", "f.-.s", "l", "ta.fi", "s"},
                   QStringList{"", "d.r,m", "-", "f,s.l", "-", "t,"},
                   QStringList{"m", "-", "", "di", "r", "-"},
                   QStringList{"d,", "-", "-", "-", "-", "s,"}},
                  {},
                  2,
                  {}},
        // Octave marks of syllables ending in i or a right before a quarter
        // comma, and triplets where such a syllable could not take one.
        RoundTrip{"ChromaticOctaveMarksBesideQuarterCommas",
                  "4/4",
                  "D",
                  "80",
                  {QStringList{"si,,fi.l", "-.ta',l", "d.si.fi", "di'.-,r'"},
                   QStringList{"ri,.ta,,ta,", "fi,,s,.l,", "-.si.fi", "s"},
                   QStringList{"d.ta.l", "fi.s.l", "ta,,l,.t,", "d"},
                   QStringList{"d,", "ta,,l,.-", "si,.-.l,", "-"}},
                  {},
                  1,
                  {}},
        RoundTrip{"CompoundTime",
                  "6/8",
                  "E",
                  "60",
                  {QStringList{"d", "-", "-", "-", "r", "m", "f.s", "l.t.d'", "", "d'", "-", "-"},
                   QStringList{"m,", "", "r", "d", "-", "-", "-", "-", "-", "-", "-", "-"},
                   QStringList{"s", "-", "-", "d'", "-", "-", "t", "-", "-", "d'", "-", "-"},
                   QStringList{"d,", "-", "s,", "-", "-", "-"}},
                  {},
                  2,
                  {}},
        RoundTrip{"TwelveEightAndFlatKey",
                  "12/8",
                  "C#",
                  "90",
                  {QStringList{"d", "r", "m", "f", "-", "-", "s", "-", "-", "l", "t", "d'"}},
                  {{11, "Ab"}},
                  1,
                  {}}};
}

} // namespace round_trip
