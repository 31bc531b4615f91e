// Titles, authors and cells come from project files: whatever they hold must
// lay out without fault, and once escaped must print exactly as typed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QGuiApplication>
#include <QImage>

#include "documents/pdf/pdf_canvas.h"
#include "documents/pdf/pdf_export.h"
#include "documents/pdf/pdf_paragraph.h"

namespace {
// What a paragraph prints of plain text on one unbounded line: runs of white
// space (but not non-breaking spaces) fold into one, none at either end.
QString folded(const QString& text) {
    QString out;
    bool space = false;
    for (QChar ch : text) {
        if (ch.isSpace() && ch != QChar(0x00A0)) {
            space = !out.isEmpty();
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += ch;
    }
    return out;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QImage device(8, 8, QImage::Format_RGB32);
    // A fresh canvas each time: its width cache would otherwise grow with
    // every input.
    PdfCanvas canvas(&device, nullptr);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));

    PdfParagraph markup(text, ParagraphStyle::named("Title"));
    const double height = markup.wrap(canvas, 50);
    markup.split(canvas, 50, height / 2);

    PdfParagraph plain(PdfParagraph::escape(text), ParagraphStyle::named("Normal"));
    plain.wrap(canvas, 1e12);
    const QStringList lines = plain.line_texts();
    const QString expected = folded(text);
    if (expected.isEmpty() ? !lines.isEmpty() : lines != QStringList{expected})
        std::abort();

    printed_measure_number(text, true);
    return 0;
}
