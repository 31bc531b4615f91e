#pragma once

#include <cstdint>
#include <string>

#include <QString>

// The UTF-8 encoder of every text the value stream holds: the project
// record's and the JSON form's.

// A code point at most U+10FFFF, not a surrogate.
inline void append_utf8(std::string& out, std::uint32_t c) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// Replaces `out` with the text's UTF-8, reusing its buffer: half a million
// cells come through here. A lone surrogate has no UTF-8 form and becomes
// U+FFFD; Qt's own encoder would write "?", which would change saved files.
inline void to_utf8(const QString& text, std::string& out) {
    out.clear();
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const auto n = text.size();
    for (decltype(text.size()) i = 0; i < n; ++i) {
        std::uint32_t c = p[i];
        if (c < 0x80) {
            out.push_back(char(c));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        append_utf8(out, c);
    }
}
