// The page's PDF export command.
#include "app/solfa_window.h"

void SolfaWindow::export_to_pdf_final() {}
