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

// Copies the PDF at `source` to `target` with the bookmarks, in order, as a
// flat outline that the viewer opens, and every page's size set to exactly
// `page_size` (the writer rounds it to whole points). Streams are copied as
// they are. Throws std::runtime_error saying what failed.
void write_with_bookmarks(const QString& source, QIODevice& target, QSizeF page_size,
                          const std::vector<PdfBookmark>& bookmarks);
