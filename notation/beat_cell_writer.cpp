#include "notation/beat_cell_writer.h"

#include <algorithm>
#include <bit>
#include <optional>

#include <QHash>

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

// The usual form of the pieces, as written, whether or not it reads back.
QString form_text(const std::vector<BeatSlot>& pieces, const std::vector<Segment>& wanted) {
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
        return text;
    }
    // Every division of three or four pieces has its form.
    return token_text(wanted.front());
}

// The form's text, when the parser reads it back as exactly the pieces.
std::optional<QString> exact_text(const std::vector<BeatSlot>& pieces) {
    const std::vector<Segment> wanted = segments_of_slots(pieces);
    QString text = form_text(pieces, wanted);
    if (segments_of_text(text) == wanted)
        return text;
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

std::optional<WrittenBeat> written_without_cache(std::vector<BeatSlot> pieces) {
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
            return std::nullopt;
        pieces[unwritable] = BeatSlot::hold();
        written.exact = false;
    }
}

QString cache_key(const std::vector<BeatSlot>& pieces) {
    QString key;
    for (const BeatSlot& piece : pieces) {
        key += QChar(u'0' + int(piece.kind));
        key += piece.syllable;
        key += u'|';
    }
    return key;
}

// Where the rhythm has to be searched for, the same few beats are tried again
// and again: their verdicts are kept, a bounded number of them.
constexpr int cache_limit = 4096;

// One candidate writing of a beat: the slot of each note on a grid.
struct Placing {
    Rational error;
    Rational largest; // the largest distance of one note
    int grid = 4;
    std::vector<int> places; // the slot of each note
};

// The pieces of a placing: a note at its slot, else the note before it going
// on or, when a rest follows that note and it ends by the middle of the slot,
// a rest.
std::vector<BeatSlot> pieces_of(const BeatContent& content, const Placing& placing) {
    std::vector<BeatSlot> pieces;
    const Rational half_slot(1, 2 * placing.grid);
    std::size_t next = 0;
    bool sounding = content.held;
    std::optional<Rational> silent_from = content.held_silent_from;
    for (int slot = 0; slot < placing.grid; ++slot) {
        if (next < placing.places.size() && placing.places[next] == slot) {
            pieces.push_back(BeatSlot::note(content.notes[next].syllable));
            sounding = true;
            silent_from = content.notes[next].silent_from;
            ++next;
            continue;
        }
        if (sounding && silent_from && *silent_from < Rational(slot, placing.grid) + half_slot)
            sounding = false;
        pieces.push_back(sounding ? BeatSlot::hold() : BeatSlot::rest());
    }
    return pieces;
}

Rational distance(const Rational& a, const Rational& b) {
    return a < b ? b - a : a - b;
}

// Every way of giving the notes distinct slots in order, on quarters then on
// thirds, the nearest first.
std::vector<Placing> placings(const BeatContent& content) {
    std::vector<Placing> all;
    const int count = int(content.notes.size());
    for (int grid : {4, 3}) {
        if (count > grid)
            continue;
        for (int mask = 0; mask < (1 << grid); ++mask) {
            if (std::popcount(unsigned(mask)) != count)
                continue;
            Placing placing;
            placing.grid = grid;
            for (int slot = 0; slot < grid; ++slot)
                if (mask & (1 << slot)) {
                    const Rational moved =
                        distance(Rational(slot, grid), content.notes[placing.places.size()].onset);
                    placing.error += moved;
                    placing.largest = std::max(placing.largest, moved);
                    placing.places.push_back(slot);
                }
            all.push_back(std::move(placing));
        }
    }
    // The least moving in all, then the least moving of any one note.
    std::stable_sort(all.begin(), all.end(), [](const Placing& a, const Placing& b) {
        return a.error != b.error ? a.error < b.error : a.largest < b.largest;
    });
    return all;
}
} // namespace

std::optional<WrittenBeat> write_beat_cell(std::vector<BeatSlot> pieces) {
    pieces = on_writable_grid(pieces);
    thread_local QHash<QString, std::optional<WrittenBeat>> cache;
    const QString key = cache_key(pieces);
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    if (cache.size() >= cache_limit)
        cache.clear();
    std::optional<WrittenBeat> written = written_without_cache(std::move(pieces));
    cache.insert(key, written);
    return written;
}

QString spelled_beat_cell(const std::vector<BeatSlot>& pieces) {
    const std::vector<BeatSlot> on_grid = on_writable_grid(pieces);
    return form_text(on_grid, segments_of_slots(on_grid));
}

std::optional<NearestBeat> nearest_beat_cell(const BeatContent& content) {
    std::optional<NearestBeat> best;
    Rational best_largest;
    for (const Placing& placing : placings(content)) {
        if (best && (placing.error > best->error || placing.largest > best_largest))
            break;
        const std::optional<WrittenBeat> written = write_beat_cell(pieces_of(content, placing));
        if (!written || (best && !written->exact))
            continue;
        best = NearestBeat{*written, {}, placing.error, placing.grid};
        best_largest = placing.largest;
        for (int slot : placing.places)
            best->onsets.push_back(Rational(slot, placing.grid));
        if (written->exact)
            break;
    }
    return best;
}

std::optional<QString> spelled_beat_content(const BeatContent& content) {
    for (int grid : {4, 3}) {
        Placing placing;
        placing.grid = grid;
        for (const BeatNote& note : content.notes) {
            const Rational slot = note.onset * grid;
            if (!slot.is_whole() || slot < Rational(0) || slot >= Rational(grid))
                break;
            placing.places.push_back(int(slot.floor()));
        }
        if (placing.places.size() == content.notes.size())
            return spelled_beat_cell(pieces_of(content, placing));
    }
    return std::nullopt;
}
