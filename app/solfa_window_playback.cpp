// The page's Play and Stop commands.
#include "app/solfa_window.h"
#include "notation/beat_cell_check.h"

bool SolfaWindow::check_cell_content(const QString& text) const {
    return ::check_cell_content(text);
}
void SolfaWindow::play_solfa() {}
void SolfaWindow::stop_solfa() {}
