/*
 * Escapes text into quoted JSON strings. One routine does the escaping byte by byte; the QString
 * form cuts its text at lone surrogates, passes the runs between them through that routine and
 * joins the results inside a single pair of quotes.
 */
#include "notation/json_string.h"

void append_json_string(std::string& out, std::string_view utf8) {
    static const char* digits = "0123456789abcdef";
    out.push_back('"');
    for (const char ch : utf8) {
        // Unsigned, so that the bytes of multi-byte characters (0x80 and up) do not compare as
        // below 0x20 and are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\u00";
                out.push_back(digits[c >> 4]);
                out.push_back(digits[c & 15]);
            } else {
                out.push_back(ch);
            }
        }
    }
    out.push_back('"');
}

std::string json_string(std::string_view utf8) {
    std::string out;
    append_json_string(out, utf8);
    return out;
}

QString json_string(const QString& text) {
    // Runs of whole characters go through the UTF-8 form; a lone surrogate
    // is kept exactly as an escape of its own.
    QString out;
    std::string part;
    int run = 0;
    const int n = text.size();
    auto flush = [&](int end) {
        part.clear();
        append_json_string(part, text.mid(run, end - run).toStdString());
        // Drops the quotes that append_json_string put around the run; an empty run adds nothing.
        out += QString::fromStdString(part.substr(1, part.size() - 2));
    };
    out += QLatin1Char('"');
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (!c.isSurrogate())
            continue;
        // A proper pair stays in the run; stepping over its low half keeps that from being taken
        // for a lone surrogate.
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        flush(i);
        out += QString::asprintf("\\u%04x", unsigned(c.unicode()));
        run = i + 1;
    }
    flush(n);
    out += QLatin1Char('"');
    return out;
}
