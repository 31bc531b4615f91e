/*
 * Checks the FluidSynth wrapper and the helpers built on it in two ways. Where the calls
 * themselves matter, a RecordingSynthesizer keeps them as lines of text to compare. Where the
 * sound matters, an offline FluidSynthesizer renders samples whose pitch and peak are measured.
 * The OfflineSynth fixture loads the bank and selects it on its channels first, so a test body can
 * send notes at once. An offline synth's time moves on as samples are rendered, so the order of
 * notes and renders sets the timing.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "playback/bank_cache.h"
#include "playback/channel_plan.h"
#include "playback/fluid_synthesizer.h"
#include "playback/recording_synthesizer.h"
#include "tests/playback/audio_probe.h"

namespace {

const QString tiny_bank = KANTILO_TEST_BANK;

// Comparing the whole list pins the order within a channel (program, volume on controller 7, pan
// on controller 10) and shows that nothing else is sent. A volume of 0 still goes out as a call of
// its own: the alto gives "cc 2 7 0".
TEST(VoiceMix, SetsBankVolumeAndPanChannelByChannel) {
    RecordingSynthesizer synth;
    voice_mix(synth, 7,
              {{Voice::soprano, 100}, {Voice::alto, 0}, {Voice::tenor, 64}, {Voice::bass, 127}});
    EXPECT_EQ(synth.calls, QStringList({"program_select 1 7 0 0", "cc 1 7 100", "cc 1 10 44",
                                        "program_select 2 7 0 0", "cc 2 7 0", "cc 2 10 84",
                                        "program_select 3 7 0 0", "cc 3 7 64", "cc 3 10 30",
                                        "program_select 4 7 0 0", "cc 4 7 127", "cc 4 10 98"}));
}

// Controller 123 is MIDI's "all notes off". It acts on one channel, hence sixteen calls.
TEST(AllNotesOff, ReleasesChannelsZeroToFifteenInOrder) {
    RecordingSynthesizer synth;
    release_all_notes(synth);
    QStringList expected;
    for (int channel = 0; channel < 16; ++channel)
        expected << QString("cc %1 123 0").arg(channel);
    EXPECT_EQ(synth.calls, expected);
}

TEST(BankCache, LoadsEachPathOnceAndRemembersFailures) {
    RecordingSynthesizer synth;
    BankCache cache;
    const int first = cache.load(synth, "/banks/a.sf2");
    EXPECT_EQ(cache.load(synth, "/banks/a.sf2"), first);
    EXPECT_NE(cache.load(synth, "/banks/b.sf2"), first);
    // Three loads gave two sfload calls: the repeated path was answered from the cache.
    EXPECT_EQ(synth.calls, QStringList({"sfload /banks/a.sf2", "sfload /banks/b.sf2"}));

    // A failed load is kept too: the path counts as contained although its id is negative.
    auto fluid = FluidSynthesizer::offline();
    BankCache real;
    EXPECT_LT(real.load(*fluid, "/no/such/bank.sf2"), 0);
    EXPECT_LT(real.load(*fluid, "/no/such/bank.sf2"), 0);
    EXPECT_TRUE(real.contains("/no/such/bank.sf2"));
}

// An offline FluidSynth with the tiny bank (a 440 Hz sine on key 69) on
// channels 0 to 4.
class OfflineSynth : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs on a bank that did not
    // load.
    void SetUp() override {
        synth = FluidSynthesizer::offline();
        sfid = synth->sfload(tiny_bank);
        ASSERT_GE(sfid, 0) << tiny_bank.toStdString();
        for (int channel = 0; channel < 5; ++channel)
            synth->program_select(channel, sfid, 0, 0);
    }
    // Renders the next stretch of sound, going on from where the previous call stopped. The
    // samples are interleaved left and right, two values per frame.
    std::vector<std::int16_t> render(double seconds) {
        std::vector<std::int16_t> out;
        EXPECT_TRUE(synth->write_s16(int(seconds * FluidSynthesizer::sample_rate), out));
        return out;
    }
    std::unique_ptr<FluidSynthesizer> synth;
    int sfid = -1;
};

TEST_F(OfflineSynth, NoteSixtyNineSoundsAt440HzAndAllNotesOffSilencesIt) {
    EXPECT_EQ(synth->noteon(0, 69, 100), 0);
    const auto sounding = audio_probe::left(render(1.0), 4410);
    EXPECT_NEAR(audio_probe::frequency(sounding), 440.0, 1.0);
    const int level = audio_probe::peak(sounding);
    EXPECT_GT(level, 300);

    release_all_notes(*synth);
    // The limit follows the level measured above: a peak of 5000 allows a tail below 50.
    const auto after = render(1.5);
    // The release lasts about a tenth of a second; reverb leaves a faint tail.
    EXPECT_LT(audio_probe::peak(audio_probe::left(after, 44100)), level / 100);
}

TEST_F(OfflineSynth, VoiceMixOnChannelsOneToFourWithVolumeZeroIsSilent) {
    voice_mix(*synth, sfid,
              {{Voice::soprano, 0}, {Voice::alto, 0}, {Voice::tenor, 0}, {Voice::bass, 100}});
    synth->noteon(1, 69, 100);
    EXPECT_LT(audio_probe::peak(audio_probe::left(render(0.5))), 50);
    // Same key and velocity as the soprano's note, which is still held, so the sound heard now
    // comes from the bass's channel. Its pan of 98 leans right, yet the left side must still pass
    // 300.
    synth->noteon(4, 69, 100);
    EXPECT_GT(audio_probe::peak(audio_probe::left(render(0.5))), 300);
}

struct NoteCase {
    const char* name;
    int channel, key, velocity;
    bool sent;
};

// gtest finds this by its name and prints the case's name in a failure; without it the struct
// would be shown as raw bytes.
void PrintTo(const NoteCase& c, std::ostream* os) {
    *os << c.name;
}

// OfflineSynth already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class NoteonRange : public OfflineSynth, public ::testing::WithParamInterface<NoteCase> {};

// Arguments out of range are refused before FluidSynth sees them: the call
// reports failure and nothing sounds.
TEST_P(NoteonRange, SendsOnlyNotesInRange) {
    const NoteCase c = GetParam();
    const int result = synth->noteon(c.channel, c.key, c.velocity);
    const int level = audio_probe::peak(audio_probe::left(render(0.3)));
    if (c.sent) {
        EXPECT_EQ(result, 0);
        // A low bar next to the 300 used elsewhere: key 0 lies near 8 Hz, so 0.3 s holds about two
        // and a half periods, and another case has a velocity of just 30.
        EXPECT_GT(level, 20);
    } else {
        EXPECT_EQ(result, -1);
        EXPECT_LE(level, 1); // FluidSynth dithers silence by one step
    }
}

// Each refused case breaks one argument and keeps the other two valid, so a failure points at one
// range check. Channel 4 is the last one the fixture gives a program.
INSTANTIATE_TEST_SUITE_P(Edges, NoteonRange,
                         ::testing::Values(NoteCase{"lowest_key", 0, 0, 100, true},
                                           NoteCase{"highest_key_and_velocity", 0, 127, 127, true},
                                           NoteCase{"soft_velocity_voice_channel", 4, 60, 30, true},
                                           NoteCase{"key_128", 0, 128, 100, false},
                                           NoteCase{"key_minus_1", 0, -1, 100, false},
                                           NoteCase{"velocity_128", 0, 60, 128, false},
                                           NoteCase{"velocity_minus_1", 0, 60, -1, false},
                                           NoteCase{"channel_minus_1", -1, 60, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfflineSynth, NoteoffOutOfRangeLeavesTheNoteSounding) {
    synth->noteon(0, 60, 100);
    render(0.1);
    // 60 + 128 is 188, whose low seven bits are 60 again: if the key were cut to seven bits
    // instead of refused, this call would release the sounding note.
    EXPECT_EQ(synth->noteoff(0, 60 + 128), -1);
    EXPECT_EQ(synth->noteoff(0, -1), -1);
    EXPECT_EQ(synth->noteoff(-1, 60), -1);
    EXPECT_GT(audio_probe::peak(audio_probe::left(render(0.2))), 300);
    EXPECT_EQ(synth->noteoff(0, 60), 0);
    render(1.0);
    EXPECT_LT(audio_probe::peak(audio_probe::left(render(0.2))), 10);
}

// Outputs of their own per channel, as rehearsal tracks use them: a channel
// sounds on its output alone, and the outputs with their effects add up to
// what one output plays.
TEST(FluidSynthesizerOutputs, EachChannelHasItsOwnAndTogetherTheyMakeTheOneOutput) {
    constexpr int outputs = 5, frames = 22050;
    auto split = FluidSynthesizer::offline(outputs, true);
    auto whole = FluidSynthesizer::offline();
    for (FluidSynthesizer* synth : {split.get(), whole.get()}) {
        const int sfid = synth->sfload(tiny_bank);
        ASSERT_GE(sfid, 0);
        for (int channel : {1, 2}) {
            synth->program_select(channel, sfid, 0, 0);
            // Different pans make the left and right sides unequal, so swapped sides would show in
            // the comparison of sums below.
            synth->cc(channel, controller_pan, channel == 1 ? 30 : 100);
            synth->cc(channel, 91, 127); // reverb, well heard
            synth->cc(channel, 93, 127); // chorus
        }
        synth->noteon(1, 69, 100);
        synth->noteon(2, 57, 80);
    }
    // Buffers 0 to 9 hold the dry sound and 10 to 19 the effects, a left and right pair per
    // output: the right effects of output 2 are in 2 * 5 + 2 * 2 + 1 = 15. They start at zero, so
    // whatever is found later came from add_outputs.
    std::vector<std::vector<float>> buffers(4 * outputs, std::vector<float>(frames, 0.0f));
    std::vector<float*> dry, effects;
    for (int i = 0; i < 2 * outputs; ++i) {
        dry.push_back(buffers[i].data());
        effects.push_back(buffers[2 * outputs + i].data());
    }
    ASSERT_TRUE(split->add_outputs(frames, dry.data(), effects.data()));
    std::vector<std::int16_t> one;
    ASSERT_TRUE(whole->write_s16(frames, one));

    const auto loudest = [](const std::vector<float>& samples) {
        float most = 0;
        for (float v : samples)
            most = std::max(most, std::abs(v));
        return most;
    };
    for (int k = 0; k < outputs; ++k) {
        // Channel k plays on output k, and notes were sent on channels 1 and 2 alone, so outputs
        // 0, 3 and 4 must stay silent.
        const bool sounds = k == 1 || k == 2;
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(loudest(buffers[2 * k + side]) > 0.001f, sounds) << "output " << k;
            // Silent effects still carry FluidSynth's tiny guard against denormals.
            EXPECT_EQ(loudest(buffers[2 * outputs + 2 * k + side]) > 0.001f, sounds)
                << "effects of output " << k;
        }
    }
    int worst = 0;
    for (int f = 0; f < frames; ++f)
        for (int side = 0; side < 2; ++side) {
            float sum = 0;
            for (int k = 0; k < outputs; ++k)
                sum += buffers[2 * k + side][f] + buffers[2 * outputs + 2 * k + side][f];
            // Scales the float sum to 16 bits and compares it with the interleaved sample, at 2 *
            // f + side. The notes must stay below full scale: the 16-bit output would clip there,
            // the sum would not.
            worst = std::max(worst, std::abs(int(std::lround(sum * 32766)) - one[2 * f + side]));
        }
    EXPECT_LE(worst, 2) << "dither aside, the same sound";
}

TEST(FluidSynthesizerTeardown, NothingReachesFluidSynthAfterDelete) {
    auto synth = FluidSynthesizer::offline();
    const int sfid = synth->sfload(tiny_bank);
    ASSERT_GE(sfid, 0);
    synth->program_select(0, sfid, 0, 0);
    synth->noteon(0, 69, 100);
    // The note is still sounding here, so deletion must also cope with active voices.
    synth->delete_synth();
    EXPECT_TRUE(synth->is_deleted());
    EXPECT_EQ(synth->noteon(0, 69, 100), -1);
    EXPECT_EQ(synth->noteoff(0, 69), -1);
    EXPECT_EQ(synth->cc(0, 123, 0), -1);
    EXPECT_EQ(synth->sfload(tiny_bank), -1);
    EXPECT_EQ(synth->program_select(0, sfid, 0, 0), -1);
    EXPECT_EQ(synth->setting("synth.gain", 0.5), -1);
    EXPECT_FALSE(synth->start());
    std::vector<std::int16_t> out;
    EXPECT_FALSE(synth->write_s16(100, out));
    EXPECT_TRUE(out.empty());
    synth->delete_synth(); // a second delete is harmless
}

TEST(FluidSynthesizerDrivers, AreMadeOnceAndOfflineNeverMakesAny) {
    QTemporaryDir dir;
    qputenv("KANTILO_AUDIO_DRIVER", "file");
    qputenv("KANTILO_AUDIO_FILE", dir.filePath("out.wav").toUtf8());
    FluidSynthesizer synth;
    // The variables are gone before start() is called, so the synthesizer must have read them in
    // its constructor. Removing them also keeps later tests in this process off the file driver.
    qunsetenv("KANTILO_AUDIO_DRIVER");
    qunsetenv("KANTILO_AUDIO_FILE");
    EXPECT_TRUE(synth.start());
    EXPECT_TRUE(synth.start());
    EXPECT_TRUE(synth.has_audio_output());
    // While the driver pulls the sound, nobody else may.
    std::vector<std::int16_t> out;
    EXPECT_FALSE(synth.write_s16(100, out));
    synth.delete_synth();
    EXPECT_FALSE(synth.has_audio_output());
    EXPECT_TRUE(QFile::exists(dir.filePath("out.wav")));

    auto offline = FluidSynthesizer::offline();
    EXPECT_FALSE(offline->start());
    EXPECT_FALSE(offline->has_audio_output());
    EXPECT_TRUE(offline->write_s16(100, out));
    EXPECT_EQ(out.size(), 200u);
}

// FluidSynth has separate setters for integers, numbers and strings: polyphony, gain and driver
// name take one each. An unknown name fails like a wrong type, with -1.
TEST(FluidSynthesizerSettings, ChoosesTheSetterByTheValuesType) {
    auto synth = FluidSynthesizer::offline();
    EXPECT_EQ(synth->setting("synth.polyphony", 128), 0);
    EXPECT_EQ(synth->setting("synth.gain", 0.5), 0);
    EXPECT_EQ(synth->setting("audio.driver", QString("file")), 0);
    // The wrong type for a setting is refused by FluidSynth.
    EXPECT_EQ(synth->setting("synth.polyphony", QString("many")), -1);
    EXPECT_EQ(synth->setting("no.such.setting", 1), -1);
}

} // namespace
