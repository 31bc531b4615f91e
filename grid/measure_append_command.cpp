/*
 * Appends count_ measures on redo and cuts as many off the end on undo, putting back the number
 * texts saved at construction.
 */
#include "grid/measure_append_command.h"

#include <utility>

#include "grid/measure_operations.h"
#include "grid/solfa_table.h"

MeasureAppendCommand::MeasureAppendCommand(SolfaTable& table, int count)
    : table_(table), count_(count), off_numbers_(table.off_number_texts()) {}

void MeasureAppendCommand::redo() {
    const int first_new = table_.columnCount();
    append_measures(table_, count_);
    // Adding leaves the cursor where it is; redoing shows what came back.
    if (!std::exchange(first_redo_, false))
        table_.setCurrentCell(SolfaTable::first_voice_row, first_new);
}

void MeasureAppendCommand::undo() {
    // The start is worked out from the present width, so the appended measures must still be the
    // last ones: 40 columns, two measures and nb_col 8 give 24.
    const int first_new = table_.columnCount() - count_ * table_.nb_col;
    table_.delete_measure(first_new, count_);
    table_.restore_number_texts(off_numbers_);
    table_.setCurrentCell(SolfaTable::first_voice_row, first_new - table_.nb_col);
}
