// The thick lines that close every measure, found in a rendering of the grid.
#include <set>

#include <QImage>
#include <QTest>

#include "app/measure_commands.h"
#include "app/project_files.h"
#include "app/solfa_window.h"
#include "grid/border_delegate.h"
#include "grid/solfa_table.h"
#include "support/page_fixture.h"

namespace {

bool black(const QImage& image, int x, int y) {
    return (image.pixel(x, y) & 0xffffff) == 0;
}

// Whether the pixel columns x and x + 1 are black over every row's cells
// (the one-pixel grid line between two rows excepted).
bool line_through_all_rows(const QImage& image, const SolfaTable& table, int x) {
    for (int row = 0; row < table.model()->rowCount(); ++row) {
        const int top = table.rowViewportPosition(row);
        for (int y = top; y < top + table.rowHeight(row) - 1; ++y)
            if (!black(image, x, y) || !black(image, x + 1, y))
                return false;
    }
    return true;
}

class BarLines : public PageFixture {
protected:
    QImage render() {
        window->resize(1400, 900);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return page->table().viewport()->grab().toImage();
    }

    // The columns, among those fully in view, whose cells end in a 2-pixel
    // black line in every row; checks the grid's opening line on the way.
    std::set<int> closed_columns() {
        const SolfaTable& table = page->table();
        const QImage image = render();
        EXPECT_GE(image.height(), table.rowViewportPosition(11) + table.rowHeight(11));
        EXPECT_TRUE(line_through_all_rows(image, table, 0)) << "no line before column 0";
        std::set<int> closed;
        for (int column = 0; column < table.model()->columnCount(); ++column) {
            // The grid line of a column is its last pixel; the bar stands
            // just left of it, on the cell's own last two pixels.
            const int grid_line =
                table.columnViewportPosition(column) + table.columnWidth(column) - 1;
            if (grid_line >= image.width())
                break;
            if (!line_through_all_rows(image, table, grid_line - 2))
                continue;
            closed.insert(column);
            // Two pixels wide, not more: the marks row is empty.
            const int y = table.rowViewportPosition(0) + 2;
            EXPECT_FALSE(black(image, grid_line - 3, y)) << column;
            EXPECT_FALSE(black(image, grid_line, y)) << column;
        }
        return closed;
    }
};

TEST_F(BarLines, CloseEveryFourFourMeasure) {
    build({"", "4/4", "80", "C"});
    add_measures(2);
    page->document().set_cells({{2, 0, {}, "d"}, {6, 13, {}, "ny"}});
    EXPECT_EQ(closed_columns(), (std::set<int>{6, 13, 20}));
}

TEST_F(BarLines, FollowTheNewSongsTimeSignature) {
    build({"", "4/4", "80", "C"});
    add_measures(1);
    ui().answer_yes();
    ui().answer_setup({"Hira", "3/4", "90", "D"});
    page->files().create_new_song();
    ASSERT_EQ(page->table().border_delegate().measure_width(), 5);
    add_measures(3);
    const std::set<int> closed = closed_columns();
    // Four 3/4 measures (276 pixels each) do not all fit in the view.
    EXPECT_EQ(std::set<int>(closed.begin(), closed.lower_bound(15)), (std::set<int>{4, 9, 14}));
}

TEST_F(BarLines, FollowADeletion) {
    build({"", "2/4", "80", "C"});
    add_measures(5);
    page->table().set_current_cell(2, 4);
    page->measures().delete_at_cursor();
    EXPECT_EQ(closed_columns(), (std::set<int>{2, 5, 8, 11, 14}));
}

} // namespace
