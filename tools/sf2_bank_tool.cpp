// kantilo-sf2: makes the sound banks shipped beside the program.
//
//   kantilo-sf2 list IN.sf2
//   kantilo-sf2 extract IN.sf2 BANK:PRESET OUT.sf2 [NAME]
//   kantilo-sf2 tone sine|triangle|square|saw OUT.sf2 [NAME]
//   kantilo-sf2 shipped GM.sf2 OUTDIR
//
// "shipped" writes the six banks; when GM.sf2 is missing or unreadable it
// writes small generated banks under the same names, so the program always
// has banks to start with.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/sf2_file.h"

namespace {

// One row of the shipped set. `file` serves twice, as the output name without its extension and as
// the name stored inside the bank; `bank` and `preset` select the source preset, and `fallback` is
// the waveform used when that preset cannot be extracted.
struct ShippedBank {
    const char* file;
    int bank;
    int preset;
    sf2::Waveform fallback;
};
constexpr ShippedBank shipped_banks[] = {
    {"01 Piano", 0, 0, sf2::Waveform::triangle},
    {"02 Piano Elec", 0, 4, sf2::Waveform::sine},
    {"03 StudioStrings", 0, 49, sf2::Waveform::saw},
    {"04 String_Ensemble", 0, 48, sf2::Waveform::saw},
    {"05 Organ", 0, 19, sf2::Waveform::square},
    {"06 Choir", 0, 52, sf2::Waveform::sine},
};

int fail(const std::string& message) {
    std::fprintf(stderr, "kantilo-sf2: %s\n", message.c_str());
    return 1;
}

// Matching is exact and case-sensitive. On unknown text `out` is left unwritten, so callers must
// test the result before using it.
bool parse_waveform(const std::string& text, sf2::Waveform& out) {
    if (text == "sine")
        out = sf2::Waveform::sine;
    else if (text == "triangle")
        out = sf2::Waveform::triangle;
    else if (text == "square")
        out = sf2::Waveform::square;
    else if (text == "saw")
        out = sf2::Waveform::saw;
    else
        return false;
    return true;
}

int list(const std::string& in) {
    std::string error;
    auto font = sf2::read_file(in, error);
    if (!font)
        return fail(in + ": " + error);
    // The last record is the table's terminal, not a preset. Writing the bound as p + 1 < size
    // also avoids the unsigned wrap that size - 1 would give on an empty table.
    for (std::size_t p = 0; p + 1 < font->presets.size(); ++p)
        std::printf("%d:%d %s\n", font->presets[p].bank, font->presets[p].preset,
                    font->presets[p].name.c_str());
    return 0;
}

int extract(const std::string& in, const std::string& which, const std::string& out,
            const std::string& name) {
    int bank = 0, preset = 0;
    // Both numbers have to convert: "0:48" yields 2 and goes on, "48" yields 1 and is refused.
    if (std::sscanf(which.c_str(), "%d:%d", &bank, &preset) != 2)
        return fail("BANK:PRESET expected, got " + which);
    std::string error;
    auto font = sf2::read_file(in, error);
    if (!font)
        return fail(in + ": " + error);
    auto one = sf2::extract_preset(*font, bank, preset, name, error);
    // The short circuit keeps `one` from being dereferenced when extraction failed. Both calls
    // report through the same `error`, so one exit serves them.
    if (!one || !sf2::write_file_atomically(out, *one, error))
        return fail(error);
    return 0;
}

int tone(const std::string& kind, const std::string& out, const std::string& name) {
    sf2::Waveform waveform;
    if (!parse_waveform(kind, waveform))
        return fail("unknown waveform " + kind);
    std::string error;
    if (!sf2::write_file_atomically(out, sf2::make_tone_bank(waveform, name), error))
        return fail(error);
    return 0;
}

int shipped(const std::string& gm_path, const std::filesystem::path& dir) {
    std::error_code ec;
    // Passing `ec` keeps this call from throwing; a directory that could not be made shows up as a
    // failed write of the first bank.
    std::filesystem::create_directories(dir, ec);
    std::string error;
    std::optional<sf2::SoundFont> gm;
    // Testing for the file first leaves `error` empty when it is absent, which is how the message
    // below tells "missing" from a parse failure.
    if (std::filesystem::exists(gm_path))
        gm = sf2::read_file(gm_path, error);
    if (!gm)
        std::fprintf(stderr, "kantilo-sf2: %s unusable (%s); writing generated banks instead\n",
                     gm_path.c_str(), error.empty() ? "missing" : error.c_str());
    for (const ShippedBank& b : shipped_banks) {
        const std::filesystem::path out = dir / (std::string(b.file) + ".sf2");
        std::optional<sf2::SoundFont> font;
        // Each bank falls back on its own, so one preset absent from the GM file does not affect
        // the others.
        if (gm)
            font = sf2::extract_preset(*gm, b.bank, b.preset, b.file, error);
        if (!font) {
            if (gm)
                std::fprintf(stderr, "kantilo-sf2: %s: %s; generated instead\n", b.file,
                             error.c_str());
            font = sf2::make_tone_bank(b.fallback, b.file);
        }
        // A failed write ends the run with status 1; banks written earlier in the loop stay in
        // place.
        if (!sf2::write_file_atomically(out, *font, error))
            return fail(error);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "list" && argc == 3)
        return list(argv[2]);
    if (command == "extract" && (argc == 5 || argc == 6))
        return extract(argv[2], argv[3], argv[4], argc == 6 ? argv[5] : "bank");
    if (command == "tone" && (argc == 4 || argc == 5))
        return tone(argv[2], argv[3], argc == 5 ? argv[4] : "tone");
    if (command == "shipped" && argc == 4)
        return shipped(argv[2], argv[3]);
    std::fprintf(stderr, "usage: kantilo-sf2 list IN.sf2\n"
                         "       kantilo-sf2 extract IN.sf2 BANK:PRESET OUT.sf2 [NAME]\n"
                         "       kantilo-sf2 tone sine|triangle|square|saw OUT.sf2 [NAME]\n"
                         "       kantilo-sf2 shipped GM.sf2 OUTDIR\n");
    // Status 2 marks a wrong command line, while fail() returns 1 for a command that was
    // understood but did not succeed.
    return 2;
}
