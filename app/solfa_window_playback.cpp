// The page's Play and Stop commands.
#include "app/solfa_window.h"

bool SolfaWindow::check_cell_content(const QString&) const { return false; }
void SolfaWindow::play_solfa() {}
void SolfaWindow::stop_solfa() {}
