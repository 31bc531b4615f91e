#include "grid/solfa_table.h"

#include <algorithm>

#include <QHeaderView>
#include <QKeyEvent>

#include "grid/system_clipboard.h"
#include "notation/time_signature.h"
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

SolfaTable::SolfaTable(int numerator, int denominator, QWidget* parent)
    : QTableWidget(parent), time_signature(numerator), time_denom_signature(denominator),
      clipboard_(std::make_unique<SystemClipboard>()) {
    setRowCount(all_rows);
    setColumnCount(1);
    notes_car_valide = valid_entries;
    nb_col = 0;
    setNbCol_by_TimeSignature();
    horizontalHeader()->hide();
    // Separator columns are narrower than the style's default minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    connect(this, &QTableWidget::itemChanged, this, &SolfaTable::on_item_changed);
    // The model keeps its items row after row, so any change of the columns
    // moves items away from the place they remember.
    const auto mark_stale = [this] { item_positions_stale_ = true; };
    connect(model(), &QAbstractItemModel::columnsInserted, this, mark_stale);
    connect(model(), &QAbstractItemModel::columnsRemoved, this, mark_stale);
    create_mesure();
}

SolfaTable::~SolfaTable() = default;

void SolfaTable::setNbCol_by_TimeSignature() {
    nb_col = measure_columns(time_signature);
    nb_mesure_actuel = 1;
}

void SolfaTable::create_mesure(bool drop_all_exists_) {
    if (drop_all_exists_) {
        setColumnCount(0);
        columns_with_width_ = 0;
        numbers_touched_ = false;
    }
    add_col_by_time_signature();
    add_default_content();
    adjust_column_width();
    place_num_mesure();
}

void SolfaTable::add_col_by_time_signature() {
    const int wanted = nb_col * nb_mesure_actuel;
    // One resize instead of one insertion per column: the model keeps its
    // cells row by row, so every single insertion would move the whole grid.
    if (columnCount() < wanted)
        setColumnCount(wanted);
}

void SolfaTable::add_default_content() {
    fill_default_content(columnCount() - nb_col);
    ++nb_mesure_actuel;
}

void SolfaTable::fill_default_content(int first) {
    const QSignalBlocker quiet(this);
    const int end = std::min(first + nb_col, columnCount());
    for (int row = 0; row < all_rows; ++row) {
        for (int column = std::max(first, 0); column < end; ++column) {
            if (item(row, column))
                continue;
            const int p = column - first;
            const bool separator = (p % 2 == 1) && row >= first_voice_row;
            QString text;
            if (separator && is_voice_row(row))
                text = separator_text(nb_col, time_denom_signature, p);
            auto* cell = new QTableWidgetItem(text);
            if (is_voice_row(row)) {
                cell->setTextAlignment(Qt::AlignCenter);
                cell->setBackground(QColor("lightblue"));
            } else {
                cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            }
            if (separator)
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            setItem(row, column, cell);
        }
    }
}

void SolfaTable::adjust_column_width() {
    // Columns keep their widths once set; only new columns need one.
    if (columns_with_width_ > columnCount())
        columns_with_width_ = 0;
    // With updates off the header skips locating each resized section on
    // screen, which costs a pass over every column per resize.
    QHeaderView* header = horizontalHeader();
    const bool updates = header->updatesEnabled();
    header->setUpdatesEnabled(false);
    for (int column = columns_with_width_; column < columnCount(); ++column)
        setColumnWidth(column, (column % nb_col) % 2 == 1 ? separator_width : beat_width);
    header->setUpdatesEnabled(updates);
    columns_with_width_ = columnCount();
}

void SolfaTable::place_num_mesure() {
    // Every call renumbers all measures from 1. Numbers only need rewriting
    // where something may have changed them since the last pass: row 1 was
    // edited, or the measure is new.
    const int measures = columnCount() / std::max(nb_col, 1);
    if (numbers_touched_) {
        refresh_item_positions();
        for (int m = 1; m <= measures; ++m)
            number_measure(m);
        numbers_touched_ = false;
    } else if (measures >= 1) {
        number_measure(measures);
    }
}

void SolfaTable::number_measure(int measure) {
    QTableWidgetItem* cell = item(measure_number_row, (measure - 1) * nb_col);
    if (!cell)
        return;
    const QSignalBlocker quiet(this);
    cell->setText(QString::number(measure));
    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    QFont font("Arial", 10);
    font.setBold(true);
    cell->setFont(font);
}

void SolfaTable::on_item_changed(QTableWidgetItem* item) {
    if (item->row() == measure_number_row)
        numbers_touched_ = true;
}

QString SolfaTable::cell_text(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

QStringList SolfaTable::row_texts(int row) const {
    QStringList texts;
    const int columns = columnCount();
    texts.reserve(columns);
    for (int column = 0; column < columns; ++column)
        texts.append(cell_text(row, column));
    return texts;
}

void SolfaTable::delete_measure(int first_column, int count) {
    const int removed = nb_col * count;
    if (nb_col <= 0 || count < 1 || first_column < 0 || first_column % nb_col != 0 ||
        first_column + removed > columnCount())
        return;
    // A rebuild would leave nothing selected; the selection model would
    // otherwise shift the old selection onto other cells.
    clearSelection();
    model()->removeColumns(first_column, removed);
    nb_mesure_actuel -= count;
    // Widths repeat with the measure, so the columns after the gap already
    // have the widths a rebuild would give them.
    if (columns_with_width_ > first_column)
        columns_with_width_ = std::max(first_column, columns_with_width_ - removed);
    adjust_column_width();
    numbers_touched_ = true;
    place_num_mesure();
}

void SolfaTable::insert_measure(int first_column) {
    if (nb_col <= 0 || first_column < 0 || first_column % nb_col != 0 ||
        first_column > columnCount())
        return;
    clearSelection();
    model()->insertColumns(first_column, nb_col);
    fill_default_content(first_column);
    ++nb_mesure_actuel;
    // The columns after the new ones keep their widths, which repeat with the
    // measure; only the new ones need theirs.
    QHeaderView* header = horizontalHeader();
    const bool updates = header->updatesEnabled();
    header->setUpdatesEnabled(false);
    for (int column = first_column; column < first_column + nb_col; ++column)
        setColumnWidth(column, (column % nb_col) % 2 == 1 ? separator_width : beat_width);
    header->setUpdatesEnabled(updates);
    if (columns_with_width_ >= first_column)
        columns_with_width_ += nb_col;
    numbers_touched_ = true;
    place_num_mesure();
}

std::vector<std::pair<int, QString>> SolfaTable::off_number_texts() const {
    std::vector<std::pair<int, QString>> texts;
    if (nb_col <= 0)
        return texts;
    for (int column = 0; column < columnCount(); column += nb_col) {
        const QString text = cell_text(measure_number_row, column);
        if (text != QString::number(column / nb_col + 1))
            texts.emplace_back(column, text);
    }
    return texts;
}

void SolfaTable::restore_number_texts(const std::vector<std::pair<int, QString>>& texts) {
    for (const auto& [column, text] : texts)
        if (QTableWidgetItem* cell = item(measure_number_row, column))
            cell->setText(text);
}

void SolfaTable::commit_open_editor() {
    if (state() != EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void SolfaTable::refresh_item_positions() {
    if (!item_positions_stale_)
        return;
    // Taking an item out and putting it back teaches it its place; nothing
    // visible changes, so neither the view nor our listeners need to know.
    const QSignalBlocker quiet_model(model());
    const QSignalBlocker quiet(this);
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < columnCount(); ++column)
            if (QTableWidgetItem* cell = takeItem(row, column))
                setItem(row, column, cell);
    item_positions_stale_ = false;
}

void SolfaTable::set_clipboard(std::unique_ptr<Clipboard> clipboard) {
    if (clipboard)
        clipboard_ = std::move(clipboard);
}

void SolfaTable::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (control && event->key() == Qt::Key_C) {
        copySelection();
        event->accept();
    } else if (control && event->key() == Qt::Key_V) {
        pasteSelection();
        event->accept();
    } else if (event->key() == Qt::Key_Delete) {
        clear_selected_cells();
        event->accept();
    } else if (!event->text().isEmpty() && is_voice_row(currentRow()) &&
               !notes_car_valide.contains(event->text())) {
        // Only sol-fa may start an edit in a voice row.
        event->ignore();
    } else {
        QTableWidget::keyPressEvent(event);
    }
}

void SolfaTable::clear_selected_cells() {
    // Separators are the measure's skeleton and never go; everything else
    // does, editable or not (a cleared number comes back on renumbering).
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.size() > 1)
        refresh_item_positions();
    CellChanges changes;
    for (const QModelIndex& index : selected) {
        QTableWidgetItem* cell = item(index.row(), index.column());
        if (!cell || is_separator_text(cell->text()) || cell->text().isEmpty())
            continue;
        changes.push_back({index.row(), index.column(), cell->text(), QString()});
        cell->setText(QString());
    }
    if (!changes.empty())
        emit cells_changed(changes);
}

void SolfaTable::copySelection() {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return;
    const QTableWidgetSelectionRange& range = ranges.first();
    QString text;
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
            if (column > range.leftColumn())
                text += '\t';
            text += cell_text(row, column);
        }
        text += '\n';
    }
    clipboard_->set_text(text);
}

void SolfaTable::pasteSelection() {
    const QString text = clipboard_->text();
    if (text.isEmpty())
        return;
    const int first_row = currentRow();
    const int first_column = currentColumn();
    // Without a current cell there is no place the user chose to paste at.
    if (first_row < 0 || first_column < 0)
        return;
    refresh_item_positions();
    const QStringView all(text);
    CellChanges changes;
    qsizetype start = 0;
    // Only the lines that land inside the grid are read; the rest of a long
    // text is never even split.
    for (int row = first_row; row < rowCount(); ++row) {
        const qsizetype end = all.indexOf(u'\n', start);
        const bool last = end < 0;
        const QStringView line = last ? all.mid(start) : all.mid(start, end - start);
        if (!(last && line.trimmed().isEmpty()))
            paste_line(line, row, first_column, changes);
        if (last)
            break;
        start = end + 1;
    }
    if (!changes.empty())
        emit cells_changed(changes);
}

void SolfaTable::paste_line(QStringView line, int row, int first_column, CellChanges& changes) {
    qsizetype start = 0;
    for (int column = first_column; column < columnCount(); ++column) {
        const qsizetype end = line.indexOf(u'\t', start);
        const QStringView field = end < 0 ? line.mid(start) : line.mid(start, end - start);
        QTableWidgetItem* cell = item(row, column);
        if (cell && !is_separator_text(cell->text())) {
            const QStringView value = field.trimmed();
            if ((!is_voice_row(row) || fits_voice_row(value)) && value != cell->text()) {
                changes.push_back({row, column, cell->text(), value.toString()});
                cell->setText(changes.back().after);
            }
        }
        if (end < 0)
            break;
        start = end + 1;
    }
}
