// Any bytes: the reader either refuses them or gives a tree that the writer
// writes back to a stream which reads to the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "documents/project/project_record.h"
#include "documents/value_stream/value_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ValueTree tree;
    try {
        tree = decode_value_stream(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const ValueStreamError&) {
        return 0;
    }
    try {
        read_project_record(tree);
    } catch (const ProjectRecordError&) {
    }
    const std::string first = encode_value_stream(tree);
    const std::string second = encode_value_stream(decode_value_stream(first));
    if (first != second)
        std::abort();
    return 0;
}
