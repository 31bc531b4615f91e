#pragma once

#include <QColor>
#include <QString>
#include <QVector>
#include <Qt>

// A rectangle of table cells, both corners included. Negative indices count
// from the end: -1 is the last column or row.
struct CellRange {
    int first_column = 0;
    int first_row = 0;
    int last_column = -1;
    int last_row = -1;
};

// Settings for ranges of cells, applied in the order they were given, so a
// later one wins where ranges overlap.
class PdfTableStyle {
public:
    enum class Kind { Font, Alignment, Padding, LineBefore, LineAfter };
    struct Command {
        Kind kind = Kind::Font;
        CellRange cells;
        QString font_name;
        double font_size = 0;
        Qt::Alignment alignment;
        double left = 0, right = 0, top = 0, bottom = 0; // paddings
        double line_width = 0;
        QColor colour;
    };

    void set_font(CellRange cells, const QString& name, double size);
    // Horizontal and vertical alignment together, e.g. Qt::AlignCenter.
    void set_alignment(CellRange cells, Qt::Alignment alignment);
    void set_padding(CellRange cells, double left, double right, double top, double bottom);
    // A line along the left edge of each column of the range, over its rows.
    void line_before(CellRange cells, double width, const QColor& colour);
    // A line along the right edge of each column of the range, over its rows.
    void line_after(CellRange cells, double width, const QColor& colour);

    const QVector<Command>& commands() const { return commands_; }

private:
    QVector<Command> commands_;
};
