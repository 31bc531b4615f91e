#pragma once

#include <QString>

// The separator text that a new measure puts in the voice rows at an odd
// measure position: "|" where the time signature groups its beats, ":"
// elsewhere. The grid and the command line lay measures out with it.
QString separator_text(int nb_col, int time_denom_signature, int position);
