#pragma once

#include <string>
#include <string_view>

#include <QString>

// The JSON form of a text, quotes included: '"' and '\' escaped, line feed,
// carriage return and tab as \n, \r and \t, every other control character
// (and DEL) as \u00XX; everything else as it is. Whatever the text holds,
// the result is a valid JSON string.

// Appends the form of a UTF-8 text; bytes that are no UTF-8 pass unchanged.
void append_json_string(std::string& out, std::string_view utf8);
std::string json_string(std::string_view utf8);
// A lone surrogate, which has no UTF-8 form, is written as \uXXXX.
QString json_string(const QString& text);
