// The five measure commands of the page: lookup, stepping, adding, deleting.
#include <optional>

#include <QAction>
#include <QToolBar>

#include "app/solfa_window.h"
#include "grid/border_delegate.h"
#include "grid/solfa_table.h"
#include "grid_fixture.h"
#include "support/page_fixture.h"

namespace {

class MeasureCommands : public PageFixture {
protected:
    // A song in `signature` with `measures` measures.
    void song(const QString& signature, int measures) {
        build({"", signature, "80", "C"});
        for (int i = 1; i < measures; ++i)
            page->add_mesure();
        table = page->table;
    }

    QString text(int row, int column) const { return table->cell_text(row, column); }

    // Gives every cell but the measure numbers and voice separators a text
    // naming its place, so that moved cells can be traced.
    void fill_with_places() {
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column) {
                const bool number = row == 1 && column % table->nb_col == 0;
                if (!number && !SolfaTable::is_separator_text(text(row, column)))
                    table->item(row, column)->setText(QString("%1.%2").arg(row).arg(column));
            }
    }

    QStringList numbers() const {
        QStringList all;
        for (int column = 0; column < table->columnCount(); column += table->nb_col)
            all << text(1, column);
        return all;
    }

    SolfaTable* table = nullptr;
};

enum class Command { detect, forward, backward, first };

struct NavigationCase {
    const char* name;
    int row; // -1: no current cell
    int column;
    Command command;
    int expected_row;
    int expected_column;
    std::pair<int, int> detected;
};

class Navigation : public MeasureCommands, public ::testing::WithParamInterface<NavigationCase> {};

// 3/4, three measures of five columns: 0-4, 5-9, 10-14.
TEST_P(Navigation, MovesToTheSopranoRowOfTheNeighbouringMeasure) {
    const NavigationCase c = GetParam();
    song("3/4", 3);
    if (c.row < 0)
        table->setCurrentIndex(QModelIndex());
    else
        table->setCurrentCell(c.row, c.column);
    std::pair<int, int> detected{-1, -1};
    switch (c.command) {
    case Command::detect:
        detected = page->calculate_mesure_from_col_selected(true);
        EXPECT_EQ(detected, c.detected);
        break;
    case Command::forward:
        page->forward_mesure();
        break;
    case Command::backward:
        page->backward_mesure();
        break;
    case Command::first:
        page->jump_to_first_mesure();
        break;
    }
    EXPECT_EQ(table->currentRow(), c.expected_row);
    EXPECT_EQ(table->currentColumn(), c.expected_column);
}

INSTANTIATE_TEST_SUITE_P(
    Page, Navigation,
    ::testing::Values(
        NavigationCase{"DetectInSecondMeasure", 3, 7, Command::detect, 3, 7, {1, 5}},
        NavigationCase{"DetectOnFirstColumn", 8, 10, Command::detect, 8, 10, {2, 10}},
        NavigationCase{"DetectWithoutCursor", -1, 0, Command::detect, -1, -1, {0, 0}},
        NavigationCase{"ForwardFromSecond", 3, 7, Command::forward, 2, 10, {}},
        NavigationCase{"BackwardFromSecond", 3, 7, Command::backward, 2, 0, {}},
        NavigationCase{"ForwardFromLastStaysInItsColumn", 4, 12, Command::forward, 2, 12, {}},
        NavigationCase{"BackwardFromLast", 4, 12, Command::backward, 2, 5, {}},
        NavigationCase{"BackwardFromFirstStaysInItsColumn", 8, 3, Command::backward, 2, 3, {}},
        NavigationCase{"ForwardWithoutCursor", -1, 0, Command::forward, 2, 5, {}},
        NavigationCase{"BackwardWithoutCursor", -1, 0, Command::backward, 2, 0, {}},
        NavigationCase{"FirstFromAnywhere", 7, 13, Command::first, 2, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeasureCommands, AddingAsksForACountAndNumbersTheNewMeasures) {
    song("2/4", 1);
    table->setCurrentCell(6, 1);
    ui().answer_int(3);
    page->add_mesure_from_toolbar();

    ASSERT_EQ(ui().of_kind("int").size(), 1u);
    const auto asked = ui().of_kind("int").front();
    EXPECT_EQ(asked.title, "Ajout mesure");
    EXPECT_EQ(asked.text, "Nombre de mesure");
    EXPECT_EQ(asked.extra, "1 1 100 1"); // initial, smallest, largest, step
    EXPECT_EQ(table->columnCount(), 12);
    EXPECT_EQ(numbers(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(table->nb_mesure_actuel, 5);
    EXPECT_EQ(text(2, 10), ":");
    EXPECT_EQ(table->currentRow(), 6);
    EXPECT_EQ(table->currentColumn(), 1);
}

TEST_F(MeasureCommands, CancellingTheCountAddsNothing) {
    song("4/4", 2);
    ui().answer_cancel();
    page->add_mesure_from_toolbar();
    EXPECT_EQ(table->columnCount(), 14);
    EXPECT_EQ(table->nb_mesure_actuel, 3);
}

TEST_F(MeasureCommands, AddingWritesClearedNumbersAgain) {
    song("3/4", 3);
    table->setRangeSelected({1, 0, 1, table->columnCount() - 1}, true);
    QTest::keyClick(table, Qt::Key_Delete);
    ASSERT_EQ(numbers(), QStringList({"", "", ""}));
    ui().answer_int(1);
    page->add_mesure_from_toolbar();
    EXPECT_EQ(numbers(), QStringList({"1", "2", "3", "4"}));
}

struct DeleteCase {
    const char* name;
    int row; // -1: no current cell
    int column;
    int deleted;     // index of the measure that goes
    int cursor_then; // column of the cursor afterwards, on the soprano row
};

class DeleteMeasure : public MeasureCommands, public ::testing::WithParamInterface<DeleteCase> {};

// 2/4, four measures of three columns.
TEST_P(DeleteMeasure, RemovesTheCursorsMeasureAndKeepsEveryOtherText) {
    const DeleteCase c = GetParam();
    song("2/4", 4);
    fill_with_places();
    QVector<QStringList> before(12);
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 12; ++column)
            before[row] << text(row, column);
    if (c.row < 0)
        table->setCurrentIndex(QModelIndex());
    else
        table->setCurrentCell(c.row, c.column);

    page->delete_mesure();

    ASSERT_EQ(table->columnCount(), 9);
    EXPECT_EQ(table->nb_mesure_actuel, 4);
    EXPECT_EQ(numbers(), QStringList({"1", "2", "3"}));
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 9; ++column) {
            if (row == 1 && column % 3 == 0)
                continue;
            const int old = column < c.deleted * 3 ? column : column + 3;
            EXPECT_EQ(text(row, column), before[row][old]) << "row " << row << " column " << column;
        }
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].kind, "information");
    EXPECT_EQ(ui().shown[0].title, "Info.");
    EXPECT_EQ(ui().shown[0].text, "Mesure supprimée");
    EXPECT_EQ(table->currentRow(), 2);
    EXPECT_EQ(table->currentColumn(), c.cursor_then);
    EXPECT_EQ(page->border_delegate->nb_col_by_measure, 3);
}

INSTANTIATE_TEST_SUITE_P(Page, DeleteMeasure,
                         ::testing::Values(DeleteCase{"First", 0, 2, 0, 0},
                                           DeleteCase{"Middle", 3, 4, 1, 3},
                                           DeleteCase{"MiddleFromALyric", 9, 8, 2, 6},
                                           DeleteCase{"Last", 11, 11, 3, 6},
                                           DeleteCase{"WithoutCursorTheFirst", -1, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeasureCommands, TheOnlyMeasureIsNotDeleted) {
    song("4/4", 1);
    table->item(2, 0)->setText("d");
    table->setCurrentCell(2, 0);
    page->delete_mesure();
    EXPECT_EQ(table->columnCount(), 7);
    EXPECT_EQ(text(2, 0), "d");
    EXPECT_EQ(text(1, 0), "1");
    EXPECT_EQ(table->nb_mesure_actuel, 2);
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].kind, "information");
    EXPECT_EQ(ui().shown[0].title, "Info.");
    EXPECT_EQ(ui().shown[0].text, "Vous êtes déjà sur la première mesure");
}

TEST_F(MeasureCommands, ClearedNumbersDoNotChangeADeletion) {
    song("2/4", 4);
    table->setRangeSelected({1, 0, 1, 11}, true);
    QTest::keyClick(table, Qt::Key_Delete);
    table->setCurrentCell(2, 3);
    page->delete_mesure();
    EXPECT_EQ(numbers(), QStringList({"1", "2", "3"}));
}

// What a rebuild from scratch would leave: a fresh grid of measures - 1
// measures, the snapshot written back without the deleted measure's columns,
// the numbers written again.
std::unique_ptr<SolfaTable> rebuilt_without(const SolfaTable& old, int deleted) {
    const int width = old.nb_col;
    const int measures = old.columnCount() / width;
    auto fresh = std::make_unique<SolfaTable>(old.time_signature, old.time_denom_signature);
    fresh->setNbCol_by_TimeSignature();
    fresh->create_mesure(true);
    for (int i = 0; i < measures - 2; ++i)
        fresh->create_mesure();
    fresh->refresh_item_positions();
    for (int column = 0; column < fresh->columnCount(); ++column) {
        const int source = column < deleted * width ? column : column + width;
        for (int row = 0; row < fresh->rowCount(); ++row)
            fresh->item(row, column)->setText(old.cell_text(row, source));
    }
    for (int m = 0; m < measures - 1; ++m)
        fresh->item(1, m * width)->setText(QString::number(m + 1));
    return fresh;
}

TEST_F(MeasureCommands, DeletionLeavesTheGridARebuildWould) {
    song("4/4", 6);
    fill_with_places();
    table->item(0, 30)->setText(":"); // a mark that reads like a separator
    table->item(8, 2)->setText("|");
    table->setCurrentCell(5, 16);
    const std::unique_ptr<SolfaTable> expected = rebuilt_without(*table, 2);

    page->delete_mesure();

    ASSERT_EQ(table->columnCount(), expected->columnCount());
    EXPECT_EQ(table->nb_mesure_actuel, expected->nb_mesure_actuel);
    for (int column = 0; column < table->columnCount(); ++column) {
        EXPECT_EQ(table->columnWidth(column), expected->columnWidth(column)) << column;
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem* got = table->item(row, column);
            const QTableWidgetItem* want = expected->item(row, column);
            ASSERT_TRUE(got && want);
            EXPECT_EQ(got->text(), want->text()) << row << "," << column;
            EXPECT_EQ(got->flags(), want->flags()) << row << "," << column;
            EXPECT_EQ(got->font(), want->font()) << row << "," << column;
            EXPECT_EQ(got->textAlignment(), want->textAlignment()) << row << "," << column;
            EXPECT_EQ(got->background(), want->background()) << row << "," << column;
        }
    }
    EXPECT_EQ(text(0, 23), ":");
    EXPECT_EQ(text(8, 2), "|");
    EXPECT_TRUE(table->selectedRanges().size() <= 1);
}

TEST_F(MeasureCommands, ToolbarEntriesRunTheCommands) {
    song("2/4", 3);
    const auto trigger = [this](const QString& label) {
        for (QAction* action : page->toolbar->actions())
            if (action->text() == label)
                return action->trigger();
        FAIL() << "no toolbar entry " << label.toStdString();
    };
    table->setCurrentCell(0, 0);
    trigger("MESURE MANARAKA");
    EXPECT_EQ(table->currentColumn(), 3);
    trigger("MESURE MANARAKA");
    trigger("MESURE EO ALOHA");
    EXPECT_EQ(table->currentColumn(), 3);
    trigger("Miverina Mesure voalohany");
    EXPECT_EQ(table->currentColumn(), 0);
    ui().answer_int(2);
    trigger("HANAMPY MESURE");
    EXPECT_EQ(table->columnCount(), 15);
    trigger("HAMAFA MESURE");
    EXPECT_EQ(table->columnCount(), 12);
    EXPECT_EQ(ui().of_kind("information").size(), 1u);
}

} // namespace
