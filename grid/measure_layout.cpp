/*
 * Picks the sign by position: with denominator 4, position 3 is a bar in seven columns, a colon in
 * five.
 */
#include "grid/measure_layout.h"

QString separator_text(int nb_col, int time_denom_signature, int position) {
    const bool bar =
        (time_denom_signature == 4 && nb_col > 5 && position % 3 == 0) ||
        (time_denom_signature == 8 && (position == 5 || position == 11 || position == 17));
    return bar ? QStringLiteral("|") : QStringLiteral(":");
}
