#include "documents/pdf/pdf_bookmarks.h"

#include <stdexcept>

#include <QIODevice>

// qpdf 11 asks its users to say that they use no PointerHolder.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {
// qpdf's output into a Qt device, so that the file is written as qpdf
// produces it.
class DevicePipeline : public Pipeline {
public:
    explicit DevicePipeline(QIODevice& device)
        : Pipeline("kantilo device", nullptr), device_(device) {}

    void write(unsigned char const* data, size_t length) override {
        if (device_.write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
            throw std::runtime_error(device_.errorString().toStdString());
    }
    void finish() override {}

private:
    QIODevice& device_;
};

QPDFObjectHandle media_box(QSizeF size) {
    return QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
        QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0),
        QPDFObjectHandle::newReal(size.width(), 6), QPDFObjectHandle::newReal(size.height(), 6)});
}

void add_outline(QPDF& pdf, std::vector<QPDFPageObjectHelper>& pages, QSizeF page_size,
                 const std::vector<PdfBookmark>& bookmarks) {
    if (bookmarks.empty())
        return;
    QPDFObjectHandle outlines =
        pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines >>"));
    std::vector<QPDFObjectHandle> items;
    for (const PdfBookmark& bookmark : bookmarks) {
        if (bookmark.page < 1 || bookmark.page > int(pages.size()))
            throw std::runtime_error("a bookmark points past the last page");
        QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(bookmark.title.toStdString()));
        item.replaceKey("/Parent", outlines);
        item.replaceKey("/Dest",
                        QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                            pages[bookmark.page - 1].getObjectHandle(),
                            QPDFObjectHandle::newName("/XYZ"), QPDFObjectHandle::newNull(),
                            QPDFObjectHandle::newReal(page_size.height() - bookmark.top, 2),
                            QPDFObjectHandle::newNull()}));
        if (!items.empty()) {
            item.replaceKey("/Prev", items.back());
            items.back().replaceKey("/Next", item);
        }
        items.push_back(item);
    }
    outlines.replaceKey("/First", items.front());
    outlines.replaceKey("/Last", items.back());
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(qint64(items.size())));
    QPDFObjectHandle root = pdf.getRoot();
    root.replaceKey("/Outlines", outlines);
    root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}
} // namespace

void write_with_bookmarks(const QString& source, QIODevice& target, QSizeF page_size,
                          const std::vector<PdfBookmark>& bookmarks) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(source.toLocal8Bit().constData());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        for (QPDFPageObjectHelper& page : pages)
            page.getObjectHandle().replaceKey("/MediaBox", media_box(page_size));
        add_outline(pdf, pages, page_size, bookmarks);

        DevicePipeline output(target);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&output);
        writer.setCompressStreams(false);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
    } catch (const std::runtime_error&) {
        throw;
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
}
