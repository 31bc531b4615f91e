#pragma once

#include <QString>

// The main window's sheet: it also governs the toolbar, the page, its form and
// grid, and the dialogs opened from them.
QString main_window_style_sheet();
// The song setup dialog's own sheet.
QString setup_dialog_style_sheet();
