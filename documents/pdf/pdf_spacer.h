/*
 * Reserves vertical room without drawing anything; a spacer that no longer fits on a started page
 * is discarded, not carried over to the top of the next.
 */
#pragma once

#include "documents/pdf/pdf_flowable.h"

// Blank space of a given size.
class PdfSpacer : public Flowable {
public:
    PdfSpacer(double width, double height) : width_(width), height_(height) {}

    double wrap(PdfCanvas&, double) override { return height_; }
    void draw(PdfCanvas&, double, double) override {}
    double width() const override { return width_; }
    bool dropped_at_page_break() const override { return true; }

private:
    double width_;
    double height_;
};
