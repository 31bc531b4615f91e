#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "documents/value_stream/value_tree.h"

// A value tree that JSON cannot show, or JSON text that is no value tree.
class ValueJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One JSON document on one line: dictionaries as objects in their stored
// order (integer keys as their digits), lists as arrays, integers with all
// their digits. A shared value is written out at each place; a value that
// contains itself cannot be, and is refused.
std::string value_to_json(const ValueTree& tree);

// Objects, arrays, strings and integers (of any size the format can hold);
// every value a new object. Floats, true, false and null are refused.
ValueTree value_from_json(std::string_view text);
