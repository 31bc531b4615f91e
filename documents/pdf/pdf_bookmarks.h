#pragma once

#include <vector>

#include <QSizeF>
#include <QString>

class QIODevice;

// An entry of a PDF's outline (its bookmarks panel).
struct PdfBookmark {
    QString title;
    int page = 1;   // from 1
    double top = 0; // points down from the top of the page
};

// How the pages are laid on the sheets of the file written.
enum class PdfSheets {
    page_each,
    // Two pages side by side on each sheet, in the order of booklet_sides(),
    // to print on both sides and fold in half.
    folded_booklet
};

// Copies the PDF at `source` to `target` with the bookmarks, in order, as a
// flat outline that the viewer opens, and every page's size set to exactly
// `page_size` (the writer rounds it to whole points). Streams are copied as
// they are. In a booklet a bookmark still names a page of `source`, and
// leads to the side of the sheet that holds it. Throws std::runtime_error
// saying what failed.
void write_with_bookmarks(const QString& source, QIODevice& target, QSizeF page_size,
                          const std::vector<PdfBookmark>& bookmarks,
                          PdfSheets sheets = PdfSheets::page_each);
