// Songs of ordinary writing taken to MusicXML and back: the imported song
// plays exactly as the song.
#include <array>
#include <map>

#include <gtest/gtest.h>

#include "../playback/score_grid.h"
#include "documents/exchange/musicxml_export.h"
#include "documents/exchange/musicxml_import.h"
#include "documents/exchange/score_export.h"
#include "playback/performance_plan.h"

namespace {

struct RoundTrip {
    const char* name;
    QString time_signature;
    QString key;
    QString tempo;
    std::array<QStringList, 4> voices;
    std::map<int, QString> marks;
    int measures;
    QStringList verse; // lyric line 1, one text per column
};

void PrintTo(const RoundTrip& r, std::ostream* os) {
    *os << r.name;
}

Song song_of(const RoundTrip& r) {
    Song song =
        score_grid(r.time_signature.section('/', 0, 0).toInt(), r.measures, r.voices, r.marks);
    song.title = "Hira";
    song.author = "Rakoto";
    song.key = r.key;
    song.tempo = r.tempo;
    song.time_signature = r.time_signature;
    for (int c = 0; c < r.verse.size(); ++c)
        song.rows[6][c] = r.verse[c];
    return song;
}

SongReading plan_of(const Song& song) {
    return read_performance(song, 0);
}

class ExportRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ExportRoundTrip, TheImportedSongPlaysAsTheSong) {
    const Song song = song_of(GetParam());
    QString error;
    const std::optional<QByteArray> exported = song_musicxml(song, error);
    ASSERT_TRUE(exported) << error.toStdString();
    const QByteArray& xml = *exported;

    const MusicXmlImport imported = import_musicxml(xml, "hira.musicxml");
    EXPECT_TRUE(imported.remarks.empty()) << remark_text(imported.remarks.front()).toStdString();
    const PerformancePlan before = plan_of(song).plan();
    const SongReading after_reading = plan_of(imported.song);
    ASSERT_TRUE(after_reading.playable());
    const PerformancePlan& after = after_reading.plan();
    EXPECT_EQ(after.events, before.events);
    EXPECT_EQ(after.tempo, before.tempo);
    EXPECT_EQ(after.factor, before.factor);
    EXPECT_EQ(imported.song.time_signature, song.time_signature);
    EXPECT_EQ(imported.song.title, song.title);
    // The syllables stand under the same beats.
    QStringList words_before;
    QStringList words_after;
    for (const QString& text : song.rows[6])
        if (!text.isEmpty())
            words_before << text;
    for (const QString& text : imported.song.rows[6])
        if (!text.isEmpty())
            words_after << text;
    EXPECT_EQ(words_after, words_before);
}

INSTANTIATE_TEST_SUITE_P(
    Songs, ExportRoundTrip,
    ::testing::Values(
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
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
