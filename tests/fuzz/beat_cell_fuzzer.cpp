// Any text a cell can hold goes through the parser, the check and the key
// mark resolution without a fault, and the parser's two lists stay parallel.
// Run (one process):
//   build-fuzz/tests/fuzz/beat_cell_fuzzer CORPUS_DIR tests/fuzz/corpus/beat_cell -max_len=4096
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QString>

#include "notation/beat_cell_check.h"
#include "notation/beat_cell_parser.h"
#include "notation/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses how the rest becomes text: UTF-8 as typed or
    // pasted, or raw UTF-16 so that lone surrogates reach the code too.
    const bool raw_utf16 = data[0] & 1;
    const char* bytes = reinterpret_cast<const char*>(data + 1);
    const int length = static_cast<int>(size - 1);
    QString text;
    if (raw_utf16) {
        text.resize(length / 2);
        std::memcpy(text.data(), bytes, static_cast<std::size_t>(length / 2) * 2);
    } else {
        text = QString::fromUtf8(bytes, length);
    }

    const ParsedCell cell = get_all_note_and_duration(text);
    if (cell.tokens.size() != static_cast<int>(cell.durations.size()))
        std::abort();
    for (const QString& token : cell.tokens) {
        if (const auto pitch = pitch_name_of(token, "B", 1 + (data[0] >> 1) % 4)) {
            const int midi = midi_number(*pitch);
            if (midi < 36 || midi > 94)
                std::abort();
        }
    }
    for (const Rational& duration : cell.durations)
        (void)duration.to_string();
    (void)rewrite_beat_cell(text);
    (void)check_cell_content(text);
    (void)resolve_key_mark(prepare_key_mark(text));
    return 0;
}
