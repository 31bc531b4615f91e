#pragma once

#include <functional>

#include "documents/pdf/pdf_flowable.h"

class PdfCanvas;

// Lays flowing elements out from the top of each page down inside a frame,
// turning pages as they fill. A canvas without a painter only measures, and
// lays out exactly as the drawing one does: a book is planned that way
// before it is drawn.
class PdfPageFlow {
public:
    // In points from the page's top-left corner.
    struct Frame {
        double left = 0;
        double top = 0;
        double width = 0;
        double bottom = 0;
    };
    // Where the next element goes. Restoring an earlier state undoes a
    // layout, which only makes sense on a canvas that measures.
    struct State {
        int page = 1;
        double y = 0;
        bool at_top = true;
        double previous_space_after = 0;
    };
    // Called for every page after the first, before its elements: the
    // device must start a new page.
    using PageTurn = std::function<void()>;
    // Called on every page, the first too, with the page number set.
    using PageStart = std::function<void(PdfCanvas&)>;

    PdfPageFlow(PdfCanvas& canvas, Frame frame, PageTurn turn = {}, PageStart on_page = {});

    // Starts the first page.
    void begin();
    void add(FlowableList elements);
    void add(std::unique_ptr<Flowable> element);
    // The next element starts on a fresh page, unless this one is still empty.
    void break_page();
    // Turns to the next page even when this one is empty: a blank page.
    void turn_page();

    State state() const { return state_; }
    void restore(const State& state) { state_ = state; }
    int page() const { return state_.page; }
    double y() const { return state_.y; }
    bool at_top() const { return state_.at_top; }
    const Frame& frame() const { return frame_; }

private:
    void start_page();

    PdfCanvas& canvas_;
    Frame frame_;
    PageTurn turn_;
    PageStart on_page_;
    State state_;
};
