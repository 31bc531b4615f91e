// SoundFont files come from the user's sf2 folder and from the build's
// source SoundFont: the reader must refuse any damage without reading out of
// bounds, and what it accepts must survive extraction and writing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/sf2_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto font = sf2::parse(data, size, error);
    if (!font)
        return 0;
    for (std::size_t p = 0; p + 1 < font->presets.size() && p < 4; ++p) {
        const auto one = sf2::extract_preset(*font, font->presets[p].bank, font->presets[p].preset,
                                             "fuzz", error);
        if (!one)
            continue;
        const auto bytes = sf2::serialize(*one);
        if (!sf2::parse(bytes.data(), bytes.size(), error))
            __builtin_trap(); // an extracted bank must read back
    }
    return 0;
}
