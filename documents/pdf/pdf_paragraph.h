#pragma once

#include <QString>
#include <QVector>

#include "documents/pdf/pdf_flowable.h"
#include "documents/pdf/pdf_paragraph_style.h"

// Text with a little inline markup, wrapped at spaces to the width it gets:
// <b>…</b> for bold, <br/> for a line break, and the entities &nbsp;, &lt;,
// &gt; and &amp;. Anything else that looks like markup is shown as typed.
class PdfParagraph : public Flowable {
public:
    PdfParagraph(const QString& markup, const ParagraphStyle& style);

    double wrap(PdfCanvas& canvas, double available_width) override;
    void draw(PdfCanvas& canvas, double x, double top) override;
    double space_before() const override { return style_.space_before; }
    double space_after() const override { return style_.space_after; }
    double width() const override { return available_width_; }
    FlowableList split(PdfCanvas& canvas, double available_width, double available_height) override;

    const ParagraphStyle& style() const { return style_; }
    // The laid-out lines as plain text, for checks.
    QStringList line_texts() const;

    // The markup that shows `text` exactly as typed.
    static QString escape(const QString& text);

    struct Token {
        enum Kind { Word, Space, Break } kind;
        QString text;
        bool bold = false;
    };

private:
    struct Run {
        QString text;
        bool bold;
        double width = 0;
    };
    struct Line {
        QVector<Run> runs;
        double width = 0;
        int first_token = 0; // where the line starts, to split there
    };

    PdfParagraph(QVector<Token> tokens, const ParagraphStyle& style);
    double token_width(PdfCanvas& canvas, const Token& token) const;
    void finish_line(PdfCanvas& canvas, Line& line);

    QVector<Token> tokens_;
    ParagraphStyle style_;
    QVector<Line> lines_;
    double available_width_ = 0;
};
