/*
 * Lays out a list of elements into a PDF held in memory and then writes it to a file. render()
 * runs the page callback on each page, wraps and places the elements, and corrects the page size
 * in the finished bytes. build() calls it and turns exceptions and file errors into false plus a
 * message. The target path is not touched until rendering has succeeded.
 */
#include "documents/pdf_document.h"

#include <deque>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "documents/pdf_canvas.h"

namespace {
constexpr double fuzz = 1e-6;

// Qt writes the page's MediaBox in whole points ("595.000000 842.000000" for
// A4) and flips the y axis over that rounded height. The true size is put
// back in place, in the same number of characters so that every offset of
// the file stays right; drawing is shifted by the rounding so that distances
// from the top are exact.
QByteArray media_box(QSizeF size) {
    return QByteArray("/MediaBox [0 0 ") + QByteArray::number(size.width(), 'f', 6) + ' ' +
           QByteArray::number(size.height(), 'f', 6) + ']';
}

void restore_page_size(QByteArray& pdf, QSizeF rounded, QSizeF exact) {
    const QByteArray from = media_box(rounded);
    const QByteArray to = media_box(exact);
    // 842.000000 and 841.890000 have the same length and are swapped; 1000.000000 and 999.600000
    // do not, and then the size Qt wrote is kept.
    if (from.size() != to.size())
        return;
    // Searching on behind the replacement ends the loop even when both boxes are equal.
    for (int at = pdf.indexOf(from); at >= 0; at = pdf.indexOf(from, at + to.size()))
        pdf.replace(at, from.size(), to);
}
} // namespace

PdfDocument::PdfDocument(const QString& path, QSizeF page_size, QMarginsF margins)
    : path_(path), page_size_(page_size), margins_(margins) {}

QByteArray PdfDocument::render(FlowableList elements, const PageCallback& on_page) {
    // A missing application object gives a null cast as well. Fonts and painting need the GUI
    // kind, so a plain QCoreApplication is not enough.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw std::runtime_error("PDF output needs a GUI application object");

    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QSizeF rounded;
    {
        // The block destroys the painter and the writer before the bytes in pdf are patched below.
        QPdfWriter writer(&buffer);
        // Makes one device unit equal to the canvas's unit, so that the scaling in PdfCanvas needs
        // no further factor.
        writer.setResolution(int(72 * PdfCanvas::units_per_point));
        writer.setPageLayout(QPageLayout(QPageSize(page_size_, QPageSize::Point),
                                         QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
        writer.setCreator("KANTILO");
        rounded = writer.pageLayout().fullRectPoints().size();
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("the PDF writer cannot start");
        // For a page 841.89 high that Qt rounds to 842, the offset is 0.11.
        PdfCanvas canvas(&writer, &painter, rounded.height() - page_size_.height());

        const double frame_left = margins_.left();
        const double frame_top = margins_.top();
        const double frame_width = page_size_.width() - margins_.left() - margins_.right();
        const double frame_bottom = page_size_.height() - margins_.bottom();

        std::deque<std::unique_ptr<Flowable>> queue;
        for (auto& element : elements)
            queue.push_back(std::move(element));

        int page = 1;
        double y = frame_top;
        bool at_top = true;
        double previous_space_after = 0;
        auto start_page = [&] {
            canvas.set_page_number(page);
            if (on_page) {
                // Saving around the callback keeps its font changes from reaching the elements
                // that follow.
                canvas.save_state();
                on_page(canvas);
                canvas.restore_state();
            }
        };
        auto next_page = [&] {
            if (!writer.newPage())
                throw std::runtime_error("the PDF writer cannot add a page");
            ++page;
            y = frame_top;
            at_top = true;
            previous_space_after = 0;
            start_page();
        };

        start_page();
        while (!queue.empty()) {
            std::unique_ptr<Flowable> element = std::move(queue.front());
            queue.pop_front();
            const double height = element->wrap(canvas, frame_width);
            const double gap = at_top ? 0 : std::max(previous_space_after, element->space_before());
            // The tolerance keeps rounding in the summed heights from pushing out an element that
            // exactly fills the frame.
            if (y + gap + height <= frame_bottom + fuzz) {
                element->draw(canvas, frame_left, y + gap);
                y += gap + height;
                previous_space_after = element->space_after();
                at_top = false;
                continue;
            }
            if (element->dropped_at_page_break() && !at_top)
                continue;
            // With the frame's bottom at 780, y at 700 and a gap of 10, split() is offered 70.
            FlowableList parts = element->split(canvas, frame_width, frame_bottom - y - gap);
            // A group is taken apart only when it does not fit a whole page; on a partly filled
            // one it moves on first.
            if (parts.empty() && at_top)
                parts = element->unwrap();
            if (!parts.empty()) {
                // Pushed in reverse, so that the first part ends up at the front and the reading
                // order is kept.
                for (auto it = parts.rbegin(); it != parts.rend(); ++it)
                    queue.push_front(std::move(*it));
                continue;
            }
            // The element already had the full frame, so a further page could not help and the
            // loop would never end.
            if (at_top)
                throw PdfLayoutError("an element is taller than a page");
            queue.push_front(std::move(element));
            next_page();
        }
        if (!painter.end())
            throw std::runtime_error("the PDF writer cannot finish");
        // Set only once the document is complete, so a failed render leaves the earlier count.
        page_count_ = page;
    }
    restore_page_size(pdf, rounded, page_size_);
    return pdf;
}

bool PdfDocument::build(FlowableList elements, const PageCallback& on_page, QString* error) {
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QByteArray pdf;
    try {
        pdf = render(std::move(elements), on_page);
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
    // QSaveFile writes beside the target and renames only on commit, so a
    // failure never leaves a half-written PDF under the chosen name.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // A short write counts as a failure too. Without a commit the temporary file is given up and
    // an existing file at the path stays as it was.
    if (file.write(pdf) != pdf.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
