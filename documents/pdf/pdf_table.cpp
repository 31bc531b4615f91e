/*
 * Draws a grid whose size is settled in the constructor by the widths and heights it is given.
 * set_style() copies font, alignment and padding settings into one look per cell, while line
 * settings stay in the stored style and are carried out in draw(). wrap() must come before draw(),
 * because it records the width that right or centre placement needs. draw() works out the column
 * and row edges, then puts down the texts, then the lines over them.
 */
#include "documents/pdf/pdf_table.h"

#include <numeric>

#include "documents/pdf/pdf_canvas.h"

namespace {
// Resolves a range against the table's size; false when it holds no cell.
bool resolve(const CellRange& range, int columns, int rows, int& c0, int& r0, int& c1, int& r1) {
    // With 4 columns, -1 becomes 3. An index still out of range is clamped: a first column of -6
    // becomes -2 and then 0, and a last column of 9 becomes 3. A table without columns or rows
    // ends with the last index at -1, which makes the result false.
    auto fix = [](int index, int count) { return index < 0 ? count + index : index; };
    c0 = qMax(0, fix(range.first_column, columns));
    c1 = qMin(columns - 1, fix(range.last_column, columns));
    r0 = qMax(0, fix(range.first_row, rows));
    r1 = qMin(rows - 1, fix(range.last_row, rows));
    return c0 <= c1 && r0 <= r1;
}
} // namespace

PdfTable::PdfTable(QVector<QStringList> rows, QVector<double> column_widths,
                   QVector<double> row_heights, Qt::Alignment placement)
    : rows_(std::move(rows)), column_widths_(std::move(column_widths)),
      row_heights_(std::move(row_heights)), placement_(placement) {
    // The members are checked because the arguments have been moved from. Later code indexes
    // row_heights_ by row, so the counts must match.
    if (row_heights_.size() != rows_.size())
        throw PdfLayoutError("a table needs one height per row");
    looks_.resize(rows_.size() * column_widths_.size());
    total_width_ = std::accumulate(column_widths_.begin(), column_widths_.end(), 0.0);
    total_height_ = std::accumulate(row_heights_.begin(), row_heights_.end(), 0.0);
}

void PdfTable::set_style(const PdfTableStyle& style) {
    style_ = style;
    int c0, r0, c1, r1;
    for (const PdfTableStyle::Command& command : style.commands()) {
        if (!resolve(command.cells, column_count(), row_count(), c0, r0, c1, r1))
            continue;
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                // A command overwrites only the fields of its own kind, so setting a font leaves a
                // padding from an earlier command in place.
                CellLook& cell = look(r, c);
                switch (command.kind) {
                case PdfTableStyle::Kind::Font:
                    cell.font_name = command.font_name;
                    cell.font_size = command.font_size;
                    break;
                case PdfTableStyle::Kind::Alignment:
                    cell.alignment = command.alignment;
                    break;
                case PdfTableStyle::Kind::Padding:
                    cell.left = command.left;
                    cell.right = command.right;
                    cell.top = command.top;
                    cell.bottom = command.bottom;
                    break;
                // Lines belong to column edges, not to cells, so they leave the looks alone.
                default:
                    break;
                }
            }
        }
    }
}

double PdfTable::wrap(PdfCanvas& canvas, double available_width) {
    available_width_ = available_width;
    // Fonts are checked here so that an unknown one fails the layout, not the drawing.
    for (const CellLook& cell : looks_)
        canvas.string_width(QString(), cell.font_name, cell.font_size);
    return total_height_;
}

void PdfTable::draw_cell(PdfCanvas& canvas, const QString& text, const CellLook& look, double left,
                         double top, double width, double height) {
    if (text.isEmpty())
        return;
    // Must precede the ascent() and descent() calls below, which report on the canvas's current
    // font.
    if (canvas.font_name() != look.font_name || canvas.font_size() != look.font_size)
        canvas.set_font(look.font_name, look.font_size);
    const QStringList lines = text.split('\n');
    const double leading = 1.2 * look.font_size;
    const double inner_left = left + look.left;
    const double inner_width = width - look.left - look.right;
    const double inner_top = top + look.top;
    const double inner_height = height - look.top - look.bottom;
    const double block = (lines.size() - 1) * leading + canvas.ascent() + canvas.descent();
    double baseline;
    // For one line with ascent 9 and descent 3 in a row of 30 with paddings of 3, the baseline
    // lies 12 below the cell's top for top alignment, 18 for centre and 24 for bottom. An
    // alignment without a vertical flag ends up at the bottom.
    if (look.alignment & Qt::AlignTop)
        baseline = inner_top + canvas.ascent();
    else if (look.alignment & Qt::AlignVCenter)
        baseline = inner_top + (inner_height - block) / 2 + canvas.ascent();
    else
        baseline = inner_top + inner_height - block + canvas.ascent();
    for (const QString& line : lines) {
        if (look.alignment & Qt::AlignHCenter)
            canvas.draw_centred_string(inner_left + inner_width / 2, baseline, line);
        else if (look.alignment & Qt::AlignRight)
            canvas.draw_right_string(inner_left + inner_width, baseline, line);
        else
            canvas.draw_string(inner_left, baseline, line);
        baseline += leading;
    }
}

void PdfTable::draw(PdfCanvas& canvas, double x, double top) {
    double left = x;
    // A table wider than the available width starts left of x when it is placed right or centred.
    if (placement_ & Qt::AlignRight)
        left = x + available_width_ - total_width_;
    else if (placement_ & Qt::AlignHCenter)
        left = x + (available_width_ - total_width_) / 2;

    // One more entry than there are columns, so the right edge of the last column has an index
    // too: x at 10 with widths 50 and 30 gives 10, 60 and 90.
    QVector<double> column_left(column_count() + 1, left);
    for (int c = 0; c < column_count(); ++c)
        column_left[c + 1] = column_left[c] + column_widths_[c];
    QVector<double> row_top(row_count() + 1, top);
    for (int r = 0; r < row_count(); ++r)
        row_top[r + 1] = row_top[r] + row_heights_[r];

    canvas.save_state();
    for (int r = 0; r < row_count(); ++r) {
        const QStringList& cells = rows_[r];
        // A row may have fewer texts than there are columns, which leaves the rest blank; surplus
        // texts are not drawn.
        for (int c = 0; c < column_count() && c < cells.size(); ++c)
            draw_cell(canvas, cells[c], look(r, c), column_left[c], row_top[r], column_widths_[c],
                      row_heights_[r]);
    }
    int c0, r0, c1, r1;
    for (const PdfTableStyle::Command& command : style_.commands()) {
        const bool before = command.kind == PdfTableStyle::Kind::LineBefore;
        if ((!before && command.kind != PdfTableStyle::Kind::LineAfter) ||
            command.line_width <= 0 ||
            !resolve(command.cells, column_count(), row_count(), c0, r0, c1, r1))
            continue;
        for (int c = c0; c <= c1; ++c) {
            const double edge = before ? column_left[c] : column_left[c + 1];
            // One unbroken stroke from the top of the first row to the bottom of the last, r1 + 1
            // being the lower edge of row r1.
            canvas.draw_line(edge, row_top[r0], edge, row_top[r1 + 1], command.line_width,
                             command.colour);
        }
    }
    canvas.restore_state();
}
