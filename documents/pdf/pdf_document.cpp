#include "documents/pdf/pdf_document.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "documents/pdf/pdf_canvas.h"
#include "documents/pdf/pdf_page_flow.h"

namespace {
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
    if (from.size() != to.size())
        return;
    for (int at = pdf.indexOf(from); at >= 0; at = pdf.indexOf(from, at + to.size()))
        pdf.replace(at, from.size(), to);
}
} // namespace

PdfDocument::PdfDocument(const QString& path, QSizeF page_size, QMarginsF margins)
    : path_(path), page_size_(page_size), margins_(margins) {}

void PdfDocument::configure_writer(QPdfWriter& writer, QSizeF page_size) {
    writer.setResolution(int(72 * PdfCanvas::units_per_point));
    writer.setPageLayout(QPageLayout(QPageSize(page_size, QPageSize::Point), QPageLayout::Portrait,
                                     QMarginsF(), QPageLayout::Point));
    writer.setCreator("KANTILO");
}

PdfPageFlow::Frame PdfDocument::frame() const {
    return {margins_.left(), margins_.top(),
            page_size_.width() - margins_.left() - margins_.right(),
            page_size_.height() - margins_.bottom()};
}

QByteArray PdfDocument::render(FlowableList elements, const PageCallback& on_page) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw std::runtime_error("PDF output needs a GUI application object");

    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QSizeF rounded;
    {
        QPdfWriter writer(&buffer);
        configure_writer(writer, page_size_);
        rounded = writer.pageLayout().fullRectPoints().size();
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error(
                QCoreApplication::translate("PdfExport", "the PDF writer cannot start")
                    .toStdString());
        PdfCanvas canvas(&writer, &painter, rounded.height() - page_size_.height());

        PdfPageFlow flow(
            canvas, frame(),
            [&writer] {
                if (!writer.newPage())
                    throw std::runtime_error(
                        QCoreApplication::translate("PdfExport", "the PDF writer cannot add a page")
                            .toStdString());
            },
            on_page);
        flow.begin();
        flow.add(std::move(elements));
        if (!painter.end())
            throw std::runtime_error(
                QCoreApplication::translate("PdfExport", "the PDF writer cannot finish")
                    .toStdString());
        page_count_ = flow.page();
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
    if (file.write(pdf) != pdf.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}
