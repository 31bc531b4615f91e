/*
 * Stacks its elements from top to bottom and presents them to the layout as one. wrap records each
 * height and the greatest width; draw then walks down the same heights and gaps, so wrap must come
 * first.
 */
#include "documents/pdf/pdf_keep_together.h"

#include <algorithm>

PdfKeepTogether::PdfKeepTogether(FlowableList content) : content_(std::move(content)) {}

double PdfKeepTogether::wrap(PdfCanvas& canvas, double available_width) {
    heights_.clear();
    width_ = 0;
    double total = 0;
    for (std::size_t i = 0; i < content_.size(); ++i) {
        const double height = content_[i]->wrap(canvas, available_width);
        // The larger space counts, not both: 4 after and 6 before make a gap of 6.
        if (i > 0)
            total += std::max(content_[i - 1]->space_after(), content_[i]->space_before());
        heights_.push_back(height);
        total += height;
        width_ = std::max(width_, content_[i]->width());
    }
    return total;
}

void PdfKeepTogether::draw(PdfCanvas& canvas, double x, double top) {
    double y = top;
    for (std::size_t i = 0; i < content_.size(); ++i) {
        if (i > 0)
            y += std::max(content_[i - 1]->space_after(), content_[i]->space_before());
        content_[i]->draw(canvas, x, y);
        y += heights_[i];
    }
}

// The outer spaces come from the end elements, because wrap counts only the gaps in between.
double PdfKeepTogether::space_before() const {
    return content_.empty() ? 0 : content_.front()->space_before();
}

double PdfKeepTogether::space_after() const {
    return content_.empty() ? 0 : content_.back()->space_after();
}
