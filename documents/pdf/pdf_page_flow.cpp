/*
 * Places flowables one below another in a frame and moves to a new page when the next one does not
 * fit. begin() has to come before add(), since it sets up the first page and runs its page
 * callback. Each queued element is wrapped, then drawn, dropped, broken into smaller elements or
 * retried on a fresh page, with state_ carrying the position from one add() call to the next.
 */
#include "documents/pdf/pdf_page_flow.h"

#include <algorithm>
#include <deque>

#include <QCoreApplication>

#include "documents/pdf/pdf_canvas.h"

namespace {
constexpr double fuzz = 1e-6;
}

PdfPageFlow::PdfPageFlow(PdfCanvas& canvas, Frame frame, PageTurn turn, PageStart on_page)
    : canvas_(canvas), frame_(frame), turn_(std::move(turn)), on_page_(std::move(on_page)) {
    state_.y = frame_.top;
}

void PdfPageFlow::begin() {
    state_ = State{1, frame_.top, true, 0};
    start_page();
}

void PdfPageFlow::start_page() {
    canvas_.set_page_number(state_.page);
    if (on_page_) {
        canvas_.save_state();
        on_page_(canvas_);
        canvas_.restore_state();
    }
}

void PdfPageFlow::turn_page() {
    // The device page must exist before start_page() lets the callback draw on it.
    if (turn_)
        turn_();
    state_ = State{state_.page + 1, frame_.top, true, 0};
    start_page();
}

void PdfPageFlow::break_page() {
    if (!state_.at_top)
        turn_page();
}

void PdfPageFlow::add(std::unique_ptr<Flowable> element) {
    FlowableList one;
    one.push_back(std::move(element));
    add(std::move(one));
}

void PdfPageFlow::add(FlowableList elements) {
    std::deque<std::unique_ptr<Flowable>> queue;
    for (auto& element : elements)
        queue.push_back(std::move(element));

    while (!queue.empty()) {
        std::unique_ptr<Flowable> element = std::move(queue.front());
        queue.pop_front();
        const double height = element->wrap(canvas_, frame_.width);
        // Neighbouring spaces overlap instead of adding up: 6 after and 12 before give a gap of
        // 12. At the top of a page both are ignored.
        const double gap =
            state_.at_top ? 0 : std::max(state_.previous_space_after, element->space_before());
        if (state_.y + gap + height <= frame_.bottom + fuzz) {
            element->draw(canvas_, frame_.left, state_.y + gap);
            state_.y += gap + height;
            state_.previous_space_after = element->space_after();
            state_.at_top = false;
            continue;
        }
        if (element->dropped_at_page_break() && !state_.at_top)
            continue;
        FlowableList parts = element->split(canvas_, frame_.width, frame_.bottom - state_.y - gap);
        // Unwrapping waits for a fresh page, so a group first gets the chance to move there whole.
        if (parts.empty() && state_.at_top)
            parts = element->unwrap();
        if (!parts.empty()) {
            for (auto it = parts.rbegin(); it != parts.rend(); ++it)
                queue.push_front(std::move(*it));
            continue;
        }
        // Another page would offer no more room, so going on would turn pages forever.
        if (state_.at_top)
            throw PdfLayoutError(
                QCoreApplication::translate("PdfExport", "an element is taller than a page")
                    .toStdString());
        queue.push_front(std::move(element));
        turn_page();
    }
}
