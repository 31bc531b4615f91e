/*
 * Does and takes back one step of a song's history. redo and undo each visit the variant and have
 * the document make the change for the kind it holds; for kinds other than a header they can also
 * emit change_shown_at, so that views go to the place. merge_with folds successive edits of one
 * header field into a single step. The document is held by reference and has to outlive the
 * command.
 */
#include "song/song_command.h"

#include <algorithm>

namespace {
// Joins several lambdas into one visitor for std::visit. A new kind in Change will not compile
// until both redo and undo handle it.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// The leftmost change, topmost within its column: where a paste or a
// selection began.
const CellChange& first_change(const CellChanges& changes) {
    // The changes must not be empty, as the result of min_element is dereferenced. The column is
    // compared first: column 2, row 5 comes before column 3, row 1.
    return *std::min_element(changes.begin(), changes.end(),
                             [](const CellChange& a, const CellChange& b) {
                                 return std::pair(a.column, a.row) < std::pair(b.column, b.row);
                             });
}
} // namespace

SongCommand::SongCommand(SongDocument& document, Change change)
    : document_(document), change_(std::move(change)) {}

void SongCommand::redo() {
    // Reads the flag and clears it in one step, so only the first call sees true.
    const bool first = std::exchange(first_redo_, false);
    SongDocument& d = document_;
    std::visit(Overloaded{
                   [&](const Cells& c) {
                       d.write_cells(c.changes, true);
                       if (!first)
                           emit d.change_shown_at(first_change(c.changes).row,
                                                  first_change(c.changes).column);
                   },
                   [&](const Header& h) { d.write_header(h.field, h.after); },
                   [&](const Append& a) {
                       // Read before the columns are added, when the count is still the index of
                       // the first new one.
                       const int first_new = d.song().column_count();
                       d.append_columns(a.count, a.renumber);
                       // Adding leaves the cursor where it is; redoing shows
                       // what came back.
                       if (!first)
                           emit d.change_shown_at(song_rows::soprano, first_new);
                   },
                   [&](const Delete& del) {
                       d.remove_columns(del.first_column, 1);
                       const int width = d.song().measure_width();
                       // If the last measure was deleted, first_column now lies past the end and
                       // the measure before it is shown: with 16 columns left and a width of 8,
                       // min(16, 8) gives 8.
                       emit d.change_shown_at(
                           song_rows::soprano,
                           std::min(del.first_column, d.song().column_count() - width));
                   },
               },
               change_);
}

void SongCommand::undo() {
    SongDocument& d = document_;
    std::visit(Overloaded{
                   [&](const Cells& c) {
                       d.write_cells(c.changes, false);
                       emit d.change_shown_at(first_change(c.changes).row,
                                              first_change(c.changes).column);
                   },
                   [&](const Header& h) { d.write_header(h.field, h.before); },
                   [&](const Append& a) {
                       const int width = d.song().measure_width();
                       // Counts back from the end, where the added measures stand: 40 columns,
                       // less 2 measures of 8, give 24.
                       const int first_new = d.song().column_count() - a.count * width;
                       d.remove_columns(first_new, a.count);
                       d.restore_numbers(a.off_numbers);
                       emit d.change_shown_at(song_rows::soprano, first_new - width);
                   },
                   [&](const Delete& del) {
                       d.insert_columns(del.first_column, 1, del.texts);
                       // Follows the insertion, so that the measure is back in its place when the
                       // changed numbers return.
                       d.restore_numbers(del.off_numbers);
                       emit d.change_shown_at(song_rows::soprano, del.first_column);
                   },
               },
               change_);
}

int SongCommand::id() const {
    // Typing in one header field merges; nothing else does.
    return std::holds_alternative<Header>(change_) ? 1 : -1;
}

// Takes in a newer edit only if it is of the same field and the same visit; another class of
// command fails the cast and is refused.
bool SongCommand::merge_with(const UndoCommand& newer) {
    const auto* next = dynamic_cast<const SongCommand*>(&newer);
    auto* mine = std::get_if<Header>(&change_);
    const Header* theirs = next ? std::get_if<Header>(&next->change_) : nullptr;
    if (!mine || !theirs || theirs->field != mine->field || theirs->visit != mine->visit)
        return false;
    // Only `after` moves on. `before` stays that of the oldest edit, so one undo takes back the
    // whole run of typing.
    mine->after = theirs->after;
    // Typed and rubbed out again: no step at all.
    set_obsolete(mine->after == mine->before);
    return true;
}
