// The exported PDF read back with poppler-utils: page size, positions of
// texts to a hundredth of a point, and the bar lines on a rendered page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "documents/pdf/pdf_document.h"
#include "documents/pdf/pdf_export.h"
#include "documents/pdf/pdf_paragraph.h"
#include "documents/pdf/pdf_table.h"
#include "pdf_song_fixture.h"
#include "support/pdf_probe.h"

namespace {

constexpr double tolerance = 0.01;
constexpr double page_height = 841.8898;
constexpr double text_right = 565.2756;
constexpr double left = 30;

class PdfExport : public ::testing::Test {
protected:
    QString write(const Song& song, const QString& name = "song.pdf",
                  const PdfSongLook& look = {}) {
        const QString path = dir.filePath(name);
        QString error;
        EXPECT_TRUE(export_song_pdf(song, look, path, &error)) << error.toStdString();
        return path;
    }
    QTemporaryDir dir;
};

// Left edges of a line's columns, from the widths the layout must use.
QVector<double> column_edges(int nb_col, int columns, double beat_width) {
    QVector<double> edges{left};
    for (int c = 0; c < columns; ++c)
        edges << edges.back() + ((c % nb_col) % 2 == 1 ? 6.0 : beat_width);
    return edges;
}

TEST_F(PdfExport, A4PagesNumberedAtTheFootAndTablesFlowOnto) {
    // Ten lines of 8 rows (96 points and a 10-point spacer each): seven fit
    // under the heading (key line only, down to 40) on the first page, the
    // rest start at the top margin of the second.
    const QString path = write(grid_song("4/4", 40));
    const PdfProbe pdf(path);
    EXPECT_EQ(pdf.page_size_line.left(40), "Page size:       595.276 x 841.89 pts (A");
    ASSERT_EQ(pdf.pages, 2);
    for (int page = 1; page <= 2; ++page) {
        const auto label = pdf.find("Page", page);
        const auto number = pdf.find(QString::number(page), page);
        ASSERT_EQ(label.size(), 1);
        const PdfWord* footer = nullptr;
        for (const PdfWord& w : number)
            if (std::abs(w.y_max - label[0].y_max) < tolerance)
                footer = &w;
        ASSERT_NE(footer, nullptr) << page;
        EXPECT_NEAR(footer->x_max, text_right, tolerance);
        EXPECT_NEAR(footer->baseline(9), page_height - 15, tolerance);
        EXPECT_NEAR(label[0].baseline(9), page_height - 15, tolerance);
    }
    // Measure 29 opens the eighth line, the first on page 2: its number sits
    // in the second row of a table that starts at the top margin.
    const auto number = pdf.find("29", 2);
    ASSERT_EQ(number.size(), 1);
    EXPECT_GT(number[0].y_min, 20 + 12);
    EXPECT_LT(number[0].y_max, 20 + 24 + 1);
    EXPECT_EQ(pdf.find("28", 1).size(), 1);
}

struct ColumnCase {
    const char* time_signature;
    int measures_per_line;
    double beat_width; // rounded to 4 places
};

class PdfColumns : public PdfExport, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(PdfColumns, CellTextsAreCentredInColumnsThatFillTheLine) {
    const ColumnCase& param = GetParam();
    Song song = grid_song(param.time_signature, param.measures_per_line);
    for (int r = 2; r <= 5; ++r)
        for (QString& text : song.rows[r])
            text.clear();
    fill_beats(song, 6, "o");
    // A measure's last beat touches the next measure's first; an empty one keeps
    // pdftotext from reading the two as one word.
    for (int c = song.measure_width() - 1; c < song.rows[6].size(); c += song.measure_width())
        song.rows[6][c].clear();
    for (int c = 0; c < song.rows[7].size(); ++c)
        song.rows[7][c] = (c % song.measure_width()) % 2 == 1 ? ":" : "";
    EXPECT_NEAR(beat_cell_width(song.measure_width(), param.measures_per_line), param.beat_width,
                1e-4);
    const PdfProbe pdf(write(song));

    const int columns = song.rows[0].size();
    const QVector<double> edges = column_edges(song.measure_width(), columns, param.beat_width);
    EXPECT_NEAR(edges.back(), text_right, 0.01);
    const auto beats = pdf.find("o");
    const auto separators = pdf.find(":");
    ASSERT_EQ(beats.size() + separators.size(), columns - param.measures_per_line);
    int b = 0, s = 0;
    for (int c = 0; c < columns; ++c) {
        if (c % song.measure_width() == song.measure_width() - 1)
            continue;
        const PdfWord& w = (c % song.measure_width()) % 2 == 1 ? separators[s++] : beats[b++];
        EXPECT_NEAR(w.centre_x(), (edges[c] + edges[c + 1]) / 2, tolerance) << "column " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(
    TimeSignatures, PdfColumns,
    ::testing::Values(ColumnCase{"2/4", 6, 41.6063}, ColumnCase{"3/4", 4, 40.6063},
                      ColumnCase{"4/4", 4, 28.9547}, ColumnCase{"6/8", 4, 17.3031},
                      ColumnCase{"9/8", 4, 9.5354}, ColumnCase{"12/8", 4, 5.6516}));

struct RowCase {
    const char* name;
    QVector<int> lyric_rows; // rows holding text
    QString text;
    int expected_rows;
};

class PdfRows : public PdfExport, public ::testing::WithParamInterface<RowCase> {};

TEST_P(PdfRows, TablesHoldEightRowsPlusTheLyricLinesInUse) {
    const RowCase& param = GetParam();
    Song song = grid_song("2/4", 7);
    for (int row : param.lyric_rows)
        song.rows[row][0] = param.text + QString::number(row);
    EXPECT_EQ(count_lyric_lines(song), param.expected_rows - 8);
    const PdfProbe pdf(write(song));

    // The second line starts one table and one 10-point spacer below the first.
    auto in_tables = [&pdf](const QString& text) {
        QVector<PdfWord> found;
        for (const PdfWord& w : pdf.find(text))
            if (w.y_max < 800) // not the footer's page number
                found << w;
        return found;
    };
    const auto first = in_tables("1");
    const auto seventh = in_tables("7");
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(seventh.size(), 1);
    EXPECT_NEAR(seventh[0].y_min - first[0].y_min, param.expected_rows * 12 + 10, tolerance);

    // Only the first 8 + L grid rows are printed.
    for (int row : param.lyric_rows) {
        const bool printed = row < param.expected_rows;
        EXPECT_EQ(pdf.find(param.text.trimmed() + QString::number(row)).size(), printed ? 1 : 0)
            << row;
    }
}

INSTANTIATE_TEST_SUITE_P(LyricLines, PdfRows,
                         ::testing::Values(RowCase{"none", {}, "la", 8},
                                           RowCase{"last_only", {11}, "la", 9},
                                           RowCase{"all_six", {6, 7, 8, 9, 10, 11}, "la", 14},
                                           RowCase{"first_and_third", {6, 8}, "la", 10},
                                           RowCase{"white_space_counts", {11}, " ", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// Vertical dark runs taller than `min_height` points on a page rendered at
// `px` pixels a point, merged across neighbouring pixel columns.
struct Bar {
    double x, top, bottom;
};
QVector<Bar> vertical_bars(const QImage& page, double px, double min_height) {
    struct Open {
        int first_x, last_x, top, bottom;
    };
    QVector<Open> open;
    for (int x = 0; x < page.width(); ++x) {
        int run = 0;
        for (int y = 0; y <= page.height(); ++y) {
            if (y < page.height() && qGray(page.pixel(x, y)) < 128) {
                ++run;
                continue;
            }
            if (run > min_height * px) {
                const int top = y - run;
                auto same = std::find_if(open.begin(), open.end(), [&](const Open& o) {
                    return o.last_x == x - 1 && std::abs(o.top - top) <= 2 &&
                           std::abs(o.bottom - y) <= 2;
                });
                if (same != open.end())
                    same->last_x = x;
                else
                    open.push_back({x, x, top, y});
            }
            run = 0;
        }
    }
    QVector<Bar> bars;
    for (const Open& o : open)
        bars.push_back({(o.first_x + o.last_x + 1) / 2.0 / px, o.top / px, o.bottom / px});
    return bars;
}

TEST_F(PdfExport, BarLinesOnVoiceRowsOnlyAndAShorterLastLine) {
    // 2/4 in lines of six measures: the second line holds two, and its bar
    // lines stand where the first line's first three do.
    const Song song = grid_song("2/4", 8);
    const double px = 4;
    const QImage page = PdfProbe::render(write(song), 1, int(72 * px));
    ASSERT_FALSE(page.isNull());

    struct Expected {
        double x, top, bottom;
    };
    QVector<Expected> expected;
    const double measure = 2 * 41.6063 + 6;
    // The heading is the key line alone (20 to 40); a table is 8 rows of 12
    // points and a 10-point spacer follows it; the voice rows are rows 2 to 5.
    const double first_top = 40, second_top = 40 + 96 + 10;
    for (int k = 0; k <= 6; ++k)
        expected.push_back({left + k * measure, first_top + 24, first_top + 72});
    for (int k = 0; k <= 2; ++k)
        expected.push_back({left + k * measure, second_top + 24, second_top + 72});

    QVector<Bar> bars = vertical_bars(page, px, 20);
    ASSERT_EQ(bars.size(), expected.size());
    for (const Expected& e : expected) {
        const auto found = std::find_if(bars.begin(), bars.end(), [&](const Bar& b) {
            return std::abs(b.x - e.x) < 0.5 && std::abs(b.top - e.top) < 0.5;
        });
        ASSERT_NE(found, bars.end()) << e.x << " " << e.top;
        EXPECT_NEAR(found->bottom, e.bottom, 0.5);
    }
}

// The words of one printed line, left to right, by their baseline.
QStringList line_at(const PdfProbe& pdf, double y_max) {
    QVector<PdfWord> words;
    for (const PdfWord& w : pdf.words)
        if (std::abs(w.y_max - y_max) < tolerance)
            words << w;
    std::sort(words.begin(), words.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.x_min < b.x_min; });
    QStringList texts;
    for (const PdfWord& w : words)
        texts << w.text;
    return texts;
}

TEST_F(PdfExport, HeadingShowsTitleLinesAuthorsAndTheKeyWithItsFlatName) {
    Song song = grid_song("3/4", 1);
    song.title = "  Ave\\nMaria  ";
    song.author = " Rakoto,Rabe ";
    song.key = "C#";
    const PdfProbe pdf(write(song));

    const auto ave = pdf.find("Ave");
    const auto maria = pdf.find("Maria");
    ASSERT_EQ(ave.size(), 1);
    ASSERT_EQ(maria.size(), 1);
    EXPECT_NEAR(maria[0].y_min - ave[0].y_min, 22, tolerance) << "one title line below the other";
    EXPECT_NEAR(ave[0].centre_x(), 595.2756 / 2, tolerance);
    EXPECT_NEAR(maria[0].centre_x(), 595.2756 / 2, tolerance);

    const auto first = pdf.find("Rakoto");
    const auto second = pdf.find("Rabe");
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_NEAR(first[0].x_max, text_right, tolerance);
    EXPECT_NEAR(second[0].x_max, text_right, tolerance);
    EXPECT_NEAR(second[0].y_min - first[0].y_min, 12 + 2, tolerance);

    const auto key = pdf.find("Db");
    ASSERT_EQ(key.size(), 1);
    EXPECT_EQ(line_at(pdf, key[0].y_max), QStringList({"Do", "dia", "Db", "3/4"}));
    // Eight non-breaking spaces of a quarter em at 10 points.
    const auto signature = pdf.find("3/4");
    ASSERT_EQ(signature.size(), 1);
    EXPECT_NEAR(signature[0].x_min - key[0].x_max, 8 * 2.5, tolerance);
    EXPECT_EQ(pdf.find("C#").size(), 0);
}

TEST_F(PdfExport, NaturalKeysKeepTheirNameAndEmptyFieldsStillExport) {
    Song song = grid_song("2/4", 1);
    song.key = "D";
    const PdfProbe pdf(write(song));
    const auto key = pdf.find("D");
    ASSERT_EQ(key.size(), 1);
    EXPECT_EQ(line_at(pdf, key[0].y_max), QStringList({"Do", "dia", "D", "2/4"}));
}

TEST_F(PdfExport, MarkupCharactersAreShownAsTyped) {
    Song song = grid_song("2/4", 1);
    song.title = "<&>";
    song.author = "<b>Rabe</b>, a&amp;b";
    song.rows[6][0] = "<br/>";
    song.rows[0][0] = "&lt;";
    const PdfProbe pdf(write(song));
    EXPECT_EQ(pdf.find("<&>").size(), 1);
    EXPECT_EQ(pdf.find("<b>Rabe</b>").size(), 1);
    EXPECT_EQ(pdf.find("a&amp;b").size(), 1);
    EXPECT_EQ(pdf.find("<br/>").size(), 1);
    EXPECT_EQ(pdf.find("&lt;").size(), 1);
}

TEST_F(PdfExport, AnacrusisShiftsMeasureNumbersDownByOne) {
    Song song = grid_song("2/4", 3);
    const QVector<double> edges = column_edges(song.measure_width(), 9, 41.6063);
    for (const bool anacrusis : {false, true}) {
        PdfSongLook look;
        look.anacrusis = anacrusis;
        const PdfProbe pdf(write(song, anacrusis ? "yes.pdf" : "no.pdf", look));
        const QStringList expected =
            anacrusis ? QStringList{"", "1", "2"} : QStringList{"1", "2", "3"};
        for (int m = 0; m < 3; ++m) {
            const double centre = (edges[3 * m] + edges[3 * m + 1]) / 2;
            QStringList at_centre;
            for (const PdfWord& w : pdf.words)
                if (std::abs(w.centre_x() - centre) < tolerance && w.y_max < 800)
                    at_centre << w.text;
            EXPECT_EQ(at_centre, expected[m].isEmpty() ? QStringList() : QStringList{expected[m]})
                << "measure " << m + 1 << (anacrusis ? " with" : " without") << " anacrusis";
        }
    }
}

TEST(PrintedMeasureNumber, FollowsTheAnacrusisRule) {
    const struct {
        const char* text;
        const char* printed;
    } cases[] = {{"1", ""},      {"2", "1"},     {" 10 ", "9"},
                 {"+3", "2"},    {"007", "6"},   {"0", "-1"},
                 {"-1", "-2"},   {"", ""},       {"abc", "abc"},
                 {"1.5", "1.5"}, {"1 2", "1 2"}, {"100000000000000000000", "99999999999999999999"}};
    for (const auto& c : cases) {
        EXPECT_EQ(printed_measure_number(c.text, true), c.printed) << c.text;
        EXPECT_EQ(printed_measure_number(c.text, false), c.text) << c.text;
    }
}

// A target that cannot be written fails the build, leaves nothing behind and
// keeps an earlier file of that name as it was.
TEST_F(PdfExport, FailedBuildLeavesNoFile) {
    const Song song = grid_song("2/4", 2);
    QString error;

    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(export_song_pdf(song, {}, dir.filePath("plain/song.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());

    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.pdf"));
    EXPECT_FALSE(export_song_pdf(song, {}, dir.filePath("taken.pdf"), &error));
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.pdf")).isDir());

    // A layout that cannot be placed: a table taller than a page.
    QFile earlier(dir.filePath("earlier.pdf"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    FlowableList elements;
    elements.push_back(std::make_unique<PdfTable>(QVector<QStringList>(80, QStringList{"x"}),
                                                  QVector<double>{20}, QVector<double>(80, 12.0)));
    PdfDocument document(dir.filePath("earlier.pdf"));
    EXPECT_FALSE(document.build(std::move(elements), {}, &error));
    QFile kept(dir.filePath("earlier.pdf"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier");

    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList({"earlier.pdf", "plain"}));
}

TEST_F(PdfExport, LongParagraphsWrapAndSplitAcrossPages) {
    // Eighty lines of the body style in a column 105 points wide: more than a
    // page, cut between lines.
    QString text;
    for (int i = 0; i < 80; ++i)
        text += QString("<b>ligne%1</b>&nbsp;mot%1 ").arg(i, 2, 10, QChar('0'));
    FlowableList elements;
    elements.push_back(
        std::make_unique<PdfParagraph>(text, ParagraphStyle::named("Normal").derived("Etroit")));
    PdfDocument document(dir.filePath("long.pdf"), {595.2756, 841.8898}, {30, 20, 460, 20});
    ASSERT_TRUE(document.build(std::move(elements), {}));
    const PdfProbe pdf(dir.filePath("long.pdf"));
    EXPECT_EQ(pdf.pages, 2);
    for (int i = 0; i < 80; ++i) {
        const auto word = pdf.find(QString("ligne%1").arg(i, 2, 10, QChar('0')));
        ASSERT_EQ(word.size(), 1) << i;
        EXPECT_EQ(word[0].x_min, 30) << "each line starts with its bold word, kept with the next";
        EXPECT_EQ(word[0].page, i < 66 ? 1 : 2) << i;
    }
}

} // namespace
