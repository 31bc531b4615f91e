/*
 * Shows the song as a grid and turns keys into changes of the document, keeping no cell text of
 * its own. Reads go through the model to the document's song; typing, Delete and paste end in
 * calls on the document, whose signals update the model, the selection and the cursor. Column
 * widths follow the song's measure width and are set again when columns arrive or the model is
 * reset.
 */
#include "grid/solfa_table.h"

#include <algorithm>

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include "grid/border_delegate.h"
#include "grid/song_table_model.h"
#include "grid/system_clipboard.h"
#include "song/song_document.h"

namespace {
constexpr int beat_width = 90;
constexpr int separator_width = 3;

// What may start an edit in a voice row.
const QStringList valid_entries = {",",   ".",  "-",  "d,",  "di",  "r,",  "ri", "m,",  "f,",
                                   "fi,", "s,", "si", "l,",  "ta,", "t,",  "d",  "r",   "m",
                                   "f",   "fi", "s",  "l",   "ta",  "t",   "d'", "di'", "r'",
                                   "ri'", "m'", "f'", "fi'", "s'",  "si'", "l'", "ta'"};
} // namespace

SolfaTable::SolfaTable(SongDocument& document, QWidget* parent)
    : QTableView(parent), model_(new SongTableModel(document, this)),
      delegate_(new BorderDelegate(this)), clipboard_(std::make_unique<SystemClipboard>()) {
    // Must come before the connections below: slots run in the order they were connected, so the
    // header already has its new sections when set_widths sizes them.
    setModel(model_);
    setItemDelegate(delegate_);
    horizontalHeader()->hide();
    // Separator columns are narrower than the style's default minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    delegate_->set_measure_width(document.song().measure_width());
    set_widths(0, model_->columnCount() - 1);

    connect(model_, &QAbstractItemModel::columnsInserted, this,
            [this](const QModelIndex&, int first, int last) { set_widths(first, last); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        delegate_->set_measure_width(this->document().song().measure_width());
        set_widths(0, model_->columnCount() - 1);
    });
    // The selection model would otherwise shift the old selection onto other
    // cells; a measure added or gone leaves nothing selected.
    connect(&document, &SongDocument::columns_about_to_be_inserted, this,
            [this] { clearSelection(); });
    connect(&document, &SongDocument::columns_about_to_be_removed, this,
            [this] { clearSelection(); });
    connect(&document, &SongDocument::change_shown_at, this, &SolfaTable::show_change);
}

SolfaTable::~SolfaTable() = default;

SongDocument& SolfaTable::document() const {
    return model_->document();
}

// Sizes by position within the measure, not by raw column. With a width of 7, column 8 is at
// position 1 and becomes a separator, while column 7 is at position 0 and holds a beat. An empty
// grid passes -1 as last_column and returns early.
void SolfaTable::set_widths(int first_column, int last_column) {
    const int width = document().song().measure_width();
    if (width <= 0 || last_column < first_column)
        return;
    // With updates off the header skips locating each resized section on
    // screen, which costs a pass over every column per resize.
    QHeaderView* header = horizontalHeader();
    const bool updates = header->updatesEnabled();
    header->setUpdatesEnabled(false);
    for (int column = first_column; column <= last_column; ++column)
        setColumnWidth(column, (column % width) % 2 == 1 ? separator_width : beat_width);
    header->setUpdatesEnabled(updates);
}

QString SolfaTable::cell_text(int row, int column) const {
    return document().song().text(row, column);
}

int SolfaTable::current_row() const {
    return currentIndex().row();
}

int SolfaTable::current_column() const {
    return currentIndex().column();
}

// A cell outside the grid gives an invalid index and leaves the current cell and the selection as
// they were.
void SolfaTable::set_current_cell(int row, int column, QItemSelectionModel::SelectionFlags how) {
    const QModelIndex index = model_->index(row, column);
    if (index.isValid())
        selectionModel()->setCurrentIndex(index, how);
}

void SolfaTable::select_range(int top, int left, int bottom, int right) {
    selectionModel()->select(QItemSelection(model_->index(top, left), model_->index(bottom, right)),
                             QItemSelectionModel::Select);
}

void SolfaTable::scroll_to_cell(int row, int column) {
    const QModelIndex index = model_->index(row, column);
    if (index.isValid())
        scrollTo(index);
}

void SolfaTable::show_change(int row, int column) {
    set_current_cell(row, column);
    // A measure brought back or taken away shows up to its last beat cell.
    const int width = document().song().measure_width();
    // With a width of 7, a change at column 14 also scrolls to column 20; one at column 15 does
    // not.
    if (width > 0 && column % width == 0)
        scroll_to_cell(row, column + width - 1);
}

void SolfaTable::commit_open_editor() {
    if (state() != EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // Has to precede closeEditor, which drops the editor without writing its text back.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// A null argument is ignored, so clipboard() has an object to return. The replaced clipboard is
// destroyed here, which ends any reference taken from clipboard() earlier.
void SolfaTable::set_clipboard(std::unique_ptr<Clipboard> clipboard) {
    if (clipboard)
        clipboard_ = std::move(clipboard);
}

// Compares the whole text, case included: "d" or "," may start an edit, "D", "i" or "x" may not.
bool SolfaTable::starts_voice_edit(const QString& typed) {
    return valid_entries.contains(typed);
}

// Copy, paste and Delete are tested before the voice-row filter, which would turn them away
// whenever their key event carries text. Keys without text, such as the arrows, pass the filter
// and reach QTableView.
void SolfaTable::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (control && event->key() == Qt::Key_C) {
        copy_selection();
        event->accept();
    } else if (control && event->key() == Qt::Key_V) {
        paste_at_cursor();
        event->accept();
    } else if (event->key() == Qt::Key_Delete) {
        clear_selected_cells();
        event->accept();
    } else if (!event->text().isEmpty() && song_rows::is_voice(current_row()) &&
               !starts_voice_edit(event->text())) {
        // Only sol-fa may start an edit in a voice row.
        event->ignore();
    } else {
        QTableView::keyPressEvent(event);
    }
}

void SolfaTable::clear_selected_cells() {
    // Separators are the measure's skeleton and never go; everything else
    // does, editable or not (a cleared number comes back on renumbering).
    CellChanges changes;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        const QString text = cell_text(index.row(), index.column());
        if (song_rows::is_separator_text(text) || text.isEmpty())
            continue;
        changes.push_back({index.row(), index.column(), text, QString()});
    }
    // One call for the whole selection, so that a single undo brings back every cleared cell.
    document().set_cells(std::move(changes));
}

// Separator cells inside the rectangle are copied too. Each row ends in a line break, the last one
// included: a two-by-two block gives "a\tb\nc\td\n". With nothing selected the clipboard keeps its
// content.
void SolfaTable::copy_selection() {
    const QItemSelection ranges = selectionModel()->selection();
    if (ranges.isEmpty())
        return;
    const QItemSelectionRange& range = ranges.first();
    QString text;
    for (int row = range.top(); row <= range.bottom(); ++row) {
        for (int column = range.left(); column <= range.right(); ++column) {
            if (column > range.left())
                text += '\t';
            text += cell_text(row, column);
        }
        text += '\n';
    }
    clipboard_->set_text(text);
}

void SolfaTable::paste_at_cursor() {
    // Without a current cell there is no place the user chose to paste at.
    if (!currentIndex().isValid())
        return;
    document().paste(clipboard_->text(), current_row(), current_column());
}

void SolfaTable::changeEvent(QEvent* event) {
    // Row labels are looked up on each request, so a new language only needs the header to ask
    // again.
    if (event->type() == QEvent::LanguageChange)
        model_->retranslate();
    QTableView::changeEvent(event);
}
