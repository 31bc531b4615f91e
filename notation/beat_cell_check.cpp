#include "notation/beat_cell_check.h"

#include "notation/beat_cell_parser.h"

bool check_cell_content(const QString& text) {
    const int n = text.size();
    int notes = 0;
    int dots = 0;
    int surrogate_pairs = 0;
    // A cell that opens with a mark opens with a rest.
    if (n > 0 && (text[0] == QLatin1Char('.') || text[0] == QLatin1Char(',')))
        ++notes;
    for (int i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case u'.':
            ++dots;
            break;
        case u',':
        case u'\'':
        case u'i':
        case u'a':
        case u'!':
            break;
        default:
            // A character outside the Basic Multilingual Plane is one character.
            if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
                ++i;
                ++surrogate_pairs;
            }
            ++notes;
        }
    }
    if (n - surrogate_pairs > MAX_BEAT_CELL_LENGTH)
        return true;
    return notes > 4 || (notes >= 2 && dots == 0) || (notes == 3 && dots > 2);
}
