// Any bytes as a Standard MIDI File: the import either refuses them with
// its own error or gives a song that plays and saves as it is.
#include <cstdint>

#include <QByteArray>

#include "documents/exchange/midi_import.h"
#include "imported_song_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        check_imported_song(import_midi(
            QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)), "fuzz.kar"));
    } catch (const ImportError&) {
    }
    return 0;
}
