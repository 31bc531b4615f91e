/*
 * Checks the SoundFont code at three levels: the banks the build made, the sf2 functions on fonts
 * in memory, and the kantilo-sf2 tool run as a separate process. Valid fonts are judged by ear as
 * well as by structure: play() renders a key through FluidSynth and audio_probe measures the peak
 * or frequency. Damaged input must be refused with a message in `error`. The built banks and the
 * tool are looked up under KANTILO_BUILD_DIR, so they have to be built before these tests run.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "playback/fluid_synthesizer.h"
#include "tests/playback/audio_probe.h"
#include "tools/sf2_file.h"

namespace {

const QString tiny_bank = KANTILO_TEST_BANK;
const QString tool = QString(KANTILO_BUILD_DIR) + "/tools/kantilo-sf2";
// File names without ".sf2", used both to find the built banks and to check what the tool's
// "shipped" command writes. A renamed bank must change here too.
const QStringList shipped_names = {"01 Piano",           "02 Piano Elec", "03 StudioStrings",
                                   "04 String_Ensemble", "05 Organ",      "06 Choir"};

// Gives an empty vector when the file cannot be opened, so callers have to notice that themselves.
std::vector<std::uint8_t> file_bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

// Loads `path` into an offline FluidSynth, plays key `key` on bank 0 preset 0
// and gives the left channel of half a second.
std::vector<int> play(const QString& path, int key = 60) {
    // A bank that does not load gives an empty vector rather than a failed assertion; the caller's
    // check on the sound has to catch it.
    auto synth = FluidSynthesizer::offline();
    const int sfid = synth->sfload(path);
    if (sfid < 0)
        return {};
    synth->program_select(0, sfid, 0, 0);
    synth->noteon(0, key, 100);
    std::vector<std::int16_t> out;
    synth->write_s16(FluidSynthesizer::sample_rate / 2, out);
    return audio_probe::left(out, 2205);
}

// Every bank the build made holds one preset, 0:0, that sounds in FluidSynth.
class BuiltBank : public ::testing::TestWithParam<std::string> {};

TEST_P(BuiltBank, HoldsOnePresetZeroZeroThatSounds) {
    const QString path = QString::fromStdString(GetParam());
    std::string error;
    const auto font = sf2::read_file(GetParam(), error);
    ASSERT_TRUE(font) << path.toStdString() << ": " << error;
    // The format closes its lists with a terminal record, so one real preset makes two entries.
    ASSERT_EQ(font->presets.size(), 2u); // the preset and the terminal record
    EXPECT_EQ(font->presets[0].bank, 0);
    EXPECT_EQ(font->presets[0].preset, 0);
    // A low bar on the 16-bit scale, where full level is 32767: it tells sound from silence and
    // does not judge loudness.
    EXPECT_GT(audio_probe::peak(play(path)), 100) << path.toStdString();
}

std::vector<std::string> built_banks() {
    std::vector<std::string> paths = {tiny_bank.toStdString()};
    for (const QString& name : shipped_names)
        paths.push_back((QString(KANTILO_BUILD_DIR) + "/sf2/" + name + ".sf2").toStdString());
    return paths;
}

INSTANTIATE_TEST_SUITE_P(All, BuiltBank, ::testing::ValuesIn(built_banks()), [](const auto& info) {
    // GoogleTest accepts only letters, digits and underscores in these names, and they must be
    // unique. "01 Piano.sf2" becomes "01_Piano".
    QString name = QFileInfo(QString::fromStdString(info.param)).baseName();
    name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
    return name.toStdString();
});

TEST(Sf2File, TinyBankIsA440HzSineOnKey69) {
    // Two keys an octave apart check the tuning as well as the root: key 57 is 12 semitones below
    // 69, so it must sound at half of 440 Hz.
    EXPECT_NEAR(audio_probe::frequency(play(tiny_bank, 69)), 440.0, 1.0);
    EXPECT_NEAR(audio_probe::frequency(play(tiny_bank, 57)), 220.0, 1.0);
}

TEST(Sf2File, ParseThenSerializeGivesTheSameBytes) {
    const auto bytes = file_bytes(tiny_bank);
    std::string error;
    const auto font = sf2::parse(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(font) << error;
    // Comparing whole files shows that parsing drops nothing serialize needs, down to the order of
    // the records.
    EXPECT_EQ(sf2::serialize(*font), bytes);
}

// Three tone banks merged into one SoundFont with presets 0:0, 0:5 and 8:5.
sf2::SoundFont three_presets() {
    const sf2::Waveform kinds[] = {sf2::Waveform::sine, sf2::Waveform::saw, sf2::Waveform::square};
    const int numbers[][2] = {{0, 0}, {0, 5}, {8, 5}};
    sf2::SoundFont all = sf2::make_tone_bank(kinds[0], "three");
    // The terminal records come off first, so that new entries follow the real ones directly; one
    // set of terminals goes back on at the end. Left in place, they would sit in the middle of the
    // lists and shift the indices.
    all.presets.pop_back();
    all.preset_bags.pop_back();
    all.preset_gens.pop_back();
    all.instruments.pop_back();
    all.instrument_bags.pop_back();
    all.instrument_gens.pop_back();
    all.sample_headers.pop_back();
    for (int k = 1; k < 3; ++k) {
        const sf2::SoundFont one = sf2::make_tone_bank(kinds[k], "part");
        // Sample positions count from the start of the shared sample data, so the four positions
        // of the added header move by what was there before. The size must be read before the
        // insert.
        const auto sample_offset = std::uint32_t(all.samples.size());
        all.samples.insert(all.samples.end(), one.samples.begin(), one.samples.end());
        sf2::SampleHeader sample = one.sample_headers[0];
        sample.start += sample_offset;
        sample.end += sample_offset;
        sample.loop_start += sample_offset;
        sample.loop_end += sample_offset;
        // Headers point to their first zone and zones to their first generator. Each index is the
        // size of the target list just before the new entry is pushed, so the order of these
        // pushes matters.
        all.instruments.push_back({"tone", std::uint16_t(all.instrument_bags.size())});
        all.instrument_bags.push_back({std::uint16_t(all.instrument_gens.size()), 0});
        // Stops one short to leave out the part's own terminal generator.
        for (std::size_t g = 0; g + 1 < one.instrument_gens.size(); ++g) {
            sf2::Generator gen = one.instrument_gens[g];
            // In its own bank the sample has index 0; here it gets the index its header is about
            // to take, so this must run before the header is pushed below.
            if (gen.oper == sf2::gen_sample_id)
                gen.amount = std::uint16_t(all.sample_headers.size());
            all.instrument_gens.push_back(gen);
        }
        all.sample_headers.push_back(sample);
        sf2::PresetHeader preset = one.presets[0];
        preset.name = "preset " + std::to_string(k);
        preset.bank = std::uint16_t(numbers[k][0]);
        preset.preset = std::uint16_t(numbers[k][1]);
        preset.bag_index = std::uint16_t(all.preset_bags.size());
        all.presets.push_back(preset);
        all.preset_bags.push_back({std::uint16_t(all.preset_gens.size()), 0});
        // Each tone bank adds one instrument, so part k has instrument k: preset 8:5 is k = 2 and
        // leads to instrument 2 and sample 2.
        all.preset_gens.push_back({sf2::gen_instrument, std::uint16_t(k)});
    }
    // A record's range ends where the next one's begins, so the terminals close the last real
    // preset, instrument and zone. Each reads the size of the list it points to before that list
    // gets its own terminal.
    all.presets.push_back({"EOP", 0, 0, std::uint16_t(all.preset_bags.size()), 0, 0, 0});
    all.preset_bags.push_back({std::uint16_t(all.preset_gens.size()), 0});
    all.preset_gens.push_back({});
    all.instruments.push_back({"EOI", std::uint16_t(all.instrument_bags.size())});
    all.instrument_bags.push_back({std::uint16_t(all.instrument_gens.size()), 0});
    all.instrument_gens.push_back({});
    all.sample_headers.push_back({"EOS", 0, 0, 0, 0, 0, 0, 0, 0, 0});
    return all;
}

TEST(Sf2File, ExtractKeepsOnePresetWithOnlyWhatItUsesRenumberedToZeroZero) {
    const sf2::SoundFont source = three_presets();
    std::string error;
    // The merged font itself is valid.
    const auto source_bytes = sf2::serialize(source);
    ASSERT_TRUE(sf2::parse(source_bytes.data(), source_bytes.size(), error)) << error;

    // The source also holds 0:5, so a search by preset number alone would find "preset 1" and fail
    // the name check below. "Square" names the new bank, while the preset keeps its own name.
    const auto one = sf2::extract_preset(source, 8, 5, "Square", error);
    ASSERT_TRUE(one) << error;
    ASSERT_EQ(one->presets.size(), 2u);
    EXPECT_EQ(one->presets[0].name, "preset 2");
    EXPECT_EQ(one->presets[0].bank, 0);
    EXPECT_EQ(one->presets[0].preset, 0);
    // The one used and its terminal; the sine and saw entries must be gone.
    EXPECT_EQ(one->instruments.size(), 2u);
    ASSERT_EQ(one->sample_headers.size(), 2u);
    EXPECT_EQ(one->info_text("INAM"), "Square");
    // Only the square wave's samples, then the 46 zero points.
    const sf2::SampleHeader& kept = one->sample_headers[0];
    // The square wave was merged last, so its header has index 2.
    const sf2::SampleHeader& original = source.sample_headers[2];
    // Lengths and loop points are compared relative to the start, because the kept sample has
    // moved. Equal lengths also keep the std::equal below within the source data.
    ASSERT_EQ(kept.end - kept.start, original.end - original.start);
    EXPECT_EQ(kept.loop_start - kept.start, original.loop_start - original.start);
    EXPECT_TRUE(std::equal(one->samples.begin() + kept.start, one->samples.begin() + kept.end,
                           source.samples.begin() + original.start));
    EXPECT_EQ(one->samples.size(), std::size_t(kept.end - kept.start) + 46);

    QTemporaryDir dir;
    const QString path = dir.filePath("square.sf2");
    ASSERT_TRUE(sf2::write_file(path.toStdString(), *one, error)) << error;
    // Renumbered links could still parse and yet point to the wrong data; the written file must
    // also play in tune.
    EXPECT_NEAR(audio_probe::frequency(play(path, 69)), 440.0, 1.0);

    EXPECT_FALSE(sf2::extract_preset(source, 8, 6, "none", error));
    EXPECT_EQ(error, "no preset 8:6");
}

// A SoundFont comes from outside: damaged ones are refused with a reason.
TEST(Sf2File, RefusesEveryTruncationOfAValidBank) {
    const auto bytes = file_bytes(tiny_bank);
    // With an unreadable file the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(bytes.empty());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        // Declared inside the loop, so a message left from an earlier cut cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(sf2::parse(bytes.data(), size, error)) << "cut at " << size;
        EXPECT_FALSE(error.empty());
    }
}

// One way to break a valid font: `apply` edits it in memory and `reason` is a piece of text the
// refusal must contain. The lambdas must capture nothing, as they are stored as plain function
// pointers.
struct Damage {
    const char* name;
    void (*apply)(sf2::SoundFont&);
    const char* reason;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Damage. Failures
// then show the case's name instead of raw bytes.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedBank : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedBank, IsRefused) {
    // Each case starts from a fresh valid bank with one thing broken, so the reason found belongs
    // to that damage. Cases reach records by position, such as instrument_gens[3], and so depend
    // on the order in which make_tone_bank lays them out.
    sf2::SoundFont font = sf2::make_tone_bank(sf2::Waveform::sine, "damaged");
    GetParam().apply(font);
    const auto bytes = sf2::serialize(font);
    std::string error;
    EXPECT_FALSE(sf2::parse(bytes.data(), bytes.size(), error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedBank,
    ::testing::Values(
        Damage{"sample_past_data", [](sf2::SoundFont& f) { f.sample_headers[0].end = 999999; },
               "outside the sample data"},
        Damage{"instrument_out_of_range", [](sf2::SoundFont& f) { f.preset_gens[0].amount = 7; },
               "instrument"},
        Damage{"sample_out_of_range", [](sf2::SoundFont& f) { f.instrument_gens[3].amount = 3; },
               "sample"},
        Damage{"zone_past_generators",
               [](sf2::SoundFont& f) { f.instrument_bags.back().gen_index = 200; },
               "past its generators"},
        Damage{"preset_past_zones", [](sf2::SoundFont& f) { f.presets.back().bag_index = 9; },
               "past its zones"},
        Damage{"zones_backwards",
               [](sf2::SoundFont& f) {
                   // The first preset now starts at zone 1 and the terminal at zone 0, so its
                   // range would end before it begins.
                   f.presets[0].bag_index = 1;
                   f.presets[1].bag_index = 0;
               },
               "backwards"},
        Damage{"no_version", [](sf2::SoundFont& f) { f.info.erase(f.info.begin()); }, "ifil"},
        Damage{"bad_record_size", [](sf2::SoundFont& f) { f.preset_bags.clear(); }, "pbag"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sf2File, RefusesFilesThatAreNoSoundFont) {
    // The last two strings contain zero bytes, hence the explicit length 12; without it they would
    // stop at the first zero. One is a complete RIFF header of form WAVE, the other has the right
    // form but claims 0x7fffffff bytes where only 4 follow.
    for (const std::string& text : {std::string(), std::string("this is a text file\n"),
                                    std::string("RIFF\x04\x00\x00\x00WAVE", 12),
                                    std::string("RIFF\xff\xff\xff\x7fsfbk", 12)}) {
        std::string error;
        EXPECT_FALSE(
            sf2::parse(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(sf2::read_file("/no/such/file.sf2", error));
}

// Without the General MIDI SoundFont the build still gets six banks to start
// with.
TEST(BankTool, WritesGeneratedBanksWhenTheGeneralMidiSoundFontIsMissing) {
    QTemporaryDir dir;
    QProcess run;
    run.start(tool, {"shipped", dir.filePath("missing-GM.sf2"), dir.filePath("sf2")});
    // False also when the tool could not be started, which ends the test before the exit code is
    // read.
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    for (const QString& name : shipped_names) {
        const QString path = dir.filePath("sf2/" + name + ".sf2");
        // Each generated bank must be a real, tuned one: key 69 has to sound at 440 Hz, whatever
        // instrument the file name promises.
        EXPECT_NEAR(audio_probe::frequency(play(path, 69)), 440.0, 1.0) << name.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("sf2/01 Piano.sf2.part")));
}

TEST(BankTool, RefusesADamagedSourceWithAMessage) {
    QTemporaryDir dir;
    QFile bad(dir.filePath("bad.sf2"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("RIFF");
    // Closing writes out the buffered bytes, so the tool finds the four on disk: the right tag,
    // but no size or form after it.
    bad.close();
    QProcess run;
    run.start(tool, {"extract", bad.fileName(), "0:0", dir.filePath("out.sf2")});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 1);
    EXPECT_TRUE(run.readAllStandardError().contains("not a RIFF file"));
    // A refused source must leave no output file that could be taken for a bank.
    EXPECT_FALSE(QFile::exists(dir.filePath("out.sf2")));
}

} // namespace
