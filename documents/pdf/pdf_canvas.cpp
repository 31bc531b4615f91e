/*
 * Measures text, and draws text and lines, in points with y growing downwards, on a Qt device that
 * has units_per_point units to the point. Without a painter it still measures and follows the font
 * state, while drawing does nothing. Fonts are cached by name and size, each with the texts
 * already laid out in it, so a string that was measured is drawn from the same layout.
 */
#include "documents/pdf/pdf_canvas.h"

#include <stdexcept>

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QTextLayout>

PdfCanvas::PdfCanvas(QPaintDevice* device, QPainter* painter, double top_offset)
    : device_(device), painter_(painter), top_offset_(top_offset) {
    // Measuring and drawing use the current entry without a null check, so a font has to be set
    // from the start.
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
    // Size 10 in Times-Roman gives the key "Times-Roman@10".
    const QString key = name + '@' + QString::number(size, 'g', 10);
    if (FontEntry* found = fonts_.value(key))
        return *found;
    auto entry = std::make_unique<FontEntry>();
    entry->font = font_for(name, size);
    // Measured against the device, hence in its units, and divided back into points.
    const QFontMetricsF metrics(entry->font, device_);
    entry->ascent = metrics.ascent() / units_per_point;
    entry->descent = metrics.descent() / units_per_point;
    FontEntry* raw = entry.get();
    // Each entry has its own allocation, so the pointers in the map, the current state and the
    // saved states stay valid as more fonts are added.
    owned_.push_back(std::move(entry));
    fonts_.insert(key, raw);
    return *raw;
}

void PdfCanvas::set_font(const QString& name, double size) {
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
    // An unmatched restore is ignored, which keeps the painter's stack in step with this one.
    if (saved_.isEmpty())
        return;
    state_ = saved_.takeLast();
    if (painter_)
        painter_->restore();
}

// Returns the one-line layout of the text, made on first use. The reference lasts until
// forget_texts().
QTextLayout& PdfCanvas::layout(FontEntry& entry, const QString& text) const {
    auto found = entry.layouts.constFind(text);
    if (found != entry.layouts.constEnd())
        return **found;
    // One line only: separators that would open another print as spaces.
    QString one_line = text;
    one_line.replace(QChar::LineSeparator, ' ').replace(QChar::ParagraphSeparator, ' ');
    one_line.replace('\n', ' ');
    auto layout = std::make_shared<QTextLayout>(one_line, entry.font, device_);
    QTextOption option;
    // Design metrics keep widths free of rounding to the device's pixels.
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setPosition({0, 0});
    layout->endLayout();
    // Stored under the text as given, not the cleaned line, since lookups use the former.
    entry.layouts.insert(text, layout);
    return *layout;
}

// Drops the layouts but keeps the fonts, because the current and saved states point to them.
void PdfCanvas::forget_texts() {
    for (const auto& entry : owned_)
        entry->layouts.clear();
}

double PdfCanvas::string_width(const QString& text) const {
    if (text.isEmpty())
        return 0;
    const QTextLine line = layout(*state_.entry, text).lineAt(0);
    return line.isValid() ? line.naturalTextWidth() / units_per_point : 0;
}

// Measures in another font without making it current. The name is looked up first, so an unknown
// one throws even for empty text.
double PdfCanvas::string_width(const QString& text, const QString& font_name, double size) {
    FontEntry& entry = entry_for(font_name, size);
    if (text.isEmpty())
        return 0;
    const QTextLine line = layout(entry, text).lineAt(0);
    return line.isValid() ? line.naturalTextWidth() / units_per_point : 0;
}

double PdfCanvas::ascent() const {
    return state_.entry->ascent;
}
double PdfCanvas::descent() const {
    return state_.entry->descent;
}

QPointF PdfCanvas::device_point(double x, double y) const {
    // The offset is in points too, so it is added before scaling.
    return {x * units_per_point, (y + top_offset_) * units_per_point};
}

void PdfCanvas::draw_string(double x, double baseline, const QString& text) {
    if (!painter_ || text.isEmpty())
        return;
    QTextLayout& shaped = layout(*state_.entry, text);
    const QTextLine line = shaped.lineAt(0);
    if (!line.isValid())
        return;
    // A layout is drawn from the top of its line, the baseline an ascent below.
    shaped.draw(painter_, device_point(x, baseline) - QPointF(0, line.ascent()));
}

void PdfCanvas::draw_right_string(double x, double baseline, const QString& text) {
    draw_string(x - string_width(text), baseline, text);
}

void PdfCanvas::draw_centred_string(double x, double baseline, const QString& text) {
    // A text 40 wide centred on 100 starts at 80.
    draw_string(x - string_width(text) / 2, baseline, text);
}

void PdfCanvas::draw_line(double x1, double y1, double x2, double y2, double width,
                          const QColor& colour) {
    if (!painter_)
        return;
    // Saving and restoring keeps the line's pen from colouring later text. Flat caps end the line
    // exactly at its two points.
    painter_->save();
    painter_->setPen(QPen(colour, width * units_per_point, Qt::SolidLine, Qt::FlatCap));
    painter_->drawLine(QLineF(device_point(x1, y1), device_point(x2, y2)));
    painter_->restore();
}
