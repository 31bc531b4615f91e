#include "documents/pdf/pdf_booklet.h"

#include <algorithm>

std::vector<BookletSide> booklet_sides(int pages) {
    const int padded = (std::max(pages, 0) + 3) / 4 * 4;
    auto shown = [pages](int page) { return page <= pages ? page : 0; };
    std::vector<BookletSide> sides;
    // The outer sheet's front carries the last page on its left and the
    // first on its right; its back the second and the one before last.
    for (int side = 0; side < padded / 2; ++side) {
        const int low = side + 1;
        const int high = padded - side;
        if (side % 2 == 0)
            sides.push_back({shown(high), shown(low)});
        else
            sides.push_back({shown(low), shown(high)});
    }
    return sides;
}

QSizeF booklet_sheet_size(QSizeF page) {
    return page.transposed();
}

QTransform booklet_placement(QSizeF page, bool right_half) {
    const QSizeF sheet = booklet_sheet_size(page);
    const double half = sheet.width() / 2;
    const double scale = std::min(half / page.width(), sheet.height() / page.height());
    const double x = (right_half ? half : 0) + (half - scale * page.width()) / 2;
    const double y = (sheet.height() - scale * page.height()) / 2;
    return QTransform(scale, 0, 0, scale, x, y);
}
