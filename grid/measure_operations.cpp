#include "grid/measure_operations.h"

#include <algorithm>

#include "grid/border_delegate.h"
#include "grid/solfa_table.h"

namespace {
constexpr int soprano_row = SolfaTable::first_voice_row;

int cursor_column(const SolfaTable& table) {
    return std::max(table.currentColumn(), 0);
}

// The cursor goes to the measure's first beat cell, and the view shows the
// measure up to its last beat cell where that exists.
void place_cursor(SolfaTable& table, int column, int width) {
    if (column < 0 || column >= table.columnCount())
        return;
    table.setCurrentCell(soprano_row, column);
    if (QTableWidgetItem* last_beat = table.item(soprano_row, column + width - 1))
        table.scrollToItem(last_beat);
}
} // namespace

std::pair<int, int> measure_at_cursor(const SolfaTable& table, int width) {
    if (width <= 0)
        return {0, 0};
    const int index = cursor_column(table) / width;
    return {index, index * width};
}

void move_to_neighbour_measure(SolfaTable& table, int width, MeasureDirection type_mouvement) {
    if (width <= 0)
        return;
    const int column = cursor_column(table);
    const int index = column / width;
    int target = column;
    if (type_mouvement == MeasureDirection::right) {
        if ((index + 1) * width < table.columnCount())
            target = (index + 1) * width;
    } else if (index >= 1) {
        target = (index - 1) * width;
    }
    place_cursor(table, target, width);
}

void move_to_first_measure(SolfaTable& table) {
    if (table.columnCount() == 0)
        return;
    table.setCurrentCell(soprano_row, 0);
    table.scrollToItem(table.item(soprano_row, 0));
}

void append_measures(SolfaTable& table, int count) {
    for (int i = 0; i < count; ++i)
        table.create_mesure();
}

DeleteOutcome delete_measure_at_cursor(SolfaTable& table, BorderDelegate* delegate, int width) {
    if (width <= 0 || table.columnCount() <= width)
        return DeleteOutcome::only_one_measure;
    const int first_column = measure_at_cursor(table, width).second;
    // The grid is laid out from its own time signature; the song's width is
    // the same number, so the measure's columns are exactly those removed.
    table.delete_measure(first_column);
    if (delegate)
        delegate->nb_col_by_measure = width;
    place_cursor(table, std::min(first_column, table.columnCount() - width), width);
    return DeleteOutcome::deleted;
}
