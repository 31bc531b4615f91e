/*
 * Derives measure layout and beat length from a time signature's text, mostly by reading the
 * numbers around its slash.
 */
#include "notation/time_signature.h"

bool is_offered_time_signature(const QString& time_signature) {
    // The list holds an empty entry, which contains alone would accept.
    return !time_signature.isEmpty() && ALL_TIME_SIGNATURE.contains(time_signature);
}

int beats_per_measure(const QString& time_signature) {
    return time_signature.section('/', 0, 0).toInt();
}

int time_signature_denominator(const QString& time_signature) {
    return time_signature.section('/', 1, 1).toInt();
}

int columns_per_measure(const QString& time_signature) {
    if (!is_offered_time_signature(time_signature))
        return 0;
    return measure_columns(beats_per_measure(time_signature));
}

QString separator_text(int nb_col, int time_denom_signature, int position) {
    // 4/4 has 7 columns, so of its separators 1, 3 and 5 only 3 is a bar; 3/4, with 5 columns,
    // gets none.
    const bool bar =
        (time_denom_signature == 4 && nb_col > 5 && position % 3 == 0) ||
        (time_denom_signature == 8 && (position == 5 || position == 11 || position == 17));
    return bar ? QStringLiteral("|") : QStringLiteral(":");
}

int beat_ms_factor(const QString& time_signature) {
    return time_signature.endsWith("/8") ? 330 : 1000;
}
