/*
 * Turns a song into page elements and writes them as a PDF. song_pdf_parts builds the heading
 * paragraphs, then cuts the song's columns into lines of a fixed number of measures, and
 * line_table makes a table of each line. song_pdf_elements flattens these parts into one list,
 * which export_song_pdf hands to PdfDocument together with the footer callback. The song's sizes
 * are in points times the look's scale and shrink, while the number of measures on a line follows
 * scale alone.
 */
#include "documents/pdf/pdf_export.h"

#include <cmath>

#include <QCoreApplication>
#include <QRegularExpression>

#include "documents/pdf/pdf_canvas.h"
#include "documents/pdf/pdf_document.h"
#include "documents/pdf/pdf_keep_together.h"
#include "documents/pdf/pdf_paragraph.h"
#include "documents/pdf/pdf_spacer.h"
#include "documents/pdf/pdf_table.h"
#include "notation/keys.h"
#include "song/song_rows.h"

namespace {
constexpr int first_voice_row = song_rows::soprano;
constexpr int last_voice_row = song_rows::bass;
constexpr int first_lyric_row = song_rows::first_lyric;

double text_width() {
    return PdfDocument::a4_width - pdf_layout::margin_left - pdf_layout::margin_right;
}

// Decrements a run of decimal digits by one, however long it is.
QString decrement_digits(QString digits) {
    // Borrows from the right: "100" becomes "099", so the caller strips zeros afterwards. At least
    // one digit must be nonzero, or the index runs below 0; printed_measure_number handles "0"
    // before calling.
    int i = digits.size() - 1;
    while (i >= 0 && digits[i] == '0')
        digits[i--] = '9';
    digits[i] = QChar(digits[i].unicode() - 1);
    return digits;
}

QString increment_digits(QString digits) {
    // Carries from the right: "199" becomes "200", and a run of nines grows by a digit, "99" to
    // "100".
    int i = digits.size() - 1;
    while (i >= 0 && digits[i] == '9')
        digits[i--] = '0';
    if (i < 0)
        return '1' + digits;
    digits[i] = QChar(digits[i].unicode() + 1);
    return digits;
}

// The last digit stays even when it is zero, so "007" gives "7" and "000" gives "0".
QString strip_zeros(QString digits) {
    int first = 0;
    while (first < digits.size() - 1 && digits[first] == '0')
        ++first;
    return digits.mid(first);
}

QString bold(const QString& markup) {
    return "<b>" + markup + "</b>";
}

// Makes the table for the song columns from start up to, but not including, end, using the song's
// first `rows` rows.
std::unique_ptr<Flowable> line_table(const Song& song, bool anacrusis, int start, int end, int rows,
                                     double beat_width, double scale) {
    const int measure_width = song.measure_width();
    QVector<QStringList> cells;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        for (int c = start; c < end; ++c) {
            QString text = song.text(r, c);
            if (r == song_rows::measure_numbers)
                text = printed_measure_number(text, anacrusis);
            row << text;
        }
        cells << row;
    }
    QVector<double> widths;
    // The place within the measure decides the width: even places are beats, odd ones separators.
    // beat_cell_width counts them the same way, which is what makes a full line fill the text
    // width.
    for (int c = start; c < end; ++c)
        widths << ((c % measure_width) % 2 == 1 ? pdf_layout::separator_width * scale : beat_width);

    PdfTableStyle style;
    style.set_font({0, 0, -1, -1}, "Times-Roman", 8 * scale);
    style.set_alignment({0, 0, -1, -1}, Qt::AlignCenter);
    style.set_padding({0, 0, -1, -1}, 0, 0, 1 * scale, 1 * scale);
    for (int c = start; c < end; ++c) {
        if ((c + 1) % measure_width == 0) {
            // Table columns count from 0 on each line, while song columns run on through the song.
            // With measures 8 wide and start 32, song column 39 ends a measure and is table column
            // 7.
            const int column = c - start;
            style.line_after({column, first_voice_row, column, last_voice_row}, 1 * scale,
                             Qt::black);
        }
    }
    // The loop draws lines only after a measure's last column, so the left edge needs its own.
    style.line_before({0, first_voice_row, 0, last_voice_row}, 1 * scale, Qt::black);
    style.set_font({0, 0, -1, 1}, "Times-Bold", 8 * scale);

    auto table = std::make_unique<PdfTable>(
        cells, widths, QVector<double>(rows, pdf_layout::row_height * scale), Qt::AlignLeft);
    table->set_style(style);
    return table;
}
} // namespace

int measures_per_pdf_line(const QString& time_signature, double scale) {
    const int measures = time_signature.trimmed().startsWith("2/") ? 6 : 4;
    if (scale == 1.0)
        return measures;
    // At scale 1.5, 4 measures become 3 and 6 become 4. At least one is kept, since zero would
    // leave the loop in song_pdf_parts without a step.
    return qMax(1, int(std::lround(measures / scale)));
}

double beat_cell_width(int measure_width, int measures_per_line, double scale) {
    // An odd measure width has one more beat than separators: 5 gives 2 separators and 3 beats. At
    // scale 1, 4 measures of width 8 hold 16 separators taking 96 points, which leaves about 27.5
    // points for each of the 16 beats.
    const int separators = measure_width / 2;
    const int beats = measure_width - separators;
    return (text_width() - pdf_layout::separator_width * scale * measures_per_line * separators) /
           (measures_per_line * beats);
}

int count_lyric_lines(const Song& song) {
    int count = 0;
    for (int r = first_lyric_row; r < Song::row_count; ++r) {
        for (const QString& text : song.rows[r]) {
            // One cell with text is enough; the break keeps a row from being counted twice.
            if (!text.isEmpty()) {
                ++count;
                break;
            }
        }
    }
    return count;
}

QString printed_measure_number(const QString& text, bool anacrusis) {
    if (!anacrusis)
        return text;
    // The Unicode option lets \s accept blanks such as the no-break space, while the digits stay
    // plain 0 to 9. A cell that holds anything else is returned unchanged.
    static const QRegularExpression whole_number(R"(^\s*([+-]?)([0-9]+)\s*$)",
                                                 QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = whole_number.match(text);
    if (!match.hasMatch())
        return text;
    // Working on the text keeps numbers too long for an int exact. "-3" gives "-4", "0" gives
    // "-1", "010" gives "9" and "1" gives an empty text.
    const QString digits = strip_zeros(match.captured(2));
    if (match.captured(1) == "-")
        return '-' + increment_digits(digits);
    if (digits == "0")
        return "-1";
    const QString less = strip_zeros(decrement_digits(digits));
    return less == "0" ? QString() : less;
}

namespace {
// Leading and spaces change with the font size to keep the proportions; the other fields stay as
// the named style has them.
ParagraphStyle scaled_style(const QString& name, double scale) {
    ParagraphStyle style = ParagraphStyle::named(name);
    style.font_size *= scale;
    style.leading *= scale;
    style.space_before *= scale;
    style.space_after *= scale;
    return style;
}
} // namespace

SongPdfParts song_pdf_parts(const Song& song, const PdfSongLook& look) {
    SongPdfParts parts;
    FlowableList& elements = parts.heading;
    const double scale = look.scale * look.shrink;

    // The title is escaped before its backslash-n pairs become break tags, so that those tags are
    // not escaped with it.
    QString title = PdfParagraph::escape(song.title.trimmed());
    title.replace("\\n", "<br/>");
    if (!look.number.isEmpty())
        title = PdfParagraph::escape(look.number + ". ") + title;
    elements.push_back(std::make_unique<PdfParagraph>(bold(title), scaled_style("Title", scale)));

    ParagraphStyle author_style = scaled_style("Normal", scale).derived("StyleAuteur");
    // These values replace ones that scaled_style has already scaled, so each needs the factor
    // again.
    author_style.font_size = 8 * scale;
    author_style.alignment = Qt::AlignRight;
    author_style.space_after = 2 * scale;
    for (const QString& piece : song.author.trimmed().split(','))
        elements.push_back(
            std::make_unique<PdfParagraph>(bold(PdfParagraph::escape(piece)), author_style));

    const QString key_line =
        QCoreApplication::translate("PdfExport", "Do dia %1").arg(key_display_name(song.key)) +
        QString(8, QChar(0x00A0)) + song.time_signature;
    elements.push_back(std::make_unique<PdfParagraph>(bold(PdfParagraph::escape(key_line)),
                                                      scaled_style("Normal", scale)));

    const int measure_width = song.measure_width();
    // Without a measure width only the heading is returned; a width of 0 would make per_line 0,
    // and the loop below would not advance.
    if (measure_width < 1)
        return parts;
    // Leaving shrink out matters here: at scale 1 and shrink 0.8 a line keeps its 4 measures,
    // where the combined factor would give 5.
    const int measures = measures_per_pdf_line(song.time_signature, look.scale);
    const int per_line = measures * measure_width;
    const double beat_width = beat_cell_width(measure_width, measures, scale);
    const int rows = Song::row_count - 4 + count_lyric_lines(song);
    const int columns = song.column_count();

    for (int start = 0; start < columns; start += per_line) {
        // The last line may be shorter; its beats keep the width they have in a full line instead
        // of stretching.
        const int end = qMin(start + per_line, columns);
        FlowableList kept;
        kept.push_back(line_table(song, look.anacrusis, start, end, rows, beat_width, scale));
        FlowableList& line = parts.lines.emplace_back();
        line.push_back(std::make_unique<PdfKeepTogether>(std::move(kept)));
        // The space stays outside the kept group, so it adds nothing to the height that must stay
        // whole.
        line.push_back(std::make_unique<PdfSpacer>(1, 10 * scale));
    }
    return parts;
}

FlowableList song_pdf_elements(const Song& song, const PdfSongLook& look) {
    SongPdfParts parts = song_pdf_parts(song, look);
    FlowableList elements = std::move(parts.heading);
    for (FlowableList& line : parts.lines)
        for (auto& element : line)
            elements.push_back(std::move(element));
    return elements;
}

void draw_page_footer(PdfCanvas& canvas, double scale) {
    // The callback runs before the page's elements are drawn, so the footer's font must not carry
    // over to them.
    canvas.save_state();
    canvas.set_font("Times-Roman", 9 * scale);
    canvas.draw_right_string(
        PdfDocument::a4_width - pdf_layout::footer_right,
        PdfDocument::a4_height - pdf_layout::footer_baseline,
        QCoreApplication::translate("PdfExport", "Page %1").arg(canvas.page_number()));
    canvas.restore_state();
}

bool export_song_pdf(const Song& song, const PdfSongLook& look, const QString& path,
                     QString* error) {
    PdfDocument document(path, {PdfDocument::a4_width, PdfDocument::a4_height},
                         QMarginsF(pdf_layout::margin_left, pdf_layout::margin_top,
                                   pdf_layout::margin_right, pdf_layout::margin_bottom));
    FlowableList elements;
    // build reports what is thrown while rendering, but the elements are made before it runs, so
    // their failures are caught here and reported the same way.
    try {
        elements = song_pdf_elements(song, look);
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    return document.build(
        std::move(elements), [](PdfCanvas& canvas) { draw_page_footer(canvas); }, error);
}
