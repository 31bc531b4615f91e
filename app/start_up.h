#pragma once

#include <QString>

#include "app/solfa_window.h"

class SolfaMainWindow;
class UserInteraction;

// Gives the main window its page, before the window is shown:
// 1. each recovery file a crash left in services.recovery_folder is offered,
//    newest first; the first one restored is the song, and the rest wait
//    for the next start;
// 2. else the song given on the command line (`file`) opens as the open
//    command would open it;
// 3. else, and when that file cannot be opened (after the open command's
//    message), the setup dialog.
// `ui` answers before the page exists. False when the setup dialog was
// rejected: the process then ends and no window is ever shown.
bool start_up(SolfaMainWindow& window, UserInteraction& ui, const QString& file,
              PageServices services);
