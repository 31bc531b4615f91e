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

// The `table` pointer is null until song() has run, so each test calls song() before it reads or
// writes a cell. Texts are read through the table but written straight to the page's document,
// which passes over the editor and its input rules.
class MeasureCommands : public PageFixture {
protected:
    // A song in `signature` with `measures` measures.
    void song(const QString& signature, int measures) {
        build({"", signature, "80", "C"});
        // The page starts out with one measure, so only the others are added: song("4/4", 2) adds
        // one and ends with 14 columns.
        add_measures(measures - 1);
        table = &page->table();
    }

    QString text(int row, int column) const { return table->cell_text(row, column); }

    // Gives every cell but the measure numbers and voice separators a text
    // naming its place, so that moved cells can be traced.
    void fill_with_places() {
        // The changes are collected first and handed over in one set_cells() call, so the loop
        // reads the grid as it was before any of them.
        CellChanges changes;
        for (int row = 0; row < rows(); ++row)
            for (int column = 0; column < columns(); ++column) {
                // With 2/4 a measure is three columns wide, so row 1 keeps columns 0, 3, 6 and so
                // on for the numbers, while columns 1 and 2 are filled like other cells.
                const bool number = row == 1 && column % width() == 0;
                // Separators are told by their text, not by their column. The separator cells of
                // the lyric rows are empty and therefore get a place too, such as "6.1".
                if (!number && !song_rows::is_separator_text(text(row, column)))
                    changes.push_back({row, column, {}, QString("%1.%2").arg(row).arg(column)});
            }
        page->document().set_cells(changes);
    }
    void set_text(int row, int column, const QString& text) {
        page->document().set_cells({{row, column, {}, text}});
    }

    int rows() const { return table->model()->rowCount(); }
    int columns() const { return table->model()->columnCount(); }
    int width() const { return page->document().song().measure_width(); }
    int measure_count() const { return page->document().song().measure_count(); }

    // Reads the first column of each measure in row 1 as the grid shows it, so a cleared number
    // comes back as an empty string instead of being left out.
    QStringList numbers() const {
        QStringList all;
        for (int column = 0; column < columns(); column += width())
            all << text(1, column);
        return all;
    }

    SolfaTable* table = nullptr;
};

enum class Command { detect, forward, backward, first };

// One command run from one cursor position. The expected cell is checked for all four commands,
// `detected` only for `detect`; the other cases leave it at {}, which nothing compares.
struct NavigationCase {
    const char* name;
    int row; // -1: no current cell
    int column;
    Command command;
    int expected_row;
    int expected_column;
    // Index of the measure and its first column, both from zero: column 7 in 3/4 gives {1, 5}.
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
        table->set_current_cell(c.row, c.column);
    std::pair<int, int> detected{-1, -1};
    switch (c.command) {
    case Command::detect:
        // Looking up the measure must not move the cursor, so the detect cases expect the very
        // cell they started from.
        detected = page->measures().measure_at_cursor();
        EXPECT_EQ(detected, c.detected);
        break;
    case Command::forward:
        page->measures().go_forward();
        break;
    case Command::backward:
        page->measures().go_backward();
        break;
    case Command::first:
        page->measures().go_to_first();
        break;
    }
    EXPECT_EQ(table->current_row(), c.expected_row);
    EXPECT_EQ(table->current_column(), c.expected_column);
}

// Column 7 lies in measure 7 / 5 = 1, so forward lands on column 10 and backward on 0. With no
// neighbour on that side the column stays and only the row changes to the soprano's: (4, 12)
// becomes (2, 12). Without a cursor the first measure counts as the current one, hence forward
// reaches column 5.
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
    table->set_current_cell(6, 1);
    // The answer has to be queued before add(), which asks for the count while it runs.
    ui().answer_int(3);
    page->measures().add();

    ASSERT_EQ(ui().of_kind("int").size(), 1u);
    const auto asked = ui().of_kind("int").front();
    EXPECT_EQ(asked.title, "Ajout mesure");
    EXPECT_EQ(asked.text, "Nombre de mesure");
    EXPECT_EQ(asked.extra, "1 1 100 1"); // initial, smallest, largest, step
    // One measure and three new ones, at three columns each.
    EXPECT_EQ(columns(), 12);
    EXPECT_EQ(numbers(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(measure_count(), 4);
    // Column 10 is position 1 of the fourth measure, so this shows that added measures bring their
    // voice separators along.
    EXPECT_EQ(text(2, 10), ":");
    // The new columns go in behind the cursor's measure, and the cursor keeps its cell.
    EXPECT_EQ(table->current_row(), 6);
    EXPECT_EQ(table->current_column(), 1);
}

TEST_F(MeasureCommands, CancellingTheCountAddsNothing) {
    song("4/4", 2);
    ui().answer_cancel();
    page->measures().add();
    // Still two measures of seven columns.
    EXPECT_EQ(columns(), 14);
    EXPECT_EQ(measure_count(), 2);
}

TEST_F(MeasureCommands, AddingWritesClearedNumbersAgain) {
    song("3/4", 3);
    table->select_range(1, 0, 1, columns() - 1);
    QTest::keyClick(table, Qt::Key_Delete);
    // The Delete key empties the number cells although they cannot be edited. If it did not, the
    // last check would no longer show that old numbers are written again.
    ASSERT_EQ(numbers(), QStringList({"", "", ""}));
    ui().answer_int(1);
    page->measures().add();
    // Adding one measure numbers the whole song, not just the new part.
    EXPECT_EQ(numbers(), QStringList({"1", "2", "3", "4"}));
}

struct DeleteCase {
    const char* name;
    int row; // -1: no current cell
    int column;
    int deleted;     // index of the measure that goes
    // The first column of the measure that moves into the gap, or of the new last measure when the
    // last one goes: deleting index 3 of four leaves the cursor on 2 * 3 = 6.
    int cursor_then; // column of the cursor afterwards, on the soprano row
};

class DeleteMeasure : public MeasureCommands, public ::testing::WithParamInterface<DeleteCase> {};

// 2/4, four measures of three columns.
TEST_P(DeleteMeasure, RemovesTheCursorsMeasureAndKeepsEveryOtherText) {
    const DeleteCase c = GetParam();
    song("2/4", 4);
    fill_with_places();
    // Copied before the deletion, since the moved texts can only be checked against the old
    // columns.
    QVector<QStringList> before(12);
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 12; ++column)
            before[row] << text(row, column);
    if (c.row < 0)
        table->setCurrentIndex(QModelIndex());
    else
        table->set_current_cell(c.row, c.column);

    page->measures().delete_at_cursor();

    ASSERT_EQ(columns(), 9);
    EXPECT_EQ(measure_count(), 3);
    EXPECT_EQ(numbers(), QStringList({"1", "2", "3"}));
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 9; ++column) {
            // Number cells are rewritten by the deletion and would not match the copy; numbers()
            // has covered them above.
            if (row == 1 && column % 3 == 0)
                continue;
            // Columns left of the deleted measure stay, the others come from three further right.
            // With measure 1 deleted, column 2 is still the old 2 and column 3 is the old 6.
            const int old = column < c.deleted * 3 ? column : column + 3;
            EXPECT_EQ(text(row, column), before[row][old]) << "row " << row << " column " << column;
        }
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].kind, "information");
    EXPECT_EQ(ui().shown[0].title, "Info.");
    EXPECT_EQ(ui().shown[0].text, "Mesure supprimée");
    // The cursor ends on the soprano row whichever row it started from, lyrics and marks included.
    EXPECT_EQ(table->current_row(), 2);
    EXPECT_EQ(table->current_column(), c.cursor_then);
    EXPECT_EQ(table->border_delegate().measure_width(), 3);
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
    set_text(2, 0, "d");
    table->set_current_cell(2, 0);
    page->measures().delete_at_cursor();
    EXPECT_EQ(columns(), 7);
    EXPECT_EQ(text(2, 0), "d");
    EXPECT_EQ(text(1, 0), "1");
    EXPECT_EQ(measure_count(), 1);
    // A refusal has the same kind and title as a successful deletion, so the message text is what
    // tells them apart.
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].kind, "information");
    EXPECT_EQ(ui().shown[0].title, "Info.");
    EXPECT_EQ(ui().shown[0].text, "Vous êtes déjà sur la première mesure");
}

TEST_F(MeasureCommands, ClearedNumbersDoNotChangeADeletion) {
    song("2/4", 4);
    table->select_range(1, 0, 1, 11);
    QTest::keyClick(table, Qt::Key_Delete);
    // Column 3 belongs to the second measure by its position alone; the number cells are empty
    // here, so a lookup by their text would find nothing.
    table->set_current_cell(2, 3);
    page->measures().delete_at_cursor();
    EXPECT_EQ(numbers(), QStringList({"1", "2", "3"}));
}

// What a rebuild from scratch would leave: a fresh song of measures - 1
// measures, the snapshot written back without the deleted measure's columns,
// the numbers written again.
Song rebuilt_without(const Song& old, int deleted) {
    const int width = old.measure_width();
    Song fresh = Song::blank(old.time_signature, old.measure_count() - 1);
    for (int column = 0; column < fresh.column_count(); ++column) {
        // With measure 2 of a 4/4 song deleted, column 13 is copied from 13 and column 14 from 21.
        const int source = column < deleted * width ? column : column + width;
        for (int row = 0; row < Song::row_count; ++row)
            fresh.set_text(row, column, old.text(row, source));
    }
    // Has to follow the copying, which brings the old numbers along: without it the song would
    // count 1, 2, 4, 5, 6.
    fresh.number_measures();
    return fresh;
}

TEST_F(MeasureCommands, DeletionLeavesTheGridARebuildWould) {
    song("4/4", 6);
    fill_with_places();
    // Column 30 is in measure 4. Deleting measure 2 takes out columns 14 to 20, so the mark must
    // turn up at column 23.
    set_text(0, 30, ":"); // a mark that reads like a separator
    set_text(8, 2, "|");
    table->set_current_cell(5, 16);
    SongDocument rebuilt;
    // Built before the deletion, because the page's song is the source and must still have all six
    // measures.
    rebuilt.reset(rebuilt_without(page->document().song(), 2), QString());
    const SolfaTable expected(rebuilt);

    page->measures().delete_at_cursor();

    const QAbstractItemModel& got = *table->model();
    const QAbstractItemModel& want = *expected.model();
    ASSERT_EQ(got.columnCount(), want.columnCount());
    EXPECT_EQ(page->document().song().rows, rebuilt.song().rows);
    for (int column = 0; column < got.columnCount(); ++column) {
        EXPECT_EQ(table->columnWidth(column), expected.columnWidth(column)) << column;
        for (int row = 0; row < got.rowCount(); ++row) {
            const QModelIndex a = got.index(row, column), b = want.index(row, column);
            // Comparing the item data and the flags of each cell also catches fonts, colours or
            // editability left behind by the shifted columns, which equal texts would hide.
            EXPECT_EQ(got.itemData(a), want.itemData(b)) << row << "," << column;
            EXPECT_EQ(got.flags(a), want.flags(b)) << row << "," << column;
        }
    }
    EXPECT_EQ(text(0, 23), ":");
    EXPECT_EQ(text(8, 2), "|");
    // size() counts selected ranges, not cells: the deletion may leave one range at most.
    EXPECT_TRUE(table->selectionModel()->selection().size() <= 1);
}

TEST_F(MeasureCommands, ToolbarEntriesRunTheCommands) {
    song("2/4", 3);
    // Finds the entry by its visible label. FAIL() leaves only the lambda, so after a missing
    // entry the rest of the test still runs and reports its own failures.
    const auto trigger = [this](const QString& label) {
        for (QAction* action : page->main_toolbar()->actions())
            if (action->text() == label)
                return action->trigger();
        FAIL() << "no toolbar entry " << label.toStdString();
    };
    table->set_current_cell(0, 0);
    trigger("MESURE MANARAKA");
    EXPECT_EQ(table->current_column(), 3);
    trigger("MESURE MANARAKA");
    // Two steps forward and one back: column 0, 3, 6, then 3 again.
    trigger("MESURE EO ALOHA");
    EXPECT_EQ(table->current_column(), 3);
    trigger("Miverina Mesure voalohany");
    EXPECT_EQ(table->current_column(), 0);
    ui().answer_int(2);
    trigger("HANAMPY MESURE");
    // Three measures and two added ones make 5 * 3 = 15 columns; the deletion below brings them to
    // 12.
    EXPECT_EQ(columns(), 15);
    trigger("HAMAFA MESURE");
    EXPECT_EQ(columns(), 12);
    // The single message comes from the deletion; adding shows none.
    EXPECT_EQ(ui().of_kind("information").size(), 1u);
}

} // namespace
