/*
 * Records each setting as a Command at the end of one list and applies nothing itself; the table
 * reads the list in order when it takes on the style and again when it draws. Ranges are stored as
 * given, negative indices included, because the table's size is not known here.
 */
#include "documents/pdf/pdf_table_style.h"

namespace {
// Fields that do not belong to the kind keep their defaults, so a reader must look at kind before
// using the rest.
PdfTableStyle::Command make(PdfTableStyle::Kind kind, CellRange cells) {
    PdfTableStyle::Command command;
    command.kind = kind;
    command.cells = cells;
    return command;
}
} // namespace

void PdfTableStyle::set_font(CellRange cells, const QString& name, double size) {
    Command command = make(Kind::Font, cells);
    command.font_name = name;
    command.font_size = size;
    commands_.push_back(command);
}

void PdfTableStyle::set_alignment(CellRange cells, Qt::Alignment alignment) {
    Command command = make(Kind::Alignment, cells);
    command.alignment = alignment;
    commands_.push_back(command);
}

void PdfTableStyle::set_padding(CellRange cells, double left, double right, double top,
                                double bottom) {
    Command command = make(Kind::Padding, cells);
    command.left = left;
    command.right = right;
    command.top = top;
    command.bottom = bottom;
    commands_.push_back(command);
}

void PdfTableStyle::line_before(CellRange cells, double width, const QColor& colour) {
    Command command = make(Kind::LineBefore, cells);
    command.line_width = width;
    command.colour = colour;
    commands_.push_back(command);
}

void PdfTableStyle::line_after(CellRange cells, double width, const QColor& colour) {
    Command command = make(Kind::LineAfter, cells);
    command.line_width = width;
    command.colour = colour;
    commands_.push_back(command);
}
