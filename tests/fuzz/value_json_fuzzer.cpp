// Any text given to `kantilo-cli encode` or `save`: the JSON reader refuses
// it or gives a tree whose stream and JSON forms both come back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "documents/value_stream/value_json.h"
#include "documents/value_stream/value_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ValueTree tree;
    try {
        tree = value_from_json(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ValueJsonError&) {
        return 0;
    }
    const std::string json = value_to_json(tree);
    const ValueTree back = decode_value_stream(encode_value_stream(tree));
    if (value_to_json(back) != json || value_to_json(value_from_json(json)) != json)
        std::abort();
    return 0;
}
