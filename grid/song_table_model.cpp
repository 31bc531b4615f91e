/*
 * Adapts the document to Qt's table interface without a copy of the cells: each read goes to the
 * document's current song. Edits travel the other way, through setData to the document, and views
 * learn of them only when the document's own signal returns and is passed on as dataChanged.
 * Changes from elsewhere, such as a paste, therefore reach the views by the same path.
 */
#include "grid/song_table_model.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>

#include "song/song_document.h"

namespace {
// The width test comes first because a width of 0 would make the modulo undefined. With a width of
// 7, columns 0, 7 and 14 match.
bool is_number_cell(const Song& song, int row, int column) {
    return row == song_rows::measure_numbers && song.measure_width() > 0 &&
           column % song.measure_width() == 0;
}
} // namespace

SongTableModel::SongTableModel(SongDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {
    // Only the text roles are announced: alignment, background and font depend on where a cell is,
    // not on what it holds.
    connect(&document_, &SongDocument::cells_changed, this,
            [this](int top, int left, int bottom, int right) {
                emit dataChanged(index(top, left), index(bottom, right),
                                 {Qt::DisplayRole, Qt::EditRole});
            });
    // Qt needs the begin call while the column count is still the old one and the end call once it
    // is the new one, hence a pair of document signals for each kind of change.
    connect(&document_, &SongDocument::columns_about_to_be_inserted, this,
            [this](int first, int last) { beginInsertColumns({}, first, last); });
    connect(&document_, &SongDocument::columns_inserted, this, &SongTableModel::endInsertColumns);
    connect(&document_, &SongDocument::columns_about_to_be_removed, this,
            [this](int first, int last) { beginRemoveColumns({}, first, last); });
    connect(&document_, &SongDocument::columns_removed, this, &SongTableModel::endRemoveColumns);
    connect(&document_, &SongDocument::about_to_be_replaced, this,
            &SongTableModel::beginResetModel);
    connect(&document_, &SongDocument::replaced, this, &SongTableModel::endResetModel);
}

int SongTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Song::row_count;
}

int SongTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : document_.song().column_count();
}

QVariant SongTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const Song& song = document_.song();
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return song.text(row, index.column());
    case Qt::TextAlignmentRole:
        return song_rows::is_voice(row) ? int(Qt::AlignCenter)
                                        : int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (song_rows::is_voice(row))
            return QColor("lightblue");
        return {};
    case Qt::FontRole:
        if (is_number_cell(song, row, index.column())) {
            QFont font("Arial", 10);
            font.setBold(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant SongTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return song_rows::label(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void SongTableModel::retranslate() {
    emit headerDataChanged(Qt::Vertical, 0, Song::row_count - 1);
}

// Skeleton cells stay selectable and enabled, so they can still be copied or hold the cursor.
// Above the soprano row, separator columns remain editable except where a number stands.
Qt::ItemFlags SongTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Song& song = document_.song();
    const int row = index.row();
    // The measure's skeleton: its number, and the separator columns from the
    // voices down.
    const bool skeleton = is_number_cell(song, row, index.column()) ||
                          (row >= song_rows::soprano && song.is_separator_column(index.column()));
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return skeleton ? flags : flags | Qt::ItemIsEditable;
}

// Emits no dataChanged itself, since the cells_changed connection does that. True means the edit
// was handed over, not that the text differs from before.
bool SongTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    document_.set_cells({{index.row(), index.column(), QString(), value.toString()}});
    return true;
}
