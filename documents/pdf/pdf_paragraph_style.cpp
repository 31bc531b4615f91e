/*
 * Fills in the built-in paragraph styles: Normal is the struct's defaults with a name, and Title
 * replaces the font, size, leading, alignment and spacing on top of them. Names are matched
 * case-sensitively.
 */
#include "documents/pdf/pdf_paragraph_style.h"

#include <stdexcept>

ParagraphStyle ParagraphStyle::named(const QString& name) {
    ParagraphStyle style;
    style.name = name;
    if (name == "Normal")
        return style;
    if (name == "Title") {
        style.font_name = "Times-Bold";
        style.font_size = 18;
        style.leading = 22;
        style.alignment = Qt::AlignHCenter;
        style.space_before = 12;
        style.space_after = 6;
        return style;
    }
    throw std::invalid_argument("unknown paragraph style: " + name.toStdString());
}
