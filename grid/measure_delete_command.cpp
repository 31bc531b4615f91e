/*
 * Removes the measure at first_column_ on redo and rebuilds it on undo. The constructor copies its
 * cell texts, so the command must be created while the measure is still on the grid.
 */
#include "grid/measure_delete_command.h"

#include "grid/measure_operations.h"
#include "grid/solfa_table.h"

MeasureDeleteCommand::MeasureDeleteCommand(SolfaTable& table, BorderDelegate* delegate,
                                           int first_column)
    : table_(table), delegate_(delegate), first_column_(first_column), width_(table.nb_col),
      off_numbers_(table.off_number_texts()) {
    texts_.reserve(table.rowCount() * width_);
    for (int row = 0; row < table.rowCount(); ++row)
        for (int column = first_column; column < first_column + width_; ++column)
            texts_.append(table.cell_text(row, column));
}

void MeasureDeleteCommand::redo() {
    // The deletion is given no column, so the cursor must first stand in the measure to remove.
    table_.setCurrentCell(SolfaTable::first_voice_row, first_column_);
    delete_measure_at_cursor(table_, delegate_, width_);
}

void MeasureDeleteCommand::undo() {
    table_.insert_measure(first_column_);
    int next = 0;
    for (int row = 0; row < table_.rowCount(); ++row)
        for (int column = first_column_; column < first_column_ + width_; ++column) {
            QTableWidgetItem* cell = table_.item(row, column);
            // Texts come back in the order they were saved, row by row and then by column; cells
            // that already match are left untouched.
            const QString& text = texts_[next++];
            if (cell && cell->text() != text)
                cell->setText(text);
        }
    table_.restore_number_texts(off_numbers_);
    table_.setCurrentCell(SolfaTable::first_voice_row, first_column_);
}
