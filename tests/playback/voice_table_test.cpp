/*
 * Checks that the table of voice traits agrees with the code that relies on it. For each voice, a
 * song with a single note goes through score reading, the mix and the choice of rehearsal tracks,
 * and the results are compared with the voice's entry. The mix is read back from a
 * RecordingSynthesizer's calls, so no sound is rendered. A last test fixes how the voices stand
 * relative to each other.
 */
#include <gtest/gtest.h>

#include "playback/channel_plan.h"
#include "playback/performance_plan.h"
#include "playback/recording_synthesizer.h"
#include "playback/rehearsal_tracks.h"
#include "song/song_rows.h"
#include "song/voice.h"

// Readable failures.
void PrintTo(Voice voice, std::ostream* os) {
    *os << voice_traits(voice).key;
}

namespace {

// One measure of 2/4 with a note in `voice`'s row only.
Song one_voice_song(Voice voice) {
    Song song = Song::blank("2/4", 1);
    song.set_text(voice_traits(voice).row, 0, "d");
    return song;
}

// The values "cc CHANNEL CONTROLLER VALUE" calls gave `controller` on `channel`.
QStringList controller_values(const RecordingSynthesizer& synth, int channel, int controller) {
    QStringList values;
    // The closing space keeps controller 1 from matching "cc 1 10 44". Values stay in call order
    // with repeats, so comparing with a one-element list also proves a single call.
    const QString prefix = QString("cc %1 %2 ").arg(channel).arg(controller);
    for (const QString& call : synth.calls)
        if (call.startsWith(prefix))
            values << call.mid(prefix.size());
    return values;
}

class VoiceTable : public ::testing::TestWithParam<Voice> {};

// The table's row, channel and pan are the ones the score reading, the mix
// and the rehearsal tracks use for the voice, whatever the others hold.
TEST_P(VoiceTable, AVoicesRowPlaysOnItsChannelAtItsVolumeAndPan) {
    const Voice voice = GetParam();
    const VoiceTraits& traits = voice_traits(voice);
    EXPECT_EQ(voice_of_row(traits.row), voice);
    EXPECT_EQ(voice_of_channel(traits.channel), voice);
    EXPECT_EQ(voice_of_key(traits.key), voice);
    EXPECT_TRUE(song_rows::is_voice(traits.row));
    EXPECT_EQ(song_rows::label(traits.row), voice_name(voice));

    const PerformancePlan plan =
        read_performance(one_voice_song(voice), "C", "60", "2/4", 0).plan();
    // One note gives two events, its start and its release.
    ASSERT_EQ(plan.events.size(), 2u);
    for (const PlaybackEvent& event : plan.events)
        EXPECT_EQ(event.channel, traits.channel);

    RecordingSynthesizer synth;
    voice_mix(synth, 1, {{voice, 77}});
    for (Voice other : all_voices) {
        const int channel = voice_traits(other).channel;
        // Voices left out of the volume map get 100.
        EXPECT_EQ(controller_values(synth, channel, controller_volume),
                  QStringList{other == voice ? "77" : "100"});
        EXPECT_EQ(controller_values(synth, channel, controller_pan),
                  QStringList{QString::number(voice_traits(other).pan)});
    }
    // Without this the values of the first mix would be counted again.
    synth.calls.clear();
    // With a voice in focus, its pan moves to the centre while its volume stays 77.
    voice_mix(synth, 1, {{voice, 77}}, voice_index(voice));
    EXPECT_EQ(controller_values(synth, traits.channel, controller_volume), QStringList{"77"});
    EXPECT_EQ(controller_values(synth, traits.channel, controller_pan),
              QStringList{QString::number(pan_centre)});

    const std::vector<RehearsalTrack> tracks = rehearsal_tracks(plan, {traits.key, "tutti"});
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0].focus_voice, voice_index(voice));
    EXPECT_EQ(tracks[0].label, QString::fromUtf8(traits.written_name));
    // The tutti has no voice in focus, which -1 stands for.
    EXPECT_EQ(tracks[1].focus_voice, -1);
}

INSTANTIATE_TEST_SUITE_P(EveryVoice, VoiceTable, ::testing::ValuesIn(all_voices),
                         [](const auto& info) { return voice_traits(info.param).key; });

// Neighbours differ by one and both ends are fixed, so the rows run from soprano to bass without a
// gap.
TEST(VoiceTable, VoicesStandInTheOrderOfTheirRowsAndChannels) {
    for (std::size_t i = 1; i < all_voices.size(); ++i) {
        EXPECT_EQ(voice_traits(all_voices[i]).row, voice_traits(all_voices[i - 1]).row + 1);
        EXPECT_EQ(voice_traits(all_voices[i]).channel, voice_traits(all_voices[i - 1]).channel + 1);
    }
    EXPECT_EQ(voice_traits(all_voices.front()).row, song_rows::soprano);
    EXPECT_EQ(voice_traits(all_voices.back()).row, song_rows::bass);
    EXPECT_EQ(rehearsal_track_keys(), (QStringList{"soprano", "alto", "tenor", "bass", "tutti"}));
}

} // namespace
