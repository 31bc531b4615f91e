/*
 * Copies a PDF through qpdf, resetting its page sizes, laying its pages out as a booklet when
 * asked, and adding a flat outline. write_with_bookmarks makes a function that turns a bookmark
 * into a destination; impose_booklet replaces both the document's pages and that function, so it
 * has to run before add_outline calls it. Bookmarks measure down from the top of a page and
 * destinations up from the bottom, so each such function flips the height.
 */
#include "documents/pdf/pdf_bookmarks.h"

#include <functional>
#include <optional>
#include <stdexcept>

#include <QIODevice>
#include <QStringList>

#include "documents/pdf/pdf_booklet.h"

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

    // A device that takes fewer bytes than offered counts as failed; the exception ends the write.
    void write(unsigned char const* data, size_t length) override {
        if (device_.write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
            throw std::runtime_error(device_.errorString().toStdString());
    }
    // The device is neither flushed nor closed here: that stays with its owner.
    void finish() override {}

private:
    // Borrowed, so the device has to outlive the pipeline.
    QIODevice& device_;
};

QPDFObjectHandle media_box(QSizeF size) {
    return QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
        QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0),
        QPDFObjectHandle::newReal(size.width(), 6), QPDFObjectHandle::newReal(size.height(), 6)});
}

// Where a bookmark leads: a page of the file written and the point of it
// that the viewer brings to its top left corner.
struct Destination {
    QPDFObjectHandle page;
    std::optional<double> left; // the viewer's own when not given
    double top = 0;             // up from the bottom
};
using DestinationOf = std::function<Destination(const PdfBookmark&)>;

// In an /XYZ destination a null leaves the viewer's value as it is: the last one keeps the zoom,
// and a missing left keeps the horizontal position.
QPDFObjectHandle destination_array(const Destination& to) {
    return QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
        to.page, QPDFObjectHandle::newName("/XYZ"),
        to.left ? QPDFObjectHandle::newReal(*to.left, 2) : QPDFObjectHandle::newNull(),
        QPDFObjectHandle::newReal(to.top, 2), QPDFObjectHandle::newNull()});
}

void add_outline(QPDF& pdf, int pages, const DestinationOf& destination_of,
                 const std::vector<PdfBookmark>& bookmarks) {
    // Without bookmarks the catalogue is left alone, so no empty panel is opened.
    if (bookmarks.empty())
        return;
    // Indirect, since the catalogue and each item refer to this same object.
    QPDFObjectHandle outlines =
        pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines >>"));
    std::vector<QPDFObjectHandle> items;
    for (const PdfBookmark& bookmark : bookmarks) {
        // Checked before destination_of is called, which indexes by page - 1 without a check of
        // its own.
        if (bookmark.page < 1 || bookmark.page > pages)
            throw std::runtime_error("a bookmark points past the last page");
        QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(bookmark.title.toStdString()));
        item.replaceKey("/Parent", outlines);
        item.replaceKey("/Dest", destination_array(destination_of(bookmark)));
        // Links neighbours both ways. The handles in items refer to the document's own objects, so
        // adding /Next to the previous one changes it in the file.
        if (!items.empty()) {
            item.replaceKey("/Prev", items.back());
            items.back().replaceKey("/Next", item);
        }
        items.push_back(item);
    }
    outlines.replaceKey("/First", items.front());
    outlines.replaceKey("/Last", items.back());
    // A positive count tells the viewer how many entries show when opened; in a flat outline that
    // is all of them.
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(qint64(items.size())));
    QPDFObjectHandle root = pdf.getRoot();
    root.replaceKey("/Outlines", outlines);
    root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

// A page's drawing as a form that another page can paint. Qt writes one
// content stream a page: that stream becomes the form as it is, still
// compressed.
QPDFObjectHandle form_of(QPDFPageObjectHelper& page, QSizeF size) {
    // /Contents may also be an array of streams, which cannot serve as a form; qpdf then builds
    // one for the page. In the plain case the page's own stream gets the form's keys, so no copy
    // is made.
    QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
    QPDFObjectHandle form = contents.isStream() ? contents : page.getFormXObjectForPage(false);
    QPDFObjectHandle dictionary = form.getDict();
    dictionary.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dictionary.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dictionary.replaceKey("/BBox", media_box(size));
    // Resources can be inherited from the page tree, so getAttribute looks them up there too,
    // where getKey would miss them.
    dictionary.replaceKey("/Resources", page.getAttribute("/Resources", false));
    return form;
}

// The six numbers in the order PDF's cm operator takes them. Fixed notation matters because PDF
// numbers have no exponent form. A 400 by 600 page on the right half gives a scale of 0.666667 and
// a shift of 316.666667, 0.
QString pdf_matrix(const QTransform& t) {
    QStringList numbers;
    for (const double n : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()})
        numbers << QString::number(n, 'f', 6);
    return numbers.join(' ');
}

// One side of a sheet painting the forms of its two pages.
QPDFObjectHandle sheet_side(QPDF& pdf, QSizeF page_size, const BookletSide& side,
                            const std::vector<QPDFObjectHandle>& forms) {
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    QString content;
    for (const bool right : {false, true}) {
        const int page = right ? side.right : side.left;
        // A blank half paints nothing. A one-page booklet has the sides (0, 1) and (0, 0), and the
        // second still becomes an empty page, the back of the sheet.
        if (page == 0)
            continue;
        const std::string name = right ? "/Right" : "/Left";
        xobjects.replaceKey(name, forms[std::size_t(page - 1)]);
        // The q and Q pair confines each matrix to its half; otherwise the right page would be
        // placed on top of the left one's scaling.
        content +=
            QString("q %1 cm %2 Do Q\n")
                .arg(pdf_matrix(booklet_placement(page_size, right)), QString::fromStdString(name));
    }
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xobjects);
    QPDFObjectHandle dictionary = QPDFObjectHandle::parse("<< /Type /Page >>");
    dictionary.replaceKey("/MediaBox", media_box(booklet_sheet_size(page_size)));
    dictionary.replaceKey("/Resources", resources);
    dictionary.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content.toStdString()));
    return pdf.makeIndirectObject(dictionary);
}

// Puts the pages two to a side of the sheets of a booklet, and says where
// each page went.
void impose_booklet(QPDF& pdf, QSizeF page_size, DestinationOf& destination_of) {
    QPDFPageDocumentHelper document(pdf);
    std::vector<QPDFPageObjectHelper> pages = document.getAllPages();
    std::vector<QPDFObjectHandle> forms;
    for (QPDFPageObjectHelper& page : pages)
        forms.push_back(form_of(page, page_size));
    // The source pages leave the document so that it ends up with sheet sides only; their drawings
    // live on through the handles in forms.
    for (QPDFPageObjectHelper& page : pages)
        document.removePage(page);

    struct Place {
        QPDFObjectHandle side;
        QTransform placement;
    };
    // One entry for each source page, at page - 1, filled in whatever order the sides print it.
    // Eight pages come as (8, 1), (2, 7), (6, 3), (4, 5).
    std::vector<Place> places(pages.size());
    for (const BookletSide& side : booklet_sides(int(pages.size()))) {
        QPDFObjectHandle printed = sheet_side(pdf, page_size, side, forms);
        document.addPage(printed, false);
        // The page object as the document holds it.
        printed = document.getAllPages().back().getObjectHandle();
        if (side.left > 0)
            places[std::size_t(side.left - 1)] = {printed, booklet_placement(page_size, false)};
        if (side.right > 0)
            places[std::size_t(side.right - 1)] = {printed, booklet_placement(page_size, true)};
    }
    // Captures copies, because the function is called after places is gone. For a 400 by 600 page
    // on the right half, a top of 150 is 450 from the bottom and lands at 316.67, 300 on the
    // sheet.
    destination_of = [places, page_size](const PdfBookmark& bookmark) {
        const Place& place = places[std::size_t(bookmark.page - 1)];
        const QPointF top_left = place.placement.map(QPointF(0, page_size.height() - bookmark.top));
        return Destination{place.side, top_left.x(), top_left.y()};
    };
}
} // namespace

void write_with_bookmarks(const QString& source, QIODevice& target, QSizeF page_size,
                          const std::vector<PdfBookmark>& bookmarks, PdfSheets sheets) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // qpdf fetches stream data from the source while it writes, so that file has to stay
        // unchanged until write() returns.
        pdf.processFile(source.toLocal8Bit().constData());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        for (QPDFPageObjectHelper& page : pages)
            page.getObjectHandle().replaceKey("/MediaBox", media_box(page_size));
        // Holds pages by reference, which is enough since both live until the end of this block.
        DestinationOf destination_of = [&pages, page_size](const PdfBookmark& bookmark) {
            return Destination{pages[std::size_t(bookmark.page - 1)].getObjectHandle(),
                               {},
                               page_size.height() - bookmark.top};
        };
        if (sheets == PdfSheets::folded_booklet)
            impose_booklet(pdf, page_size, destination_of);
        // The count is that of the source pages, taken before imposing, since bookmarks number
        // those: eight pages make four sides, yet a bookmark to page 7 is valid.
        add_outline(pdf, int(pages.size()), destination_of, bookmarks);

        DevicePipeline output(target);
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&output);
        writer.setCompressStreams(false);
        // With no decoding and no compressing, streams pass through byte for byte; the sheet
        // sides' small new ones stay plain text.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
    } catch (const std::runtime_error&) {
        // qpdf's own exceptions are runtime errors and pass unchanged. This handler has to come
        // before the wider one, which turns the rest into the promised type.
        throw;
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
}
