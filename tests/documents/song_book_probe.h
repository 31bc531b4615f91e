#pragma once

#include <algorithm>
#include <cmath>
#include <map>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/pdf_probe.h"

// A book read back: its words grouped in lines, its bookmarks (qpdf) and its
// document title (pdfinfo).
struct SongBookProbe {
    struct Line {
        int page = 0;
        double y = 0;
        double height = 0; // of the tallest word
        QStringList words; // left to right
    };
    struct Bookmark {
        QString title;
        int page = 0;
        double left = 0; // where the viewer goes on the page, up from its bottom left
        double top = 0;
    };

    PdfProbe pdf;
    QVector<Line> lines;
    QVector<Bookmark> bookmarks;
    QString title;

    explicit SongBookProbe(const QString& path) : pdf(path) {
        std::map<std::pair<int, long>, QVector<PdfWord>> by_line;
        for (const PdfWord& w : pdf.words)
            by_line[{w.page, std::lround(w.y_max * 2)}].push_back(w);
        for (auto& [key, words] : by_line) {
            std::sort(words.begin(), words.end(),
                      [](const PdfWord& a, const PdfWord& b) { return a.x_min < b.x_min; });
            Line line{key.first, words[0].y_max, 0, {}};
            for (const PdfWord& w : words) {
                line.words << w.text;
                line.height = std::max(line.height, w.y_max - w.y_min);
            }
            lines << line;
        }
        std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
            return a.page != b.page ? a.page < b.page : a.y < b.y;
        });

        const QString info = PdfProbe::run("pdfinfo", {path});
        title = QRegularExpression("Title:\\s+([^\\n]*)").match(info).captured(1).trimmed();

        const QJsonObject json =
            QJsonDocument::fromJson(
                PdfProbe::run("qpdf", {"--json", "--json-key=outlines", path}).toUtf8())
                .object();
        for (const QJsonValue item : json["outlines"].toArray()) {
            const QJsonArray dest = item["dest"].toArray(); // page /XYZ left top zoom
            bookmarks.push_back({item["title"].toString(), item["destpageposfrom1"].toInt(),
                                 dest[2].toDouble(), dest[3].toDouble()});
        }
    }

    // The lines on the pages from `first` to `last`.
    QVector<Line> lines_on(int first, int last) const {
        QVector<Line> found;
        for (const Line& line : lines)
            if (line.page >= first && line.page <= last)
                found << line;
        return found;
    }

    // Where each song's heading ("12." in the title's size) stands, by
    // number; the book's scale sets the size that tells it from a contents line.
    std::map<int, int> heading_pages(double scale = 1.0) const {
        std::map<int, int> pages;
        static const QRegularExpression number("^(\\d+)\\.$");
        for (const Line& line : lines) {
            const auto m = number.match(line.words.value(0));
            if (m.hasMatch() && line.height > 18 * scale)
                pages[m.captured(1).toInt()] = line.page;
        }
        return pages;
    }

    // Contents lines: "12." title… page.
    std::map<int, int> contents_pages(int first, int last, double scale = 1.0) const {
        std::map<int, int> pages;
        static const QRegularExpression number("^(\\d+)\\.$");
        for (const Line& line : lines_on(first, last)) {
            const auto m = number.match(line.words.value(0));
            if (m.hasMatch() && line.height < 18 * scale && line.words.size() >= 2)
                pages[m.captured(1).toInt()] = line.words.last().toInt();
        }
        return pages;
    }

    struct IndexLine {
        QString text;
        int number = 0;
        int page = 0;
    };
    // Index lines: text… "12." page.
    QVector<IndexLine> index_lines(int first, int last) const {
        QVector<IndexLine> found;
        static const QRegularExpression number("^(\\d+)\\.$");
        for (const Line& line : lines_on(first, last)) {
            if (line.words.size() < 3)
                continue;
            const auto m = number.match(line.words[line.words.size() - 2]);
            if (!m.hasMatch())
                continue;
            found.push_back({line.words.mid(0, line.words.size() - 2).join(' '),
                             m.captured(1).toInt(), line.words.last().toInt()});
        }
        return found;
    }

    // The page's footer number, or 0 without one.
    int footer_number(int page) const {
        for (const Line& line : lines_on(page, page))
            if (line.words.size() == 2 && line.words[0] == "Page" && line.y > 800)
                return line.words[1].toInt();
        return 0;
    }
};
