/*
 * Turns a PDF into values a test can compare, by running command-line tools and parsing what they
 * print. Constructing a PdfProbe does all the reading: page count and size first, then every word
 * with its box and page number. After that, find() only searches the stored words, while render()
 * runs a tool of its own for each call.
 */
#pragma once

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

// Reads a produced PDF back through poppler-utils: page size and count from
// pdfinfo, words with their boxes from pdftotext -bbox, pages as images from
// pdftoppm.
struct PdfWord {
    int page = 0; // from 1
    QString text;
    double x_min = 0, y_min = 0, x_max = 0, y_max = 0;

    double centre_x() const { return (x_min + x_max) / 2; }
    // pdftotext boxes reach from the font's ascent to its descent; Nimbus
    // Roman's regular face descends 0.281 em below the baseline.
    double baseline(double font_size) const { return y_max - 0.281 * font_size; }
};

struct PdfProbe {
    int pages = 0;
    double page_width = 0;
    double page_height = 0;
    // The whole matched text: "Page size: 595 x 842 pts (A4)" gives width 595 and height 842, and
    // this keeps the "(A4)" too.
    QString page_size_line;
    QVector<PdfWord> words;

    // Arguments go as a list without a shell, so a path with spaces needs no quoting.
    static QString run(const QString& program, const QStringList& args) {
        QProcess process;
        process.start(program, args);
        process.waitForFinished(60000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    explicit PdfProbe(const QString& path) {
        const QString info = run("pdfinfo", {path});
        const auto pages_match = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
        // Without a match the captured text is empty and the count becomes 0.
        pages = pages_match.captured(1).toInt();
        const auto size =
            QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+) pts(.*))").match(info);
        page_width = size.captured(1).toDouble();
        page_height = size.captured(2).toDouble();
        page_size_line = size.captured(0);

        const QString html = run("pdftotext", {"-bbox", path, "-"});
        static const QRegularExpression page_re("<page ");
        static const QRegularExpression word_re(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
        int page = 0;
        for (const QString& line : html.split('\n')) {
            if (line.contains(page_re)) {
                // A page's tag comes before its words, so the counter already holds their page,
                // from 1.
                ++page;
                continue;
            }
            const auto m = word_re.match(line);
            if (!m.hasMatch())
                continue;
            QString text = m.captured(5);
            // "&amp;" is replaced last: done first, a literal "&lt;" in the page, written
            // "&amp;lt;", would end up as "<".
            text.replace("&lt;", "<")
                .replace("&gt;", ">")
                .replace("&quot;", "\"")
                .replace("&amp;", "&");
            words.push_back({page, text, m.captured(1).toDouble(), m.captured(2).toDouble(),
                             m.captured(3).toDouble(), m.captured(4).toDouble()});
        }
    }

    // Page 0 searches all pages, as real ones start at 1. Only whole words match.
    QVector<PdfWord> find(const QString& text, int page = 0) const {
        QVector<PdfWord> found;
        for (const PdfWord& w : words)
            if (w.text == text && (page == 0 || w.page == page))
                found.push_back(w);
        return found;
    }

    // One page rendered in grey at `dpi`.
    static QImage render(const QString& path, int page, int dpi) {
        QTemporaryDir dir;
        const QString prefix = dir.filePath("page");
        QProcess process;
        // With -singlefile the tool adds no page number, so the image is exactly the prefix plus
        // ".pgm".
        process.start("pdftoppm", {"-gray", "-r", QString::number(dpi), "-f", QString::number(page),
                                   "-l", QString::number(page), "-singlefile", path, prefix});
        process.waitForFinished(60000);
        // The pixels are loaded here, before the temporary directory goes away on return.
        return QImage(prefix + ".pgm");
    }
};
