#include "grid/cell_edit_command.h"

#include <algorithm>
#include <utility>

#include "grid/solfa_table.h"

CellEditCommand::CellEditCommand(SolfaTable& table, CellChanges changes)
    : table_(table), changes_(std::move(changes)) {
    changes_.shrink_to_fit();
}

void CellEditCommand::undo() {
    write(false);
}

void CellEditCommand::redo() {
    // The first redo comes from the push, after the user's action did the work.
    if (std::exchange(on_grid_, false))
        return;
    write(true);
}

void CellEditCommand::write(bool after) {
    if (changes_.empty())
        return;
    if (changes_.size() > 1)
        table_.refresh_item_positions();
    for (const CellChange& change : changes_)
        if (QTableWidgetItem* cell = table_.item(change.row, change.column))
            cell->setText(after ? change.after : change.before);
    // The leftmost change, topmost within its column: where a paste or a
    // selection began.
    const auto first = std::min_element(
        changes_.begin(), changes_.end(), [](const CellChange& a, const CellChange& b) {
            return std::pair(a.column, a.row) < std::pair(b.column, b.row);
        });
    table_.setCurrentCell(first->row, first->column);
}
