// The page's measure commands.
#include "app/solfa_window.h"

#include <QUndoStack>

#include "grid/measure_append_command.h"
#include "grid/measure_delete_command.h"
#include "grid/measure_operations.h"
#include "grid/solfa_table.h"

// Moves the cursor from measure to measure and adds or removes measures in the grid. Backward and
// forward share the helper below; the toolbar's add and the delete push commands on undo_stack, so
// that undo can take them back.
std::pair<int, int>
SolfaWindow::calculate_mesure_from_col_selected(bool detect_mesure_only,
                                                MeasureDirection type_mouvement) {
    const std::pair<int, int> measure = measure_at_cursor(*table, get_step_progression());
    // The measure was read before this move, so the caller gets the one the cursor left, not the
    // one it reached.
    if (!detect_mesure_only)
        move_to_neighbour_measure(*table, get_step_progression(), type_mouvement);
    return measure;
}

void SolfaWindow::jump_to_first_mesure() {
    move_to_first_measure(*table);
}

void SolfaWindow::backward_mesure() {
    calculate_mesure_from_col_selected(false, MeasureDirection::left);
}

void SolfaWindow::forward_mesure() {
    calculate_mesure_from_col_selected(false, MeasureDirection::right);
}

void SolfaWindow::add_mesure_from_toolbar() {
    if (const std::optional<int> count =
            interaction->get_int("Ajout mesure", "Nombre de mesure", 1, 1, 100, 1))
        undo_stack->push(new MeasureAppendCommand(*table, *count));
}

void SolfaWindow::add_mesure() {
    table->create_mesure();
}

void SolfaWindow::delete_mesure() {
    const int width = get_step_progression();
    // A grid no wider than one measure is left alone: with a width of 4, 4 columns stop here.
    if (width <= 0 || table->columnCount() <= width) {
        interaction->information("Info.", "Vous êtes déjà sur la première mesure");
        return;
    }
    // An edit still open belongs to the song before the deletion.
    table->commit_open_editor();
    // push runs the command at once, so the message below comes after the deletion.
    undo_stack->push(
        new MeasureDeleteCommand(*table, border_delegate, measure_at_cursor(*table, width).second));
    interaction->information("Info.", "Mesure supprimée");
}
