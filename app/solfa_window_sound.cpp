// The page's synthesizer, volume and piano commands.
#include "app/solfa_window.h"

#include "playback/synthesizer.h"

void SolfaWindow::init_fs() {}
void SolfaWindow::open_volume_settings() {}
void SolfaWindow::show_piano() {}
