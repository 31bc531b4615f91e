// The page's measure commands.
#include "app/solfa_window.h"

#include "grid/solfa_table.h"

std::pair<int, int> SolfaWindow::calculate_mesure_from_col_selected(bool, const QString&) {
    return {0, 0};
}
void SolfaWindow::jump_to_first_mesure() {}
void SolfaWindow::backward_mesure() {}
void SolfaWindow::forward_mesure() {}
void SolfaWindow::add_mesure_from_toolbar() {}
void SolfaWindow::add_mesure() { table->create_mesure(); }
void SolfaWindow::delete_mesure() {}
