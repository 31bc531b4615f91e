#pragma once

#include <QString>

// True when a voice cell is written in a way that will not be played. The test
// is a coarse count of notes and dots on the text exactly as the grid holds
// it, untrimmed: surrounding spaces count as notes. A text of more than
// MAX_BEAT_CELL_LENGTH characters is refused whatever it holds.
bool check_cell_content(const QString& text);
