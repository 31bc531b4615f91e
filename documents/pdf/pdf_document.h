#pragma once

#include <functional>

#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include "documents/pdf/pdf_flowable.h"
#include "documents/pdf/pdf_page_flow.h"

class PdfCanvas;
class QPdfWriter;

// A PDF file built in one call from flowing elements laid out from the top
// of each page down, inside the margins. Sizes in points.
class PdfDocument {
public:
    static constexpr double a4_width = 595.2755905511812;  // 21 cm
    static constexpr double a4_height = 841.8897637795277; // 29.7 cm

    // Called once on every page, before its elements are drawn.
    using PageCallback = std::function<void(PdfCanvas&)>;

    explicit PdfDocument(const QString& path, QSizeF page_size = {a4_width, a4_height},
                         QMarginsF margins = {});

    // Writes the whole file or nothing: the file appears under its name only
    // once every page is written, and an earlier file of that name stays as it
    // was when anything fails. On failure `error` (if given) says why.
    bool build(FlowableList elements, const PageCallback& on_page, QString* error = nullptr);

    // The document in memory, laid out and written, without touching a file.
    QByteArray render(FlowableList elements, const PageCallback& on_page);

    // The resolution, page size and creator of every PDF of ours, so that a
    // writer that only measures lays out as the one that draws.
    static void configure_writer(QPdfWriter& writer, QSizeF page_size);

    // The text area inside the margins.
    PdfPageFlow::Frame frame() const;
    QSizeF page_size() const { return page_size_; }
    QMarginsF margins() const { return margins_; }
    int page_count() const { return page_count_; }

private:
    QString path_;
    QSizeF page_size_;
    QMarginsF margins_;
    int page_count_ = 0;
};
