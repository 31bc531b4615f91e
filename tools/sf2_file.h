#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A SoundFont 2 file held in memory: the INFO entries, the 16-bit sample
// data and the nine "hydra" tables of the pdta list, each table ending with
// its terminal record as in the file. Plain C++: the build-time bank tool uses
// it without Qt or FluidSynth.
namespace sf2 {

struct PresetHeader {
    std::string name; // up to 20 bytes
    std::uint16_t preset = 0;
    std::uint16_t bank = 0;
    std::uint16_t bag_index = 0;
    std::uint32_t library = 0, genre = 0, morphology = 0;
};
struct Bag {
    std::uint16_t gen_index = 0;
    std::uint16_t mod_index = 0;
};
struct Modulator {
    std::uint16_t src = 0, dest = 0;
    std::int16_t amount = 0;
    std::uint16_t amount_src = 0, transform = 0;
};
struct Generator {
    std::uint16_t oper = 0;
    std::uint16_t amount = 0; // a word, two bytes for ranges, or a signed word
};
struct Instrument {
    std::string name;
    std::uint16_t bag_index = 0;
};
struct SampleHeader {
    std::string name;
    std::uint32_t start = 0, end = 0, loop_start = 0, loop_end = 0, sample_rate = 0;
    std::uint8_t original_pitch = 60;
    std::int8_t pitch_correction = 0;
    std::uint16_t sample_link = 0, sample_type = 1;
};
struct InfoEntry {
    std::string id; // four characters
    std::string data;
};

enum GeneratorOper : std::uint16_t {
    gen_pan = 17,
    gen_release_vol_env = 38,
    gen_instrument = 41,
    gen_key_range = 43,
    gen_initial_attenuation = 48,
    gen_sample_id = 53,
    gen_sample_modes = 54,
    gen_overriding_root_key = 58,
};

struct SoundFont {
    std::vector<InfoEntry> info;
    std::vector<std::int16_t> samples;
    std::vector<PresetHeader> presets;
    std::vector<Bag> preset_bags;
    std::vector<Modulator> preset_mods;
    std::vector<Generator> preset_gens;
    std::vector<Instrument> instruments;
    std::vector<Bag> instrument_bags;
    std::vector<Modulator> instrument_mods;
    std::vector<Generator> instrument_gens;
    std::vector<SampleHeader> sample_headers;

    // Entry `id` of INFO, empty when absent.
    std::string info_text(const std::string& id) const;
};

// Parses a whole file. Every chunk is bounds-checked and every index of the
// hydra is checked against the table it points into, so that a SoundFont
// that comes back can be walked without further checks. Nothing and a reason
// in `error` when the bytes are no valid SoundFont 2.
std::optional<SoundFont> parse(const std::uint8_t* data, std::size_t size, std::string& error);
std::optional<SoundFont> read_file(const std::string& path, std::string& error);

std::vector<std::uint8_t> serialize(const SoundFont& font);
bool write_file(const std::string& path, const SoundFont& font, std::string& error);
// Writes to a temporary name first, so an interrupted build never leaves a
// half-written bank that looks finished.
bool write_file_atomically(const std::string& path, const SoundFont& font, std::string& error);

// A new SoundFont holding only the preset bank:preset of `font`, renumbered to
// bank 0 preset 0, with only the instruments and samples it uses. `name`
// becomes the bank's INAM (the preset keeps its own name).
std::optional<SoundFont> extract_preset(const SoundFont& font, int bank, int preset,
                                        const std::string& name, std::string& error);

enum class Waveform { sine, triangle, square, saw };
// A small generated bank: one looped single-cycle waveform, 100 samples per
// cycle at 44000 Hz, so that its root key 69 sounds at exactly 440 Hz; one
// instrument over the whole keyboard at bank 0 preset 0.
SoundFont make_tone_bank(Waveform waveform, const std::string& name);

} // namespace sf2
