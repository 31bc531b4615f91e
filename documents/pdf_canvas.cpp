/*
 * Measures and draws text and lines in points, scaling to device units only where the painter is
 * called. Measuring uses the paint device alone, so a canvas without a painter still gives widths
 * while its drawing calls do nothing. Fonts and text widths are cached per name and size, and
 * save_state() and restore_state() keep the canvas's current font in step with the painter's.
 */
#include "documents/pdf_canvas.h"

#include <stdexcept>

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPointF>

// Sets a font at once so that state_.entry points to an entry from the start; string_width(),
// ascent() and descent() follow it unchecked.
PdfCanvas::PdfCanvas(QPaintDevice* device, QPainter* painter, double top_offset)
    : device_(device), painter_(painter), top_offset_(top_offset) {
    set_font("Times-Roman", 10);
}

QFont PdfCanvas::font_for(const QString& name, double size) {
    QFont font;
    if (name == "Times-Roman") {
        font.setWeight(QFont::Normal);
    } else if (name == "Times-Bold") {
        font.setWeight(QFont::Bold);
    } else {
        throw std::invalid_argument("unknown PDF font: " + name.toStdString());
    }
    // Nimbus Roman (fonts-urw-base35) has the metrics of Times; fontconfig's
    // "Times" alias is the fallback where it is missing.
    font.setFamilies({"Nimbus Roman", "Times", "serif"});
    font.setStyleHint(QFont::Times);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(size);
    return font;
}

PdfCanvas::FontEntry& PdfCanvas::entry_for(const QString& name, double size) {
    const QString key = name + '@' + QString::number(size, 'g', 10);
    if (FontEntry* found = fonts_.value(key))
        return *found;
    auto entry = std::make_unique<FontEntry>();
    entry->font = font_for(name, size);
    const QFontMetricsF metrics(entry->font, device_);
    entry->ascent = metrics.ascent() / units_per_point;
    entry->descent = metrics.descent() / units_per_point;
    // The map and state_ hold raw pointers. The entry itself lives on the heap, owned through
    // owned_, so it keeps its address when the containers grow.
    FontEntry* raw = entry.get();
    owned_.push_back(std::move(entry));
    fonts_.insert(key, raw);
    return *raw;
}

void PdfCanvas::set_font(const QString& name, double size) {
    // Looked up first: an unknown name throws before the state or the painter has changed.
    FontEntry& entry = entry_for(name, size);
    state_.font_name = name;
    state_.font_size = size;
    state_.entry = &entry;
    if (painter_)
        painter_->setFont(entry.font);
}

void PdfCanvas::save_state() {
    saved_.push_back(state_);
    if (painter_)
        painter_->save();
}

void PdfCanvas::restore_state() {
    // A surplus call is ignored, so the painter's stack is not popped beyond the saves made here.
    if (saved_.isEmpty())
        return;
    state_ = saved_.takeLast();
    if (painter_)
        painter_->restore();
}

double PdfCanvas::measure(FontEntry& entry, const QString& text) const {
    auto found = entry.widths.constFind(text);
    if (found != entry.widths.constEnd())
        return *found;
    const double width =
        QFontMetricsF(entry.font, device_).horizontalAdvance(text) / units_per_point;
    entry.widths.insert(text, width);
    return width;
}

double PdfCanvas::string_width(const QString& text) const {
    return measure(*state_.entry, text);
}

double PdfCanvas::string_width(const QString& text, const QString& font_name, double size) {
    return measure(entry_for(font_name, size), text);
}

double PdfCanvas::ascent() const {
    return state_.entry->ascent;
}
double PdfCanvas::descent() const {
    return state_.entry->descent;
}

// With an offset of 0.11, a point 20 below the top goes to 20.11 points before scaling. Only y is
// shifted.
QPointF PdfCanvas::device_point(double x, double y) const {
    return {x * units_per_point, (y + top_offset_) * units_per_point};
}

void PdfCanvas::draw_string(double x, double baseline, const QString& text) {
    if (painter_ && !text.isEmpty())
        painter_->drawText(device_point(x, baseline), text);
}

void PdfCanvas::draw_right_string(double x, double baseline, const QString& text) {
    draw_string(x - string_width(text), baseline, text);
}

void PdfCanvas::draw_centred_string(double x, double baseline, const QString& text) {
    draw_string(x - string_width(text) / 2, baseline, text);
}

void PdfCanvas::draw_line(double x1, double y1, double x2, double y2, double width,
                          const QColor& colour) {
    if (!painter_)
        return;
    painter_->save();
    // The flat cap ends the line exactly at its end points, and the save and restore around it
    // bring back the painter's earlier pen.
    painter_->setPen(QPen(colour, width * units_per_point, Qt::SolidLine, Qt::FlatCap));
    painter_->drawLine(QLineF(device_point(x1, y1), device_point(x2, y2)));
    painter_->restore();
}
