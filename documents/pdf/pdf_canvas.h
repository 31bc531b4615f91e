#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;
class QPaintDevice;

// Drawing on a PDF page in points, from the page's top-left corner, with the
// PDF font names the layout speaks ("Times-Roman", "Times-Bold").
// The painter works in device units at a high resolution so that every
// position survives to a hundredth of a point.
class PdfCanvas {
public:
    static constexpr double units_per_point = 100.0; // 7200 dpi

    // `painter` may be null for a canvas that only measures text.
    PdfCanvas(QPaintDevice* device, QPainter* painter, double top_offset = 0.0);

    void save_state();
    void restore_state();
    // Unknown names throw std::invalid_argument.
    void set_font(const QString& name, double size);
    QString font_name() const { return state_.font_name; }
    double font_size() const { return state_.font_size; }

    int page_number() const { return page_number_; }
    void set_page_number(int number) { page_number_ = number; }

    // Lets go of the shaped texts, the fonts kept: between the songs of a
    // book, whose words differ from one song to the next.
    void forget_texts();

    double string_width(const QString& text) const;
    double string_width(const QString& text, const QString& font_name, double size);
    double ascent() const;
    double descent() const;

    // `baseline` is measured down from the top of the page.
    void draw_string(double x, double baseline, const QString& text);
    void draw_right_string(double x, double baseline, const QString& text);
    void draw_centred_string(double x, double baseline, const QString& text);
    void draw_line(double x1, double y1, double x2, double y2, double width, const QColor& colour);

    // The Qt font that stands for a PDF font name at a size in points.
    static QFont font_for(const QString& name, double size);

private:
    struct FontEntry {
        QFont font;
        double ascent = 0;
        double descent = 0;
        // Each text shaped once, with the font's design metrics so that
        // advances are not rounded to the device's pixels.
        QHash<QString, std::shared_ptr<QTextLayout>> layouts;
    };
    struct State {
        QString font_name = "Times-Roman";
        double font_size = 10;
        FontEntry* entry = nullptr;
    };

    FontEntry& entry_for(const QString& name, double size);
    QTextLayout& layout(FontEntry& entry, const QString& text) const;
    QPointF device_point(double x, double y) const;

    QPaintDevice* device_;
    QPainter* painter_;
    double top_offset_;
    int page_number_ = 1;
    State state_;
    QVector<State> saved_;
    // Fonts and their shaped texts, kept for the whole document: a song
    // repeats the same few cell texts thousands of times.
    QHash<QString, FontEntry*> fonts_;
    std::vector<std::unique_ptr<FontEntry>> owned_;
};
