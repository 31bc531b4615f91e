#include "notation/beat_cell_writer.h"

#include <algorithm>
#include <optional>

#include "notation/beat_cell_check.h"
#include "notation/beat_cell_parser.h"
#include "notation/keys.h"
#include "notation/rational.h"

namespace {
using Kind = BeatSlot::Kind;

// A run of the beat that Play hears as one thing: a note with its holds, a
// rest with whatever follows it silently, or the previous cell going on.
struct Segment {
    Rational start;
    Kind kind;
    QString syllable;
    friend bool operator==(const Segment&, const Segment&) = default;
};

void append_segment(std::vector<Segment>& segments, Segment next) {
    if (!segments.empty()) {
        // A hold lengthens whatever came before it, a note or a rest; a rest
        // after a rest is the same silence.
        if (next.kind == Kind::hold)
            return;
        if (next.kind == Kind::rest && segments.back().kind == Kind::rest)
            return;
    }
    segments.push_back(std::move(next));
}

std::vector<Segment> segments_of_slots(const std::vector<BeatSlot>& pieces) {
    std::vector<Segment> segments;
    const auto count = std::int64_t(pieces.size());
    for (std::int64_t i = 0; i < count; ++i)
        append_segment(segments, {Rational(i, count), pieces[i].kind, pieces[i].syllable});
    return segments;
}

// How Play hears a text: nothing when the check refuses it, when a token
// would be dropped or would not move the voice on, or when the tokens do not
// fill exactly one beat.
std::optional<std::vector<Segment>> segments_of_text(const QString& text) {
    if (check_cell_content(text))
        return std::nullopt;
    const ParsedCell cell = get_all_note_and_duration(text);
    std::vector<Segment> segments;
    Rational at;
    for (int i = 0; i < cell.tokens.size(); ++i) {
        const QString& token = cell.tokens[i];
        const Rational& duration = cell.durations[std::size_t(i)];
        if (duration <= Rational(0))
            return std::nullopt;
        Kind kind = Kind::note;
        if (token == "-")
            kind = Kind::hold;
        else if (token.isEmpty())
            kind = Kind::rest;
        else if (!pitch_name_of(token, "C", 1))
            return std::nullopt;
        append_segment(segments, {at, kind, kind == Kind::note ? token : QString()});
        at += duration;
    }
    if (at != Rational(1))
        return std::nullopt;
    return segments;
}

QString token_text(const Segment& segment) {
    switch (segment.kind) {
    case Kind::note:
        return segment.syllable;
    case Kind::hold:
        return "-";
    case Kind::rest:
        break;
    }
    return QString();
}

// The usual way of writing each division of the beat, "%n" standing for the
// n-th run. Quarter forms first, then the triplet ones.
struct Form {
    std::vector<int> lengths; // in pieces
    int pieces;
    const char* pattern;
};

const std::vector<Form>& forms() {
    static const std::vector<Form> table = {
        {{4}, 4, "%1"},
        {{2, 2}, 4, "%1.%2"},
        {{3, 1}, 4, "%1.,%2"},
        {{1, 3}, 4, "%1,%2.-"},
        {{2, 1, 1}, 4, "%1.%2,%3"},
        {{1, 1, 2}, 4, "%1,%2.%3"},
        {{1, 2, 1}, 4, "%1,%2.-,%3"},
        {{1, 1, 1, 1}, 4, "%1,%2.%3,%4"},
        {{3}, 3, "%1"},
        {{1, 1, 1}, 3, "%1.%2.%3"},
        {{2, 1}, 3, "%1.-.%2"},
        {{1, 2}, 3, "%1.%2.-"},
    };
    return table;
}

std::optional<QString> exact_text(const std::vector<BeatSlot>& pieces) {
    const std::vector<Segment> wanted = segments_of_slots(pieces);
    const int count = int(pieces.size());
    std::vector<int> lengths;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const Rational end = i + 1 < wanted.size() ? wanted[i + 1].start : Rational(1);
        lengths.push_back(int(((end - wanted[i].start) * count).floor()));
    }
    for (const Form& form : forms()) {
        if (form.pieces != count || form.lengths != lengths)
            continue;
        QString text = form.pattern;
        for (const Segment& segment : wanted)
            text = text.arg(token_text(segment));
        if (segments_of_text(text) == wanted)
            return text;
    }
    return std::nullopt;
}

// Halves and whole beats are written on the quarter grid.
std::vector<BeatSlot> on_writable_grid(const std::vector<BeatSlot>& pieces) {
    if (pieces.size() == 3 || pieces.size() == 4)
        return pieces;
    std::vector<BeatSlot> quarters;
    const std::size_t stretch = pieces.empty() ? 4 : 4 / std::min<std::size_t>(pieces.size(), 4);
    for (std::size_t i = 0; i < 4; ++i) {
        if (i / stretch >= pieces.size())
            quarters.push_back(BeatSlot::hold());
        else if (i % stretch == 0)
            quarters.push_back(pieces[i / stretch]);
        else
            quarters.push_back(pieces[i / stretch].kind == Kind::rest ? BeatSlot::rest()
                                                                      : BeatSlot::hold());
    }
    if (pieces.empty())
        quarters.front() = BeatSlot::rest();
    return quarters;
}
} // namespace

WrittenBeat write_beat_cell(std::vector<BeatSlot> pieces) {
    pieces = on_writable_grid(pieces);
    WrittenBeat written;
    for (;;) {
        if (std::optional<QString> text = exact_text(pieces)) {
            written.text = *text;
            return written;
        }
        // A rest can only open a cell, follow a hold at its end (".," and
        // "-,"), or end a triplet: shorten the first one that cannot be
        // written by holding the note before it.
        std::size_t unwritable = 0;
        for (std::size_t i = 1; i < pieces.size() && unwritable == 0; ++i)
            if (pieces[i].kind == Kind::rest && pieces[i - 1].kind != Kind::rest)
                unwritable = i;
        if (unwritable == 0)
            break;
        pieces[unwritable] = BeatSlot::hold();
        written.exact = false;
    }
    // Never reached with marked syllables; any other text plays as one token.
    written.text = token_text({Rational(0), pieces.front().kind, pieces.front().syllable});
    written.exact = false;
    return written;
}
