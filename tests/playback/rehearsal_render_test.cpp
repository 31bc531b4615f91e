/*
 * Checks that rehearsal tracks, mixed from separately rendered voices, sound like the channel mix
 * used for playing. A held four-note chord is rendered once through a FluidSynth instance and once
 * through render_voice_stems and mix_track, and the two are compared by level per voice or by
 * sample. Further tests cover volume settings, banks whose samples are panned, and cancelling a
 * long job. The render callbacks receive one block at a time and return true to go on, so the
 * tests collect the blocks into one buffer of interleaved left and right samples.
 */
#include <cmath>

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "audio_file_probe.h"
#include "playback/channel_plan.h"
#include "playback/fluid_synthesizer.h"
#include "playback/performance_plan.h"
#include "playback/rehearsal_tracks.h"
#include "playback/voice_stems.h"
#include "score_grid.h"
#include "tools/sf2_file.h"

namespace {

using audio_file_probe::midi_hz;
using audio_file_probe::side_level;

const QString tiny_bank = KANTILO_TEST_BANK;

// 2/4 at 120, `measures` measures: each voice holds its own note throughout.
// Key C: soprano s (G4), alto m (E4), tenor d (C3), bass s, (G2).
PerformancePlan held_chord(int measures) {
    std::array<QStringList, 4> voices;
    const QStringList notes = {"s", "m", "d", "s,"};
    for (int voice = 0; voice < 4; ++voice) {
        voices[voice] << notes[voice];
        for (int beat = 1; beat < 2 * measures; ++beat)
            voices[voice] << "-";
    }
    return read_performance(score_grid(2, measures, voices), "C", "120", "2/4", 0).plan();
}
// MIDI pitches of the chord in the order soprano, alto, tenor, bass, matching the notes in
// held_chord. They differ, so a voice can be measured by its own frequency within the mix.
const int pitches[4] = {67, 64, 48, 43};

std::vector<std::int16_t> to_s16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out;
    for (float v : samples)
        out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)));
    return out;
}

class StemMix : public ::testing::TestWithParam<int> {};

// A track mixed from the stems is the track Play's channel mix makes with
// that focus: each voice as loud, on each side, as when FluidSynth mixes it.
TEST_P(StemMix, SoundsAsPlaysChannelMixWithTheSameFocus) {
    const int focus = GetParam();
    const PerformancePlan plan = held_chord(2);
    PracticeOptions practice;
    practice.focus_voice = focus;

    auto synth = FluidSynthesizer::offline();
    const int sfid = synth->sfload(tiny_bank);
    ASSERT_GE(sfid, 0);
    std::vector<std::int16_t> played;
    // write_s16 adds to `played` block by block, and its result tells the renderer whether to go
    // on.
    ASSERT_TRUE(render_performance(plan, practice, *synth, sfid, 44100,
                                   [&](qint64 n) { return synth->write_s16(int(n), played); }));

    std::vector<float> mixed, block;
    QString error;
    ASSERT_TRUE(render_voice_stems(plan, practice, {}, tiny_bank, error,
                                   [&](std::shared_ptr<const VoiceStems> stems) {
                                       // mix_track fills `block` anew for the block at hand, and
                                       // the next line appends it to the whole.
                                       mix_track(*stems, focus, block);
                                       mixed.insert(mixed.end(), block.begin(), block.end());
                                       return true;
                                   }))
        << error.toStdString();
    const std::vector<std::int16_t> from_stems = to_s16(mixed);
    // Equal lengths mean both ways render the same tail after the release. The level checks below
    // compare the same stretch of both sounds.
    ASSERT_EQ(from_stems.size(), played.size());

    for (int voice = 0; voice < 4; ++voice)
        for (int side = 0; side < 2; ++side) {
            const double hz = midi_hz(pitches[voice]);
            const double want = side_level(played, side, hz, 22050, 66150);
            const double got = side_level(from_stems, side, hz, 22050, 66150);
            // Guards the division below: a voice missing from the reference would make the ratio
            // meaningless.
            ASSERT_GT(want, 20.0) << voice << " " << side;
            // A ratio near 1 on the left and on the right together fixes both the volume and the
            // pan of the voice.
            EXPECT_NEAR(got / want, 1.0, 0.05) << "voice " << voice << " side " << side;
        }
}

INSTANTIATE_TEST_SUITE_P(EveryFocus, StemMix, ::testing::Values(-1, 0, 1, 2, 3),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so the focus -1 needs a
                             // word of its own.
                             return info.param < 0 ? std::string("Tutti")
                                                   : "Voice" + std::to_string(info.param);
                         });

// The volume dialog's settings hold in every track: a muted voice stays
// silent even when focused, a voice at half volume is a quarter as loud.
TEST(StemMixVolumes, MutesAndVolumesHoldInEveryTrack) {
    const PerformancePlan plan = held_chord(2);
    const auto track = [&](const VoiceVolumes& volumes, int focus) {
        std::vector<float> mixed, block;
        QString error;
        // EXPECT, because ASSERT returns without a value and can't be used in a lambda that
        // returns one.
        EXPECT_TRUE(render_voice_stems(plan, {}, volumes, tiny_bank, error,
                                       [&](std::shared_ptr<const VoiceStems> stems) {
                                           mix_track(*stems, focus, block);
                                           mixed.insert(mixed.end(), block.begin(), block.end());
                                           return true;
                                       }));
        return to_s16(mixed);
    };
    const auto heard = [](const std::vector<std::int16_t>& sound, int voice) {
        return audio_file_probe::level(sound, midi_hz(pitches[voice]), 22050, 66150);
    };
    // Soprano and bass are not listed and so keep the default. The tenor's 50 against the default
    // 100 gives (50 / 100) squared = 0.25 of the level.
    const VoiceVolumes volumes = {{Voice::alto, 0}, {Voice::tenor, 50}};
    // The tutti, the muted voice in focus, and the half-volume voice in focus. Plain and changed
    // track share the focus, so its own halving of the other voices cancels out in the ratios.
    for (int focus : {-1, 1, 2}) {
        const std::vector<std::int16_t> plain = track({}, focus);
        const std::vector<std::int16_t> set = track(volumes, focus);
        EXPECT_LT(heard(set, 1), heard(plain, 1) / 50) << "muted alto, focus " << focus;
        EXPECT_NEAR(heard(set, 2) / heard(plain, 2), 0.25, 0.02) << "tenor, focus " << focus;
        for (int voice : {0, 3})
            EXPECT_NEAR(heard(set, voice) / heard(plain, voice), 1.0, 0.03) << voice;
    }
}

// The test tone with its one sample sounding once per pan given: none, a
// stereo pair hard left and right, or samples panned unlike.
QString tone_bank_panned(const QString& path, const std::vector<std::int16_t>& pans) {
    sf2::SoundFont font = sf2::make_tone_bank(sf2::Waveform::sine, "panned");
    // Copied before the list is cleared below. The last generator is the terminal record, which
    // belongs to no zone.
    const std::vector<sf2::Generator> zone(font.instrument_gens.begin(),
                                           font.instrument_gens.end() - 1);
    font.instrument_gens.clear();
    font.instrument_bags.clear();
    for (std::int16_t pan : pans) {
        // A zone is defined by the index of its first generator and ends where the next one
        // begins. With k generators in the original zone, the second copy starts at k + 1 because
        // of the added pan.
        font.instrument_bags.push_back({std::uint16_t(font.instrument_gens.size()), 0});
        font.instrument_gens.insert(font.instrument_gens.end(), zone.begin(), zone.end() - 1);
        // SoundFont amounts are stored as unsigned 16 bits, so -500 is written as 65036, the same
        // bit pattern.
        font.instrument_gens.push_back({sf2::gen_pan, std::uint16_t(pan)});
        font.instrument_gens.push_back(zone.back()); // the sample comes last
    }
    // The terminal bag marks the end of the last zone, and the terminal generator after it closes
    // the list.
    font.instrument_bags.push_back({std::uint16_t(font.instrument_gens.size()), 0});
    font.instrument_gens.push_back({});
    // The last instrument is the terminal record too. Its bag index has to equal the number of
    // zones, or the real instrument would span the wrong ones.
    font.instruments.back().bag_index = std::uint16_t(pans.size());
    std::string error;
    EXPECT_TRUE(sf2::write_file(path.toStdString(), font, error)) << error;
    return path;
}

struct PannedBank {
    const char* name;
    std::vector<std::int16_t> pans;
};
void PrintTo(const PannedBank& bank, std::ostream* os) {
    *os << bank.name;
}

class VoicesAside : public ::testing::TestWithParam<PannedBank> {};

// Each voice where it stands, whether made from the voice centred or played
// there, sounds in the tutti as in Play's mix, sample for sample.
TEST_P(VoicesAside, TuttiIsPlaysMixSampleForSample) {
    // Has to outlive both renderings, as the bank written into it is deleted along with the
    // directory.
    QTemporaryDir dir;
    const QString bank = GetParam().pans.empty()
                             ? tiny_bank
                             : tone_bank_panned(dir.filePath("panned.sf2"), GetParam().pans);
    const PerformancePlan plan = held_chord(2);
    const VoiceVolumes volumes = {{Voice::alto, 70}};

    auto synth = FluidSynthesizer::offline(1, true);
    const int sfid = synth->sfload(bank);
    ASSERT_GE(sfid, 0);
    voice_mix(*synth, sfid, volumes, -1);
    std::vector<float> played;
    ASSERT_TRUE(play_arrangement(practice_arrangement(plan, {}), *synth, 44100, [&](qint64 n) {
        // New buffers filled with zeros per block keep the sound of one block out of the next.
        std::vector<float> left(n), right(n);
        float* sides[2] = {left.data(), right.data()};
        // Passing the same pair twice brings both groups of outputs together in one left and one
        // right buffer.
        synth->add_outputs(int(n), sides, sides);
        for (qint64 i = 0; i < n; ++i)
            played.insert(played.end(), {left[i], right[i]});
        return true;
    }));

    std::vector<float> mixed, block;
    QString error;
    ASSERT_TRUE(render_voice_stems(plan, {}, volumes, bank, error,
                                   [&](std::shared_ptr<const VoiceStems> stems) {
                                       mix_track(*stems, -1, block);
                                       mixed.insert(mixed.end(), block.begin(), block.end());
                                       return true;
                                   }))
        << error.toStdString();
    ASSERT_EQ(mixed.size(), played.size());
    float loudest = 0, worst = 0;
    for (std::size_t i = 0; i < played.size(); ++i) {
        loudest = std::max(loudest, std::abs(played[i]));
        worst = std::max(worst, std::abs(mixed[i] - played[i]));
    }
    // Without this, two silent results would agree and pass.
    EXPECT_GT(loudest, 0.01f);
    // The limit is relative to the peak: for a peak of 0.5 no sample may differ by 0.00005 or
    // more.
    EXPECT_LT(worst, loudest * 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(BankPans, VoicesAside,
                         ::testing::Values(PannedBank{"Centred", {}},
                                           PannedBank{"StereoPair", {-500, 500}},
                                           PannedBank{"Unlike", {0, 500}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The job is long so that much work is left when the callback says stop, which it does at the
// first report of a tenth or more.
TEST(RehearsalTracks, CancelledHalfWayLeavesNoFile) {
    QTemporaryDir dir;
    RehearsalJob job;
    job.plan = held_chord(120); // two minutes
    job.title = "Long";
    job.bank_path = tiny_bank;
    job.folder = dir.path();
    job.format = AudioFormat::flac;
    job.tracks = rehearsal_tracks(job.plan, {});
    // Four voices and the tutti.
    ASSERT_EQ(job.tracks.size(), 5u);
    double reached = 0;
    const RehearsalResult result = write_rehearsal_tracks(job, [&](double done) {
        reached = done;
        return done < 0.1;
    });
    EXPECT_TRUE(result.cancelled);
    // Cancelling is reported by its own flag and not as an error.
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_TRUE(result.written.isEmpty());
    EXPECT_GE(reached, 0.1);
    EXPECT_LT(reached, 1.0);
    // Hidden files are listed as well, so a temporary file left behind under a dotted name would
    // be found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
