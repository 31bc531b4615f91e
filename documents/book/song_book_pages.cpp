/*
 * Lays out what stands around a book's songs: the title page, the contents, the index and the gap
 * between two songs on one page. The contents and the index take the same path: a text is measured
 * on the canvas, shortened to its column, then set as a one-row table of fixed height, so the
 * number of lines and the scale decide how much room a list takes. Sizes are written for scale 1
 * and multiplied where they are used, while the page margins keep their size. The functions only
 * build flowables; the canvas serves them for measuring.
 */
#include "documents/book/song_book_pages.h"

#include <QCoreApplication>
#include <QLocale>

#include "documents/pdf/pdf_canvas.h"
#include "documents/pdf/pdf_columns.h"
#include "documents/pdf/pdf_document.h"
#include "documents/pdf/pdf_export.h"
#include "documents/pdf/pdf_paragraph.h"
#include "documents/pdf/pdf_spacer.h"
#include "documents/pdf/pdf_table.h"

namespace {
constexpr double entry_font_size = 10;
// Besides setting the rows, this height is what song_book_index multiplies by its number of
// entries to choose between one column and two, so a row must not grow with its text.
constexpr double entry_row_height = 15;
constexpr double number_width = 36;
constexpr double page_width = 48;
// In an index of two columns, for its numbers and pages.
constexpr double narrow_number_width = 30;
constexpr double column_gap = 18;

// Takes no scale: at 1.4 the letters grow but the room between the margins does not, so texts are
// shortened sooner.
double text_width() {
    return PdfDocument::a4_width - pdf_layout::margin_left - pdf_layout::margin_right;
}

double text_height() {
    return PdfDocument::a4_height - pdf_layout::margin_top - pdf_layout::margin_bottom;
}

// The spaces around the paragraph are zeroed so that the gaps on the title page come from its
// spacers and the leading alone.
ParagraphStyle style(const QString& name, double size, double leading, double scale) {
    ParagraphStyle style = ParagraphStyle::named("Title").derived(name);
    style.font_size = size * scale;
    style.leading = leading * scale;
    style.space_before = 0;
    style.space_after = 0;
    return style;
}

ParagraphStyle heading_style(double scale) {
    ParagraphStyle heading = ParagraphStyle::named("Title");
    heading.font_size *= scale;
    heading.leading *= scale;
    heading.space_before *= scale;
    heading.space_after = 12 * scale;
    return heading;
}

// Drops characters from the end until the rest fits together with its "…". The font and size must
// be those the text is drawn with, or the measure means nothing. When not even one character fits,
// the "…" is returned alone, whatever its width.
QString elided(PdfCanvas& canvas, const QString& text, const QString& font, double size,
               double width) {
    if (canvas.string_width(text, font, size) <= width)
        return text;
    QString cut = text;
    while (!cut.isEmpty() && canvas.string_width(cut + "…", font, size) > width)
        cut.chop(1);
    return cut.trimmed() + "…";
}

// One line of a list as a one-row table, so that a long list flows over
// pages line by line.
std::unique_ptr<Flowable> entry_row(const QStringList& cells, const QVector<double>& widths,
                                    const QVector<Qt::Alignment>& alignments,
                                    const QString& first_font, double scale) {
    PdfTableStyle look;
    look.set_font({0, 0, -1, -1}, "Times-Roman", entry_font_size * scale);
    // Set after the font of the whole row, to replace it in the first cell: this is how the index
    // gets a bold title beside plain numbers.
    look.set_font({0, 0, 0, 0}, first_font, entry_font_size * scale);
    // The 4 is also what the contents and the index take off their text column before shortening a
    // text. Change them together, or a text cut to fit would no longer match its cell.
    look.set_padding({0, 0, -1, -1}, 0, 4 * scale, 0, 2 * scale);
    for (int c = 0; c < alignments.size(); ++c)
        look.set_alignment({c, 0, c, 0}, alignments[c] | Qt::AlignBottom);
    auto table = std::make_unique<PdfTable>(QVector<QStringList>{cells}, widths,
                                            QVector<double>{entry_row_height * scale});
    table->set_style(look);
    return table;
}

// The date in the language of the interface. Its own texts are French
// messages beside Malagasy labels, and its books have always been dated in
// French: so are they in Malagasy, and where no language was chosen.
QLocale title_page_locale() {
    const QLocale locale;
    if (locale.language() == QLocale::Malagasy || locale.language() == QLocale::C)
        return QLocale(QLocale::French, QLocale::France);
    return locale;
}
} // namespace

QString song_book_contents_heading() {
    return QCoreApplication::translate("SongBook", "Table des matières");
}

QString song_book_index_heading() {
    return QCoreApplication::translate("SongBook", "Index");
}

FlowableList song_book_title_page(const QString& title, int songs, const QDate& date,
                                  double scale) {
    FlowableList page;
    // Not scaled, unlike the spacer under the title: the title starts at the same height in a
    // large book.
    page.push_back(std::make_unique<PdfSpacer>(1, 200));
    // Escaping comes first: done after the replacement, it would turn the <br/> tags into visible
    // text. What is replaced is a typed backslash followed by "n", not a real line break.
    QString markup = PdfParagraph::escape(title.trimmed());
    markup.replace("\\n", "<br/>");
    page.push_back(std::make_unique<PdfParagraph>("<b>" + markup + "</b>",
                                                  style("TitreRecueil", 28, 34, scale)));
    page.push_back(std::make_unique<PdfSpacer>(1, 30 * scale));
    // The number of songs both fills %n and picks the singular or plural form of the translation.
    const QString count = QCoreApplication::translate("SongBook", "%n chants", nullptr, songs);
    const QString day = title_page_locale().toString(date, "d MMMM yyyy");
    ParagraphStyle plain = style("Recueil", 12, 18, scale);
    plain.font_name = "Times-Roman";
    page.push_back(std::make_unique<PdfParagraph>(PdfParagraph::escape(count), plain));
    page.push_back(std::make_unique<PdfParagraph>(PdfParagraph::escape(day), plain));
    return page;
}

FlowableList song_book_contents(PdfCanvas& canvas, const QVector<SongBookContentsLine>& lines,
                                double scale) {
    FlowableList contents;
    contents.push_back(std::make_unique<PdfParagraph>(
        "<b>" + PdfParagraph::escape(song_book_contents_heading()) + "</b>", heading_style(scale)));
    // The title gets what the two number columns leave, so the three add up to the text width at
    // any scale. At 1.4 the numbers take (36 + 48) × 1.4 = 117.6 and the title the rest.
    const QVector<double> widths{number_width * scale,
                                 text_width() - (number_width + page_width) * scale,
                                 page_width * scale};
    const QVector<Qt::Alignment> alignments{Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight};
    const double title_room = widths[1] - 4 * scale;
    for (const SongBookContentsLine& line : lines) {
        const QString title =
            elided(canvas, line.title, "Times-Roman", entry_font_size * scale, title_room);
        contents.push_back(
            entry_row({QString("%1.").arg(line.number), title, QString::number(line.page)}, widths,
                      alignments, "Times-Roman", scale));
    }
    return contents;
}

FlowableList song_book_index(PdfCanvas& canvas, const QVector<SongBookIndexEntry>& entries,
                             double scale) {
    FlowableList index;
    // Kept in a variable because its wrapped height is needed to know the room left under it; it
    // is moved into the list only after that.
    auto heading = std::make_unique<PdfParagraph>(
        "<b>" + PdfParagraph::escape(song_book_index_heading()) + "</b>", heading_style(scale));
    // An index that runs past its first page is set in two columns.
    const double room =
        text_height() - heading->wrap(canvas, text_width()) - heading->space_after();
    // The count of entries is enough, since an entry takes one row: 40 of them need 40 × 15 = 600
    // at scale 1 and 840 at 1.4. The 1e-6 keeps rounding errors from sending an index that just
    // fills its page into two columns.
    const bool two_columns = entries.size() * entry_row_height * scale > room + 1e-6;
    index.push_back(std::move(heading));
    // The gap taken off here must be the one given to PdfColumns below, or the two columns would
    // not fill the text width exactly.
    const double column_width =
        two_columns ? (text_width() - column_gap * scale) / 2 : text_width();
    const double numbers = two_columns ? narrow_number_width : number_width;
    const double pages = two_columns ? narrow_number_width : page_width;
    const QVector<double> widths{column_width - (numbers + pages) * scale, numbers * scale,
                                 pages * scale};
    const QVector<Qt::Alignment> alignments{Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight};
    const double text_room = widths[0] - 4 * scale;
    FlowableList lines;
    for (const SongBookIndexEntry& entry : entries) {
        // Titles in bold, first lines plain, as hymnals set them apart.
        const QString font = entry.is_title ? "Times-Bold" : "Times-Roman";
        // Measured in the entry's own font, as bold and plain letters differ in width.
        const QString text = elided(canvas, entry.text, font, entry_font_size * scale, text_room);
        lines.push_back(
            entry_row({text, QString("%1.").arg(entry.number), QString::number(entry.page)}, widths,
                      alignments, font, scale));
    }
    if (two_columns) {
        index.push_back(std::make_unique<PdfColumns>(std::move(lines), 2, column_gap * scale));
    } else {
        for (auto& line : lines)
            index.push_back(std::move(line));
    }
    return index;
}

std::unique_ptr<Flowable> song_book_separator(double scale) {
    return std::make_unique<PdfSpacer>(1, 24 * scale);
}
