#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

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
        double height = 0;     // of the tallest word
        QStringList words;     // left to right
        QVector<double> lefts; // where each word starts
        QVector<double> rights;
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
            Line line{key.first, words[0].y_max, 0, {}, {}, {}};
            for (const PdfWord& w : words) {
                line.words << w.text;
                line.lefts << w.x_min;
                line.rights << w.x_max;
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

    // A song's heading: "12." in the title's size, which a song set smaller
    // to save a page keeps well above a contents line's.
    static bool is_heading(const Line& line, double scale) {
        static const QRegularExpression number("^(\\d+)\\.$");
        return number.match(line.words.value(0)).hasMatch() && line.height > 13 * scale;
    }

    // Where each song's heading stands, by number; the book's scale sets the
    // size that tells it from a contents line.
    std::map<int, int> heading_pages(double scale = 1.0) const {
        std::map<int, int> pages;
        for (const Line& line : lines)
            if (is_heading(line, scale))
                pages[line.words[0].chopped(1).toInt()] = line.page;
        return pages;
    }

    // A line of music by its row of measure numbers ("5 6 7 8").
    static bool is_measure_numbers(const Line& line) {
        static const QRegularExpression number("^\\d+$");
        if (line.y > 800)
            return false;
        for (const QString& word : line.words)
            if (!number.match(word).hasMatch())
                return false;
        return true;
    }

    // On each page, the lines of music above its first song heading, which
    // belong to a song begun on an earlier page; pages without any are left out.
    std::map<int, int> continued_lines(double scale = 1.0) const {
        std::map<int, int> continued;
        std::map<int, bool> heading_seen;
        for (const Line& line : lines) {
            if (is_heading(line, scale))
                heading_seen[line.page] = true;
            else if (is_measure_numbers(line) && !heading_seen[line.page])
                ++continued[line.page];
        }
        return continued;
    }

    // The measure numbers' print height of the song whose first measure stands
    // on `page`: what tells a song set smaller from one at full size.
    double measure_number_height(int page) const {
        for (const Line& line : lines_on(page, page))
            if (is_measure_numbers(line) && line.words.value(0) == "1")
                return line.height;
        return 0;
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
        int column = 0;        // 0 across the page or in its left half, 1 in its right half
        double page_right = 0; // where its page number ends
        int on_page = 0;       // of the index
    };
    // Index lines: text… "12." page, in reading order: down the page, or
    // down its left half and then its right half when it is set in two.
    QVector<IndexLine> index_lines(int first, int last) const {
        static const QRegularExpression number("^(\\d+)\\.$");
        auto entry = [](const QStringList& words, const QVector<double>& rights,
                        int column) -> std::optional<IndexLine> {
            if (words.size() < 3)
                return std::nullopt;
            const auto m = number.match(words[words.size() - 2]);
            if (!m.hasMatch())
                return std::nullopt;
            return IndexLine{words.mid(0, words.size() - 2).join(' '),
                             m.captured(1).toInt(),
                             words.last().toInt(),
                             column,
                             rights.last(),
                             0};
        };
        QVector<IndexLine> found;
        QVector<IndexLine> right_half;
        int page = first;
        for (const Line& line : lines_on(first, last)) {
            if (line.page != page) {
                found += right_half;
                right_half.clear();
                page = line.page;
            }
            const double middle = pdf.page_width / 2;
            QStringList left_words, right_words;
            QVector<double> left_rights, right_rights;
            for (int i = 0; i < line.words.size(); ++i) {
                const bool left = line.rights[i] < middle;
                (left ? left_words : right_words) << line.words[i];
                (left ? left_rights : right_rights) << line.rights[i];
            }
            auto left_entry = entry(left_words, left_rights, 0);
            auto right_entry = entry(right_words, right_rights, 1);
            auto whole = entry(line.words, line.rights, 0);
            for (auto* e : {&left_entry, &right_entry, &whole})
                if (*e)
                    (*e)->on_page = line.page;
            if (left_entry && (right_entry || right_words.isEmpty())) {
                found << *left_entry;
                if (right_entry)
                    right_half << *right_entry;
            } else if (whole) {
                found << *whole;
            } else if (left_words.isEmpty() && right_entry) {
                right_half << *right_entry;
            }
        }
        return found + right_half;
    }

    // The page's footer number, or 0 without one.
    int footer_number(int page) const {
        for (const Line& line : lines_on(page, page))
            if (line.words.size() == 2 && line.words[0] == "Page" && line.y > 800)
                return line.words[1].toInt();
        return 0;
    }
};
