#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include "documents/book/song_book_index.h"
#include "documents/pdf/pdf_flowable.h"

class PdfCanvas;

// A song as the contents lists it.
struct SongBookContentsLine {
    int number = 0;
    QString title; // in one line
    int page = 0;
};

// The pages of a book around its songs, at a scale (1 or larger). Texts too
// long for their column are shortened with "…", so that every line of the
// contents and the index takes one line of print: their height does not
// depend on the page numbers they show.
FlowableList song_book_title_page(const QString& title, int songs, const QDate& date, double scale);
FlowableList song_book_contents(PdfCanvas& canvas, const QVector<SongBookContentsLine>& lines,
                                double scale);
// The index starts on a page of its own; past that page it runs in two columns.
FlowableList song_book_index(PdfCanvas& canvas, const QVector<SongBookIndexEntry>& entries,
                             double scale);
// The space between two songs that share a page.
std::unique_ptr<Flowable> song_book_separator(double scale);

// Headings of the book, also its bookmarks, in the language of the interface.
QString song_book_contents_heading();
QString song_book_index_heading();
