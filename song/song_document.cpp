/*
 * Turns the user's edits of a song into steps of an undo history and carries those steps out. The
 * public editing methods check their input, note what an undo will need and push a SongCommand;
 * the stack runs it at once, and the command reaches the song through the private writers, which
 * also emit the signals for the views. Old texts therefore have to be gathered before the push.
 * reset() is the exception: it swaps the song directly and starts the history afresh. The stack's
 * index and clean signals are passed on as changed() and modified_changed().
 */
#include "song/song_document.h"

#include <algorithm>

#include "song/song_command.h"
#include "song/undo_stack.h"

namespace {
// Walks fields and columns in step. A separator column uses up its field too, so "d\t:\tr" pasted
// on cells holding "", ":" and "" puts "d" in the first and "r" in the third. `row` must be a
// valid row and `first_column` not negative; a column past the end adds nothing.
void paste_line(const Song& song, QStringView line, int row, int first_column,
                CellChanges& changes) {
    qsizetype start = 0;
    const QStringList& texts = song.rows[row];
    for (int column = first_column; column < texts.size(); ++column) {
        const qsizetype end = line.indexOf(u'\t', start);
        const QStringView field = end < 0 ? line.mid(start) : line.mid(start, end - start);
        const QString& text = texts[column];
        if (!song_rows::is_separator_text(text)) {
            const QStringView value = field.trimmed();
            // A field that does not fit a voice row is skipped and the cell keeps its text. An
            // empty field does fit, so it clears the cell.
            if ((!song_rows::is_voice(row) || fits_voice_row(value)) && value != text)
                changes.push_back({row, column, text, value.toString()});
        }
        // No tab is left, so the cells further right keep their texts.
        if (end < 0)
            break;
        start = end + 1;
    }
}
} // namespace

// Each character is judged alone, not the syllable they form: "ddd" passes, "D" or an inner space
// does not, and an empty value passes.
bool fits_voice_row(QStringView value) {
    // The one-character sol-fa entries, plus the letters and the mark that
    // only make sense inside a longer syllable.
    return std::all_of(value.begin(), value.end(), [](QChar c) {
        switch (c.unicode()) {
        case ',':
        case '.':
        case '-':
        case 'd':
        case 'r':
        case 'm':
        case 'f':
        case 's':
        case 'l':
        case 't':
        case 'a':
        case 'i':
        case '\'':
            return true;
        default:
            return false;
        }
    });
}

QString header_text(const Song& song, HeaderField field) {
    switch (field) {
    case HeaderField::title:
        return song.title;
    case HeaderField::author:
        return song.author;
    case HeaderField::tempo:
        return song.tempo;
    case HeaderField::key:
        return song.key;
    }
    // Reached only for a value that is none of the enumerators.
    return {};
}

SongDocument::SongDocument(QObject* parent)
    : QObject(parent), history_(std::make_unique<UndoStack>()) {
    // The stack speaks of clean, the document of modified, hence the negation.
    connect(history_.get(), &UndoStack::clean_changed, this,
            [this](bool clean) { emit modified_changed(!clean); });
    // push() emits index_changed even when a merge leaves the index where it was, so typing that
    // merges still reaches changed().
    connect(history_.get(), &UndoStack::index_changed, this, &SongDocument::changed);
}

// Defined here because the header only forward-declares UndoStack, and unique_ptr needs the
// complete type to delete it.
SongDocument::~SongDocument() = default;

void SongDocument::set_path(const QString& path) {
    if (path == path_)
        return;
    path_ = path;
    emit path_changed(path_);
}

bool SongDocument::is_modified() const {
    return !history_->is_clean();
}

void SongDocument::mark_saved() {
    history_->set_clean();
}

// The song is swapped first, between the two signals that let views let go and read again;
// listeners of replaced() still find the previous path and history.
void SongDocument::reset(Song song, const QString& path, bool modified) {
    emit about_to_be_replaced();
    song_ = std::move(song);
    numbers_edited_ = false;
    emit replaced();
    set_path(path);
    // Read before the history is cleared, to compare with the state afterwards.
    const bool was_modified = is_modified();
    {
        // clear() makes the stack clean for a moment. Unmuted, going from one modified song to
        // another would emit modified_changed(false) and then true; muted, only the net difference
        // is told below.
        const QSignalBlocker quiet(history_.get());
        history_->clear();
        if (modified)
            history_->reset_clean();
    }
    if (was_modified != is_modified())
        emit modified_changed(is_modified());
    // Emitted by hand, since the muted stack could not pass on its index signal.
    emit changed();
}

void SongDocument::set_cells(CellChanges changes) {
    // The predicate also fills in `before` while it filters. The bounds are tested first because
    // the lookup indexes the song with them.
    std::erase_if(changes, [this](CellChange& change) {
        if (change.row < 0 || change.row >= Song::row_count || change.column < 0 ||
            change.column >= song_.column_count())
            return true;
        // Undo gives back what the song held, whatever the caller believed.
        change.before = song_.rows[change.row][change.column];
        return change.before == change.after;
    });
    // Pushing an empty command would still throw away the steps that could be redone.
    if (changes.empty())
        return;
    // The list stays in the history as long as its step does, so the room left by the erased
    // entries is given back.
    changes.shrink_to_fit();
    history_->push(std::make_unique<SongCommand>(*this, SongCommand::Cells{std::move(changes)}));
}

// Works on the song passed in and changes nothing. "d\nm" at row 2 offers "d" to row 2 and "m" to
// row 3, both at `first_column`. A carriage return before the newline ends up in the line's last
// field and is trimmed there.
CellChanges SongDocument::pasted_cells(const Song& song, const QString& text, int first_row,
                                       int first_column) {
    CellChanges changes;
    if (text.isEmpty() || first_row < 0 || first_column < 0)
        return changes;
    const QStringView all(text);
    qsizetype start = 0;
    // Only the lines that land inside the song are read; the rest of a long
    // text is never even split.
    for (int row = first_row; row < Song::row_count; ++row) {
        const qsizetype end = all.indexOf(u'\n', start);
        const bool last = end < 0;
        const QStringView line = last ? all.mid(start) : all.mid(start, end - start);
        // Text that ends in a newline leaves a blank last piece; reading it would clear a cell one
        // row below the paste. A blank line in the middle is still read and does clear the cell at
        // `first_column`.
        if (!(last && line.trimmed().isEmpty()))
            paste_line(song, line, row, first_column, changes);
        if (last)
            break;
        start = end + 1;
    }
    return changes;
}

void SongDocument::paste(const QString& text, int row, int column) {
    set_cells(pasted_cells(song_, text, row, column));
}

void SongDocument::set_header_field(HeaderField field, const QString& text, int visit) {
    const QString before = header_text(song_, field);
    if (before == text)
        return;
    history_->push(
        std::make_unique<SongCommand>(*this, SongCommand::Header{field, before, text, visit}));
}

void SongDocument::append_measures(int count) {
    if (count < 1 || song_.measure_width() <= 0)
        return;
    // The deviating numbers and the flag are taken now, because an append that renumbers
    // overwrites the first and clears the second.
    history_->push(std::make_unique<SongCommand>(
        *this, SongCommand::Append{count, off_numbers(), numbers_edited_}));
}

void SongDocument::delete_measure(int first_column) {
    const int width = song_.measure_width();
    // With a width of 7 and 21 columns, 0, 7 and 14 are accepted; 3 is not the start of a measure
    // and 21 lies past the end. With 7 columns there is one measure, which stays.
    if (width <= 0 || song_.column_count() <= width || first_column < 0 ||
        first_column % width != 0 || first_column + width > song_.column_count())
        return;
    // One list per row in row order, the shape insert_columns() reads back.
    QList<QStringList> texts;
    for (const QStringList& row : song_.rows)
        texts.append(row.mid(first_column, width));
    history_->push(std::make_unique<SongCommand>(
        *this, SongCommand::Delete{first_column, std::move(texts), off_numbers()}));
}

void SongDocument::undo() {
    history_->undo();
}

void SongDocument::redo() {
    history_->redo();
}

// Sends one signal for the rectangle around all changes: (2, 0) and (4, 6) give rows 2 to 4 and
// columns 0 to 6, untouched cells included. The bounds start inside out so that the first change
// sets all four; a `bottom` still at -1 means there was none.
void SongDocument::write_cells(const CellChanges& changes, bool after) {
    int top = Song::row_count, left = song_.column_count(), bottom = -1, right = -1;
    for (const CellChange& change : changes) {
        song_.set_text(change.row, change.column, after ? change.after : change.before);
        if (change.row == song_rows::measure_numbers)
            numbers_edited_ = true;
        top = std::min(top, change.row);
        bottom = std::max(bottom, change.row);
        left = std::min(left, change.column);
        right = std::max(right, change.column);
    }
    if (bottom >= 0)
        emit cells_changed(top, left, bottom, right);
}

void SongDocument::write_header(HeaderField field, const QString& text) {
    switch (field) {
    case HeaderField::title:
        song_.title = text;
        break;
    case HeaderField::author:
        song_.author = text;
        break;
    case HeaderField::tempo:
        song_.tempo = text;
        break;
    case HeaderField::key:
        song_.key = text;
        break;
    }
    emit header_changed(field);
}

void SongDocument::append_columns(int measures, bool renumber) {
    const int width = song_.measure_width();
    const int first_column = song_.column_count();
    // The range is worked out from the old column count and announced before the song grows: 14
    // columns plus two measures of 7 gives 14 to 27.
    emit columns_about_to_be_inserted(first_column, first_column + measures * width - 1);
    song_.append_measures(measures);
    // New measures get their numbers; the others only where the user
    // changed some since they were all written.
    if (renumber) {
        song_.number_measures();
        numbers_edited_ = false;
    }
    emit columns_inserted();
    // Renumbering also touches columns outside the inserted range, so they need a signal of their
    // own. In a song that had no columns the range would end at -1.
    if (renumber && first_column > 0)
        emit cells_changed(song_rows::measure_numbers, 0, song_rows::measure_numbers,
                           first_column - 1);
}

void SongDocument::insert_columns(int first_column, int measures, const QList<QStringList>& texts) {
    const int width = song_.measure_width();
    emit columns_about_to_be_inserted(first_column, first_column + measures * width - 1);
    song_.insert_measures(first_column, measures);
    numbers_edited_ = false;
    for (int row = 0; row < texts.size() && row < Song::row_count; ++row)
        for (int c = 0; c < texts[row].size(); ++c)
            song_.set_text(row, first_column + c, texts[row][c]);
    emit columns_inserted();
    // Measures behind the inserted ones have new positions, so their numbers are shown again. One
    // measure of 7 inserted at column 7 of 14 reports columns 14 to 20.
    if (song_.column_count() > first_column + measures * width)
        emit cells_changed(song_rows::measure_numbers, first_column + measures * width,
                           song_rows::measure_numbers, song_.column_count() - 1);
}

void SongDocument::remove_columns(int first_column, int measures) {
    const int width = song_.measure_width();
    emit columns_about_to_be_removed(first_column, first_column + measures * width - 1);
    song_.remove_measures(first_column, measures);
    numbers_edited_ = false;
    emit columns_removed();
    // After the removal, `first_column` is where the following measures now begin. If the last
    // measure went, nothing follows and no signal is sent.
    if (song_.column_count() > first_column)
        emit cells_changed(song_rows::measure_numbers, first_column, song_rows::measure_numbers,
                           song_.column_count() - 1);
}

// The columns are those off_numbers() saw, so they fit only the layout the song had then. An empty
// list leaves the flag alone.
void SongDocument::restore_numbers(const std::vector<std::pair<int, QString>>& numbers) {
    for (const auto& [column, text] : numbers) {
        song_.set_text(song_rows::measure_numbers, column, text);
        numbers_edited_ = true;
        emit cells_changed(song_rows::measure_numbers, column, song_rows::measure_numbers, column);
    }
}

// Lists the measures whose number is not their position. With a width of 7, columns 0, 7 and 14
// should read "1", "2" and "3"; "2b" at column 7 gives the pair (7, "2b").
std::vector<std::pair<int, QString>> SongDocument::off_numbers() const {
    std::vector<std::pair<int, QString>> texts;
    const int width = song_.measure_width();
    // A width of 0 would keep the loop below on the same column and divide by zero.
    if (width <= 0)
        return texts;
    const QStringList& numbers = song_.rows[song_rows::measure_numbers];
    for (int column = 0; column < numbers.size(); column += width)
        if (numbers[column] != QString::number(column / width + 1))
            texts.emplace_back(column, numbers[column]);
    return texts;
}
