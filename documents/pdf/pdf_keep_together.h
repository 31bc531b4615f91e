#pragma once

#include "documents/pdf/pdf_flowable.h"

// Elements that go on one page: when they do not fit in the rest of the
// current page they all move to the next one.
class PdfKeepTogether : public Flowable {
public:
    explicit PdfKeepTogether(FlowableList content);

    double wrap(PdfCanvas& canvas, double available_width) override;
    void draw(PdfCanvas& canvas, double x, double top) override;
    double space_before() const override;
    double space_after() const override;
    double width() const override { return width_; }
    FlowableList unwrap() override { return std::move(content_); }

private:
    FlowableList content_;
    std::vector<double> heights_;
    double width_ = 0;
};
