/*
 * Lays out a list of elements in columns of equal width: each is measured at the column width,
 * then the element that starts each column is chosen. wrap stores the heights and column starts
 * that draw reads, so it must run before draw. split wraps for itself, then moves the elements
 * into new objects, which need their own wrap before they are drawn.
 */
#include "documents/pdf/pdf_columns.h"

#include <algorithm>
#include <iterator>

namespace {
// Slack in points, so that rounding in the summed heights does not push out an element that just
// fits.
constexpr double fuzz = 1e-6;
}

PdfColumns::PdfColumns(FlowableList content, int columns, double gap)
    : content_(std::move(content)), columns_(std::max(1, columns)), gap_(gap) {}

// Neighbours share the larger of their two spaces, not the sum; i must be at least 1.
double PdfColumns::gap_before(std::size_t i) const {
    return std::max(content_[i - 1]->space_after(), content_[i]->space_before());
}

double PdfColumns::column_height(std::size_t first, std::size_t end) const {
    double height = 0;
    for (std::size_t i = first; i < end; ++i)
        height += heights_[i] + (i > first ? gap_before(i) : 0);
    return height;
}

// Fills greedily from the measured heights, with no gap counted at a column's top. Heights 10, 10,
// 10 without gaps, in two columns of 20, give {0, 2, 3}. An element taller than the height stops
// the later columns too, so a last value below the element count means that not everything fitted.
std::vector<std::size_t> PdfColumns::fill(double height) const {
    std::vector<std::size_t> starts{0};
    std::size_t i = 0;
    for (int c = 0; c < columns_; ++c) {
        const std::size_t first = i;
        double used = 0;
        while (i < content_.size()) {
            const double more = heights_[i] + (i > first ? gap_before(i) : 0);
            if (used + more > height + fuzz)
                break;
            used += more;
            ++i;
        }
        starts.push_back(i);
    }
    return starts;
}

double PdfColumns::wrap(PdfCanvas& canvas, double available_width) {
    width_ = available_width;
    column_width_ = (available_width - gap_ * (columns_ - 1)) / columns_;
    heights_.clear();
    for (auto& element : content_)
        heights_.push_back(element->wrap(canvas, column_width_));

    double height = fill_height_;
    if (height < 0) {
        // The least height at which the columns take everything.
        const double tallest =
            heights_.empty() ? 0 : *std::max_element(heights_.begin(), heights_.end());
        double low = std::max(tallest, column_height(0, content_.size()) / columns_);
        double high = column_height(0, content_.size());
        if (fill(low).back() == content_.size())
            high = low;
        // Throughout the search high takes everything and low does not, which is why high is the
        // one used afterwards.
        for (int step = 0; step < 50 && high - low > 1e-3; ++step) {
            const double middle = (low + high) / 2;
            (fill(middle).back() == content_.size() ? high : low) = middle;
        }
        height = high;
    }
    starts_ = fill(height);
    // The height reported is that of the tallest column as filled, which may be less than the
    // limit.
    height_ = 0;
    for (int c = 0; c < columns_; ++c)
        height_ = std::max(height_, column_height(starts_[c], starts_[c + 1]));
    return height_;
}

void PdfColumns::draw(PdfCanvas& canvas, double x, double top) {
    for (int c = 0; c < columns_; ++c) {
        const double left = x + c * (column_width_ + gap_);
        double y = top;
        for (std::size_t i = starts_[c]; i < starts_[c + 1]; ++i) {
            if (i > starts_[c])
                y += gap_before(i);
            content_[i]->draw(canvas, left, y);
            y += heights_[i];
        }
    }
}

FlowableList PdfColumns::split(PdfCanvas& canvas, double available_width, double available_height) {
    wrap(canvas, available_width);
    const std::size_t placed = fill(available_height).back();
    // Not even the first element fits; content_ is still intact, so the whole can move on.
    if (placed == 0)
        return {};
    FlowableList first(std::make_move_iterator(content_.begin()),
                       std::make_move_iterator(content_.begin() + placed));
    FlowableList rest(std::make_move_iterator(content_.begin() + placed),
                      std::make_move_iterator(content_.end()));
    auto page = std::make_unique<PdfColumns>(std::move(first), columns_, gap_);
    page->fill_height_ = available_height;
    FlowableList parts;
    parts.push_back(std::move(page));
    // Evened out, everything may stand a hair taller than it does filled.
    if (!rest.empty())
        parts.push_back(std::make_unique<PdfColumns>(std::move(rest), columns_, gap_));
    return parts;
}
