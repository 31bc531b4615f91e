// Commands whose subsystems are still being built. Each moves to its own file
// when it lands.
#include "app/solfa_window.h"

#include "playback/synthesizer.h"

std::pair<int, int> SolfaWindow::calculate_mesure_from_col_selected(bool, const QString&) {
    return {0, 0};
}
void SolfaWindow::jump_to_first_mesure() {}
void SolfaWindow::backward_mesure() {}
void SolfaWindow::forward_mesure() {}
void SolfaWindow::add_mesure_from_toolbar() {}
void SolfaWindow::add_mesure() {}
void SolfaWindow::delete_mesure() {}

void SolfaWindow::save_project() {}
void SolfaWindow::open_project() {}

void SolfaWindow::export_to_pdf_final() {}

void SolfaWindow::init_fs() {}
void SolfaWindow::open_volume_settings() {}
void SolfaWindow::show_piano() {}

bool SolfaWindow::check_cell_content(const QString&) const { return false; }
void SolfaWindow::play_solfa() {}
void SolfaWindow::stop_solfa() {}
