#include <gtest/gtest.h>

#include <QHeaderView>

#include "grid/solfa_table.h"

namespace {

struct Layout {
    const char* signature;
    int numerator;
    int denominator;
    int nb_col;
    std::vector<int> bar_positions;
};

class SolfaTableLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(SolfaTableLayout, MeasuresAreLaidOutFromTheTimeSignature) {
    const Layout& layout = GetParam();
    SolfaTable table(layout.numerator, layout.denominator);
    table.create_mesure();
    table.create_mesure();

    ASSERT_EQ(table.nb_col, layout.nb_col);
    ASSERT_EQ(table.columnCount(), 3 * layout.nb_col);
    EXPECT_EQ(table.rowCount(), 12);
    EXPECT_EQ(table.nb_mesure_actuel, 4);
    EXPECT_TRUE(table.horizontalHeader()->isHidden());

    for (int column = 0; column < table.columnCount(); ++column) {
        const int p = column % layout.nb_col;
        const bool separator = p % 2 == 1;
        const bool bar = std::find(layout.bar_positions.begin(), layout.bar_positions.end(), p) !=
                         layout.bar_positions.end();
        EXPECT_EQ(table.columnWidth(column), separator ? 3 : 90) << "column " << column;
        for (int row = 0; row < 12; ++row) {
            QTableWidgetItem* cell = table.item(row, column);
            ASSERT_NE(cell, nullptr) << row << "," << column;
            const bool editable = cell->flags() & Qt::ItemIsEditable;
            if (row == 1 && p == 0) {
                EXPECT_EQ(cell->text(), QString::number(column / layout.nb_col + 1));
                EXPECT_FALSE(editable);
                EXPECT_TRUE(cell->font().bold());
                EXPECT_EQ(cell->font().family(), "Arial");
                EXPECT_EQ(cell->font().pointSize(), 10);
            } else if (SolfaTable::is_voice_row(row) && separator) {
                EXPECT_EQ(cell->text(), bar ? "|" : ":") << row << "," << column;
                EXPECT_FALSE(editable);
            } else if (row >= 6 && separator) {
                EXPECT_EQ(cell->text(), "");
                EXPECT_FALSE(editable);
            } else {
                EXPECT_EQ(cell->text(), "");
                EXPECT_TRUE(editable) << row << "," << column;
            }
            if (SolfaTable::is_voice_row(row)) {
                EXPECT_EQ(cell->textAlignment(), int(Qt::AlignCenter));
                EXPECT_EQ(cell->background().color(), QColor("lightblue"));
            } else {
                EXPECT_EQ(cell->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SixSignatures, SolfaTableLayout,
                         ::testing::Values(Layout{"2/4", 2, 4, 3, {}}, Layout{"3/4", 3, 4, 5, {}},
                                           Layout{"4/4", 4, 4, 7, {3}},
                                           Layout{"6/8", 6, 8, 11, {5}},
                                           Layout{"9/8", 9, 8, 17, {5, 11}},
                                           Layout{"12/8", 12, 8, 23, {5, 11, 17}}),
                         [](const auto& info) {
                             return QString(info.param.signature).replace('/', '_').toStdString();
                         });

TEST(SolfaTable, ConstructionGivesOneMeasureAndCounterTwo) {
    SolfaTable table;
    EXPECT_EQ(table.time_signature, 2);
    EXPECT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.nb_mesure_actuel, 2);
    EXPECT_EQ(table.item(1, 0)->text(), "1");
    EXPECT_EQ(table.item(2, 1)->text(), ":");
}

TEST(SolfaTable, RebuildDropsEveryTextAndLeavesOneMeasure) {
    SolfaTable table(4, 4);
    for (int i = 0; i < 4; ++i)
        table.create_mesure();
    for (int column = 0; column < table.columnCount(); ++column)
        for (int row : {0, 2, 7})
            if (table.item(row, column)->text().isEmpty())
                table.item(row, column)->setText("x");
    table.setNbCol_by_TimeSignature();
    table.create_mesure(true);
    ASSERT_EQ(table.columnCount(), 7);
    EXPECT_EQ(table.nb_mesure_actuel, 2);
    EXPECT_EQ(table.item(1, 0)->text(), "1");
    for (int column = 0; column < 7; ++column)
        for (int row : {0, 7})
            EXPECT_EQ(table.item(row, column)->text(), "");
}

TEST(SolfaTable, AppendingRenumbersMeasureNumbersTheUserChanged) {
    SolfaTable table(3, 4);
    table.create_mesure();
    table.create_mesure();
    table.item(1, 0)->setText("");
    table.item(1, 5)->setText("seven");
    table.create_mesure();
    EXPECT_EQ(table.item(1, 0)->text(), "1");
    EXPECT_EQ(table.item(1, 5)->text(), "2");
    EXPECT_EQ(table.item(1, 10)->text(), "3");
    EXPECT_EQ(table.item(1, 15)->text(), "4");
}

TEST(SolfaTable, ANewTimeSignatureRelaysTheWidths) {
    SolfaTable table(4, 4);
    table.create_mesure();
    table.time_signature = 3;
    table.time_denom_signature = 4;
    table.setNbCol_by_TimeSignature();
    table.create_mesure(true);
    table.create_mesure();
    ASSERT_EQ(table.columnCount(), 10);
    const std::vector<int> expected = {90, 3, 90, 3, 90, 90, 3, 90, 3, 90};
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(table.columnWidth(column), expected[column]) << column;
}

} // namespace
