#pragma once

#include <QString>
#include <Qt>

// How a paragraph looks. Sizes in points.
struct ParagraphStyle {
    QString name;
    QString font_name = "Times-Roman";
    QString bold_font_name = "Times-Bold";
    double font_size = 10;
    double leading = 12;
    Qt::Alignment alignment = Qt::AlignLeft;
    double space_before = 0;
    double space_after = 0;

    // A copy under another name, to override what differs.
    ParagraphStyle derived(const QString& new_name) const {
        ParagraphStyle copy = *this;
        copy.name = new_name;
        return copy;
    }

    // The document's default styles: "Title" and "Normal". Any other name
    // throws std::invalid_argument.
    static ParagraphStyle named(const QString& name);
};
