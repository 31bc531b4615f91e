// The page's project file commands.
#include "app/solfa_window.h"

void SolfaWindow::save_project() {}
void SolfaWindow::open_project() {}
