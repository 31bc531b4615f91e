#include "notation/beat_cell_parser.h"

#include <algorithm>
#include <string_view>

#include <QVarLengthArray>

namespace {
// The cell is read by code points, so a character outside the Basic
// Multilingual Plane (an emoji) is one character, as the user sees it. A lone
// surrogate stays a character of its own and is written back unchanged.
using CodePoints = QVarLengthArray<char32_t, 64>;
using Utf16 = QVarLengthArray<char16_t, 16>;

// Placeholders that live only while a cell is parsed: a comma read as the low
// octave mark, an apostrophe read as the high one.
constexpr char32_t low_mark = U'*';
constexpr char32_t high_mark = U'!';

void decode(QStringView text, CodePoints& out) {
    const qsizetype n = text.size();
    out.reserve(std::min<qsizetype>(n, MAX_BEAT_CELL_LENGTH));
    for (qsizetype i = 0; i < n && out.size() < MAX_BEAT_CELL_LENGTH; ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < n &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            out.append(QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else {
            out.append(unit);
        }
    }
}

void append_utf16(Utf16& out, char32_t c) {
    if (c > 0xFFFF) {
        out.append(QChar::highSurrogate(c));
        out.append(QChar::lowSurrogate(c));
    } else {
        out.append(char16_t(c));
    }
}

QString to_qstring(const Utf16& units) {
    return QString(reinterpret_cast<const QChar*>(units.constData()), int(units.size()));
}

// Replaces the non-overlapping occurrences of the pair (a, b), left to right;
// what is written is not looked at again.
void replace_pair(CodePoints& text, CodePoints& scratch, char32_t a, char32_t b,
                  std::u32string_view replacement) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i + 1 < n && !(text[i] == a && text[i + 1] == b))
        ++i;
    if (i + 1 >= n)
        return;
    scratch.clear();
    scratch.append(text.constData(), i);
    while (i < n) {
        if (i + 1 < n && text[i] == a && text[i + 1] == b) {
            scratch.append(replacement.data(), qsizetype(replacement.size()));
            i += 2;
        } else {
            scratch.append(text[i]);
            ++i;
        }
    }
    text = scratch;
}

// Tells octave commas and apostrophes from the marks that divide the beat.
void rewrite_marks(CodePoints& text) {
    bool has_comma = false;
    bool has_apostrophe = false;
    for (char32_t c : text) {
        has_comma = has_comma || c == U',';
        has_apostrophe = has_apostrophe || c == U'\'';
    }
    CodePoints scratch;
    if (has_comma) {
        replace_pair(text, scratch, U',', U',', U"*,");
        replace_pair(text, scratch, U',', U'.', U"*.");
    }
    if (has_apostrophe)
        replace_pair(text, scratch, U'\'', U'.', U"!.");
    if (has_comma) {
        // A quarter right after a dotted half is held: d.,r sounds d for three quarters.
        replace_pair(text, scratch, U'.', U',', U".-,");
        replace_pair(text, scratch, U'i', U',', U"i*");
        replace_pair(text, scratch, U'a', U',', U"a*");
    }
}

bool is_one_letter_syllable(char32_t c) {
    switch (c) {
    case U'd':
    case U'r':
    case U'm':
    case U'f':
    case U's':
    case U'l':
    case U't':
        return true;
    default:
        return false;
    }
}

// A mark that ends the cell right after a syllable is its octave mark.
void mark_final_octave(CodePoints& text) {
    const qsizetype n = text.size();
    if (n >= 2 && is_one_letter_syllable(text[n - 2])) {
        if (text[n - 1] == U',')
            text[n - 1] = low_mark;
        else if (text[n - 1] == U'\'')
            text[n - 1] = high_mark;
    }
}

bool is_short_text(const CodePoints& text) {
    const qsizetype n = text.size();
    if (n <= 1)
        return true;
    if (n == 2)
        return text[1] == U',' || text[1] == U'\'';
    return n == 3 && (text[1] == U'a' || text[1] == U'i') && text[2] == U'\'';
}

// Characters that belong to the token before them: octave marks (written or
// placeholder) and the second letter of di, ri, fi, si, ta.
bool extends_token(char32_t c) {
    return c == low_mark || c == U'\'' || c == high_mark || c == U'i' || c == U'a';
}

void scan(const CodePoints& text, ParsedCell& result) {
    static const Rational quarter(1, 4);
    static const Rational half(1, 2);
    const qsizetype n = text.size();
    Rational somme_duration_;
    Rational length_left = 1;
    Utf16 token;
    qsizetype p = 0;
    while (p < n) {
        const char32_t c = text[p];
        if (c == low_mark || c == high_mark || c == U'i' || c == U'a') {
            ++p;
            continue;
        }
        token.clear();
        Rational duration;
        qsizetype resume = -1;
        qsizetype look = p + 1;
        if (c == U',' || c == U'.') {
            // A cell that opens with a mark opens with a rest, and the mark is its length.
            if (p + 1 < n)
                look = p;
        } else {
            append_utf16(token, c);
        }
        for (qsizetype q = look; q < n; ++q) {
            const char32_t x = text[q];
            if (extends_token(x)) {
                append_utf16(token, x == low_mark ? U',' : x == high_mark ? U'\'' : x);
                if (q == n - 1) {
                    resume = q + 1;
                    duration = length_left;
                }
            } else if (x == U',' || x == U'.') {
                duration += x == U',' ? quarter : half;
                if (x == U'.' && somme_duration_ > 0)
                    duration -= somme_duration_;
                somme_duration_ += duration;
                length_left = 1 - somme_duration_;
            } else {
                resume = q;
                break;
            }
        }
        const bool lone_mark = token.size() == 1 && (token[0] == u',' || token[0] == u'\'');
        if (!lone_mark) {
            if (resume < 0)
                duration = length_left;
            result.tokens.append(to_qstring(token));
            result.durations.push_back(duration);
        }
        p = resume >= 0 ? resume : p + 1;
    }
}

void prepare_cell(const QString& text, CodePoints& cell) {
    decode(QStringView(text).trimmed(), cell);
    rewrite_marks(cell);
    mark_final_octave(cell);
}
} // namespace

QString rewrite_beat_cell(const QString& text) {
    CodePoints cell;
    prepare_cell(text, cell);
    Utf16 units;
    for (char32_t c : cell)
        append_utf16(units, c);
    return to_qstring(units);
}

ParsedCell get_all_note_and_duration(const QString& text) {
    ParsedCell result;
    CodePoints cell;
    prepare_cell(text, cell);

    if (is_short_text(cell)) {
        Utf16 whole;
        for (char32_t c : cell)
            append_utf16(whole, c);
        // Placeholders stay as they are here: ",," gives the token "*,".
        result.tokens.append(to_qstring(whole));
        result.durations.push_back(1);
        return result;
    }

    scan(cell, result);

    // Three notes divided by two dots are a triplet of exact thirds.
    if (result.tokens.size() == 3 && std::count(cell.cbegin(), cell.cend(), U'.') == 2)
        result.durations.assign(3, Rational(1, 3));
    return result;
}
