#pragma once

#include "documents/pdf/pdf_flowable.h"

// Elements side by side in columns of one width, read down each column and
// on to the next, as a long index is set. Across pages each page's columns
// are filled in turn; the last page shares out what is left, so that its
// columns end about level.
class PdfColumns : public Flowable {
public:
    PdfColumns(FlowableList content, int columns, double gap);

    double wrap(PdfCanvas& canvas, double available_width) override;
    void draw(PdfCanvas& canvas, double x, double top) override;
    double width() const override { return width_; }
    FlowableList split(PdfCanvas& canvas, double available_width, double available_height) override;

private:
    // The first element of each column, then the end of the last, when no
    // column may be taller than `height`.
    std::vector<std::size_t> fill(double height) const;
    double gap_before(std::size_t i) const;
    double column_height(std::size_t first, std::size_t end) const;

    FlowableList content_;
    int columns_;
    double gap_;
    // A page's part fills its columns to this height rather than evening them.
    double fill_height_ = -1;
    std::vector<double> heights_;
    std::vector<std::size_t> starts_;
    double column_width_ = 0;
    double width_ = 0;
    double height_ = 0;
};
