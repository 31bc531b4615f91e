// Any bytes, MusicXML text or .mxl archive: the import either refuses them
// with its own error or gives a song whose every cell Play accepts, that
// plays every note the import kept, and that saves and opens again as it is.
#include <cstdint>

#include <QByteArray>

#include "documents/exchange/musicxml_import.h"
#include "imported_song_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MusicXmlImport imported;
    try {
        imported = import_musicxml(
            QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)), "fuzz.xml");
    } catch (const MusicXmlError&) {
        return 0;
    }
    check_imported_song(imported);
    return 0;
}
