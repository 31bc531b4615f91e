// The page's measure commands.
#include "app/solfa_window.h"

#include "grid/measure_operations.h"
#include "grid/solfa_table.h"

std::pair<int, int>
SolfaWindow::calculate_mesure_from_col_selected(bool detect_mesure_only,
                                                MeasureDirection type_mouvement) {
    const std::pair<int, int> measure = measure_at_cursor(*table, get_step_progression());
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
        append_measures(*table, *count);
}

void SolfaWindow::add_mesure() {
    table->create_mesure();
}

void SolfaWindow::delete_mesure() {
    if (delete_measure_at_cursor(*table, border_delegate, get_step_progression()) ==
        DeleteOutcome::deleted)
        interaction->information("Info.", "Mesure supprimée");
    else
        interaction->information("Info.", "Vous êtes déjà sur la première mesure");
}
