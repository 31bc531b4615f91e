/*
 * Keeps a table's texts, its fixed geometry and one resolved look per cell, so that drawing has to
 * go through the style commands only for the lines. Build it, apply a style if the defaults do not
 * suit, then let the page layout call wrap() and draw() in that order.
 */
#pragma once

#include <QStringList>
#include <QVector>
#include <Qt>

#include "documents/pdf/pdf_flowable.h"
#include "documents/pdf/pdf_table_style.h"

// A grid of plain-text cells (never markup) with fixed column widths and row
// heights. Texts wider than their cell run over its edges.
class PdfTable : public Flowable {
public:
    PdfTable(QVector<QStringList> rows, QVector<double> column_widths, QVector<double> row_heights,
             Qt::Alignment placement = Qt::AlignLeft);

    void set_style(const PdfTableStyle& style);

    double wrap(PdfCanvas& canvas, double available_width) override;
    void draw(PdfCanvas& canvas, double x, double top) override;
    double width() const override { return total_width_; }

    int row_count() const { return rows_.size(); }
    int column_count() const { return column_widths_.size(); }

private:
    // The initial values hold for cells that no style command reaches.
    struct CellLook {
        QString font_name = "Times-Roman";
        double font_size = 10;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignBottom;
        double left = 6, right = 6, top = 3, bottom = 3;
    };
    struct Line {
        double x, top, bottom, width;
        QColor colour;
    };

    // Row-major index without a bounds check: with 4 columns, row 2 and column 1 give entry 9.
    CellLook& look(int row, int column) { return looks_[row * column_count() + column]; }
    void draw_cell(PdfCanvas& canvas, const QString& text, const CellLook& look, double left,
                   double top, double width, double height);

    QVector<QStringList> rows_;
    QVector<double> column_widths_;
    QVector<double> row_heights_;
    Qt::Alignment placement_;
    QVector<CellLook> looks_;
    // Kept after set_style() because draw() still reads the line commands from it.
    PdfTableStyle style_;
    double total_width_ = 0;
    double total_height_ = 0;
    double available_width_ = 0;
};
