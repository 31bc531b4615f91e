/*
 * Checks that the table mirrors its document: texts, flags, fonts, colours, column widths and the
 * measure width held by the border delegate. Each test gives a document a blank song, builds a
 * table over it and then changes one of the two. Changes to the document must reach the table
 * without further calls, and an edit through the table's model must land in the document and its
 * undo history. The document is declared before the table, so it outlives the table that refers to
 * it.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QHeaderView>

#include "grid/border_delegate.h"
#include "grid/solfa_table.h"
#include "song/song_document.h"
#include "song/undo_stack.h"

namespace {

// What one measure of a time signature should look like, with positions counted from the measure's
// first column.
struct Layout {
    const char* signature;
    // Beats and the separators between them, 2 * beats - 1: four beats give 7 columns, twelve give
    // 23.
    int nb_col;
    // The separator positions that show "|" in the voice rows; the other odd positions show ":".
    std::vector<int> bar_positions;
};

class SolfaTableLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(SolfaTableLayout, MeasuresAreLaidOutFromTheTimeSignature) {
    const Layout& layout = GetParam();
    SongDocument document;
    document.reset(Song::blank(layout.signature, 1), QString());
    SolfaTable table(document);
    // Added after the table exists, so two of the three measures test the columns inserted into a
    // live table, not those laid out by the constructor.
    document.append_measures(2);
    const QAbstractItemModel& model = *table.model();

    ASSERT_EQ(table.border_delegate().measure_width(), layout.nb_col);
    ASSERT_EQ(model.columnCount(), 3 * layout.nb_col);
    EXPECT_EQ(model.rowCount(), 12);
    EXPECT_TRUE(table.horizontalHeader()->isHidden());

    for (int column = 0; column < model.columnCount(); ++column) {
        const int p = column % layout.nb_col;
        // Beats sit on even positions and separators on odd ones. Positions start again with each
        // measure, so a measure's last beat and the next one's first are neighbours.
        const bool separator = p % 2 == 1;
        const bool bar = std::find(layout.bar_positions.begin(), layout.bar_positions.end(), p) !=
                         layout.bar_positions.end();
        EXPECT_EQ(table.columnWidth(column), separator ? 3 : 90) << "column " << column;
        for (int row = 0; row < 12; ++row) {
            const QModelIndex cell = model.index(row, column);
            const QString text = cell.data().toString();
            const bool editable = model.flags(cell) & Qt::ItemIsEditable;
            if (row == 1 && p == 0) {
                // Column 7 in 4/4 gives 7 / 7 + 1, the number 2.
                EXPECT_EQ(text, QString::number(column / layout.nb_col + 1));
                EXPECT_FALSE(editable);
                const QFont font = cell.data(Qt::FontRole).value<QFont>();
                EXPECT_TRUE(font.bold());
                EXPECT_EQ(font.family(), "Arial");
                EXPECT_EQ(font.pointSize(), 10);
            } else if (song_rows::is_voice(row) && separator) {
                EXPECT_EQ(text, bar ? "|" : ":") << row << "," << column;
                EXPECT_FALSE(editable);
            } else if (row >= 6 && separator) {
                // Lyric separators are closed like those of the voices but carry no text.
                EXPECT_EQ(text, "");
                EXPECT_FALSE(editable);
            } else {
                // What remains is open for editing: the beat cells, and in the marks and number
                // rows the separator columns as well.
                EXPECT_EQ(text, "");
                EXPECT_TRUE(editable) << row << "," << column;
            }
            if (!(row == 1 && p == 0)) {
                // Only number cells bring a font of their own.
                EXPECT_FALSE(cell.data(Qt::FontRole).isValid()) << row << "," << column;
            }
            if (song_rows::is_voice(row)) {
                EXPECT_EQ(cell.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
                EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QColor>(), QColor("lightblue"));
            } else {
                EXPECT_EQ(cell.data(Qt::TextAlignmentRole).toInt(),
                          int(Qt::AlignLeft | Qt::AlignVCenter));
                EXPECT_FALSE(cell.data(Qt::BackgroundRole).isValid());
            }
        }
    }
}

// In the eighth-note signatures a bar follows each group of three beats except the last: beats at
// 0, 2 and 4, then a bar at 5, and so on.
INSTANTIATE_TEST_SUITE_P(SixSignatures, SolfaTableLayout,
                         ::testing::Values(Layout{"2/4", 3, {}}, Layout{"3/4", 5, {}},
                                           Layout{"4/4", 7, {3}}, Layout{"6/8", 11, {5}},
                                           Layout{"9/8", 17, {5, 11}},
                                           Layout{"12/8", 23, {5, 11, 17}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "2/4"
                             // becomes "2_4".
                             return QString(info.param.signature).replace('/', '_').toStdString();
                         });

TEST(SolfaTable, ShowsTheRowNamesInFrontOfTheRows) {
    SongDocument document;
    document.reset(Song::blank("2/4", 1), QString());
    SolfaTable table(document);
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(table.model()->headerData(row, Qt::Vertical).toString(), song_rows::labels[row]);
}

// Goes from 14 columns to 10 with another measure width. Column 5 is a separator in 4/4 but a beat
// in 3/4, so a width kept from the old song would show.
TEST(SolfaTable, AnotherSongRelaysTheWidthsAndTheBarLines) {
    SongDocument document;
    document.reset(Song::blank("4/4", 2), QString());
    SolfaTable table(document);
    Song other = Song::blank("3/4", 2);
    other.rows[song_rows::soprano][0] = "d";
    document.reset(other, QString());
    ASSERT_EQ(table.model()->columnCount(), 10);
    EXPECT_EQ(table.border_delegate().measure_width(), 5);
    EXPECT_EQ(table.cell_text(song_rows::soprano, 0), "d");
    // The two wide columns side by side are the last beat of the first measure and the first beat
    // of the second.
    const std::vector<int> expected = {90, 3, 90, 3, 90, 90, 3, 90, 3, 90};
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(table.columnWidth(column), expected[column]) << column;
}

TEST(SolfaTable, ColumnsAddedOrRemovedInTheDocumentGetTheirWidths) {
    SongDocument document;
    document.reset(Song::blank("3/4", 1), QString());
    SolfaTable table(document);
    document.append_measures(2);
    // Column 5 is the first one of the second measure. The song goes from 15 columns to 10, and
    // undo() puts the five back, which must get their widths again.
    document.delete_measure(5);
    document.undo();
    ASSERT_EQ(table.model()->columnCount(), 15);
    for (int column = 0; column < 15; ++column)
        EXPECT_EQ(table.columnWidth(column), (column % 5) % 2 ? 3 : 90) << column;
}

TEST(SolfaTable, AnEditIsOneStepOfTheDocument) {
    SongDocument document;
    document.reset(Song::blank("2/4", 1), QString());
    SolfaTable table(document);
    ASSERT_TRUE(table.model()->setData(table.model()->index(song_rows::alto, 2), "s,"));
    EXPECT_EQ(document.song().text(song_rows::alto, 2), "s,");
    // A count of 1 also shows that resetting the document and building the table leave no step
    // behind.
    EXPECT_EQ(document.history().count(), 1);
    document.undo();
    EXPECT_EQ(table.cell_text(song_rows::alto, 2), "");
}

} // namespace
