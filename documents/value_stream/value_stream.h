#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "documents/value_stream/value_tree.h"

// Raised when bytes are not a value stream this reader accepts, or when a
// tree cannot be written as one. The text says why, in French.
class ValueStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// No project file nests beyond a few levels; deeper data is refused rather
// than walked.
inline constexpr int max_value_depth = 1000;

// Writes the tree from its root as a version 4 stream: PROTO, the framed
// values, STOP. Throws ValueStreamError for a tree nested deeper than
// max_value_depth or an integer longer than 255 bytes.
std::string encode_value_stream(const ValueTree& tree);

// Reads one value stream of version 2 to 5 from the first byte; the result's
// root is the value on top of the stack at STOP. Throws ValueStreamError.
ValueTree decode_value_stream(std::string_view bytes);

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool is_valid_utf8(std::string_view bytes);
