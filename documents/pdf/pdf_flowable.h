#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

class PdfCanvas;

// Raised while the document is laid out, e.g. by an element taller than a
// whole page; the build then fails as a whole.
class PdfLayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Flowable;
using FlowableList = std::vector<std::unique_ptr<Flowable>>;

// An element that the document lays out from the top of each page down.
class Flowable {
public:
    virtual ~Flowable() = default;

    // Lays the element out for the given width; returns the height it needs.
    virtual double wrap(PdfCanvas& canvas, double available_width) = 0;
    // Draws at (x, top) after wrap, in points from the page's top-left.
    virtual void draw(PdfCanvas& canvas, double x, double top) = 0;

    virtual double space_before() const { return 0; }
    virtual double space_after() const { return 0; }
    // The width it takes once wrapped; used for horizontal placement.
    virtual double width() const { return 0; }

    // Splits into pieces whose first one fits in `available_height`; empty
    // when it cannot, and the element moves to the next page whole.
    virtual FlowableList split(PdfCanvas&, double /*available_width*/,
                               double /*available_height*/) {
        return {};
    }
    // What to lay out instead when the element does not fit even on an empty
    // page; empty when there is nothing smaller.
    virtual FlowableList unwrap() { return {}; }
    // Vertical space that is worth nothing at the foot of a page.
    virtual bool dropped_at_page_break() const { return false; }
};
