// Songs of ordinary writing taken to MusicXML and back: the imported song
// plays exactly as the song.
#include <array>
#include <map>

#include <gtest/gtest.h>

#include "documents/exchange/musicxml_export.h"
#include "documents/exchange/musicxml_import.h"
#include "documents/exchange/score_export.h"
#include "documents/round_trip_songs.h"
#include "playback/performance_plan.h"

namespace {

using round_trip::RoundTrip;
using round_trip::song_of;

SongReading plan_of(const Song& song) {
    return read_performance(song, 0);
}

class ExportRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(ExportRoundTrip, TheImportedSongPlaysAsTheSong) {
    const Song song = song_of(GetParam());
    QString error;
    const std::optional<QByteArray> exported = song_musicxml(song, error);
    ASSERT_TRUE(exported) << error.toStdString();
    // A reference into `exported`, which therefore has to live until the import is done.
    const QByteArray& xml = *exported;

    const MusicXmlImport imported = import_musicxml(xml, "hira.musicxml");
    // The streamed message is evaluated only on failure, that is when there is a first remark;
    // `front()` is never called on an empty list.
    EXPECT_TRUE(imported.remarks.empty()) << remark_text(imported.remarks.front()).toStdString();
    const PerformancePlan before = plan_of(song).plan();
    const SongReading after_reading = plan_of(imported.song);
    // Checked before the plan is used, so that an import that cannot be played stops here with a
    // clear failure.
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
    // Row 6 holds the first line of words. Empty cells are dropped on both sides, so the
    // comparison covers the syllables and their order.
    for (const QString& text : song.rows[6])
        if (!text.isEmpty())
            words_before << text;
    for (const QString& text : imported.song.rows[6])
        if (!text.isEmpty())
            words_after << text;
    EXPECT_EQ(words_after, words_before);
}

// Each song of the shared table becomes a test of its own, named after the song.
INSTANTIATE_TEST_SUITE_P(Songs, ExportRoundTrip, ::testing::ValuesIn(round_trip::songs()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
