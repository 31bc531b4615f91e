// Rectangles of cells out to and in from the clipboard as tab-separated text.
#include <optional>
#include <vector>

#include "grid_fixture.h"

namespace {

// Checks the table's copy and paste through their effects: a test fills cells, runs copy_selection
// or paste_at_cursor, then compares clipboard->content or the grid's texts. Copying takes its
// rectangle from the selection, while pasting starts at the current cell and goes right by tabs
// and down by lines. The parameterised paste cases share one body and differ only in anchor,
// clipboard text and expected changes.
class Clipboard : public GridFixture {};

TEST_F(Clipboard, CopiesTheRowsOfARectangleEachEndedByALineFeed) {
    set_text(2, 0, "d");
    set_text(2, 2, "r.m");
    set_text(3, 0, "s,");
    table->select_range(2, 0, 3, 2);
    table->copy_selection();
    // Column 1 was never set here, so its ":" comes from the grid itself. The empty cell (3, 2)
    // still counts as a field, which leaves a tab just before the last line feed.
    EXPECT_EQ(clipboard->content, "d\t:\tr.m\ns,\t:\t\n");
}

TEST_F(Clipboard, CopiesOnlyTheRectangleSelectedFirst) {
    set_text(0, 9, "Coda");
    set_text(6, 0, "Ry");
    table->select_range(0, 9, 0, 9);
    table->select_range(6, 0, 7, 0);
    table->copy_selection();
    EXPECT_EQ(clipboard->content, "Coda\n");

    // Ranges add up in the selection, so the earlier ones must go before the opposite order can be
    // tried.
    table->clearSelection();
    table->select_range(6, 0, 7, 0);
    table->select_range(0, 9, 0, 9);
    table->copy_selection();
    // The second line feed is row 7, whose cell is empty.
    EXPECT_EQ(clipboard->content, "Ry\n\n");
}

TEST_F(Clipboard, CopyWithoutSelectionLeavesTheClipboardAlone) {
    clipboard->content = "kept";
    table->clearSelection();
    table->copy_selection();
    EXPECT_EQ(clipboard->content, "kept");
    // The count also catches a write that would put the same text back.
    EXPECT_EQ(clipboard->writes, 0);
}

TEST_F(Clipboard, CopiedVoiceMeasurePastesOverAnotherKeepingItsSeparators) {
    const QStringList soprano = {"d", ":", "r", "|", "m.f", ":", "s"};
    // Only the beat columns 0, 2, 4 and 6 are written; the odd ones already hold the separators
    // listed in soprano.
    for (int column = 0; column < 7; column += 2)
        set_text(2, column, soprano[column]);
    set_text(5, 4, "d,");
    table->select_range(2, 0, 5, 6);
    table->copy_selection();
    // NoUpdate moves the current cell but leaves the copied rectangle selected, so the paste must
    // follow the cursor, not the selection.
    table->set_current_cell(2, 7, QItemSelectionModel::NoUpdate);
    table->paste_at_cursor();
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(text(2, 7 + column), soprano[column]);
        EXPECT_EQ(text(5, 7 + column), text(5, column));
    }
}

struct Cell {
    int row;
    int column;
    QString text;
};

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
struct PasteCase {
    const char* name;
    int row; // anchor
    int column;
    QString clipboard;
    // Positions are absolute in the grid, not relative to the anchor.
    std::vector<Cell> changed; // every other cell keeps its text
};

class Paste : public Clipboard, public ::testing::WithParamInterface<PasteCase> {};

// Lays the expected changes over a snapshot of the filled grid and compares every cell, so a stray
// write anywhere fails. With "d\tx\tta,\ty\tfi'" at (2, 0), the fields meet columns 0 to 4: x and
// y fall on separators and are dropped, the others land on 0, 2 and 4.
TEST_P(Paste, WritesOnlyWhatTheRowsAcceptFromTheCurrentCell) {
    const PasteCase c = GetParam();
    fill();
    QVector<QStringList> expected = texts();
    for (const Cell& cell : c.changed)
        expected[cell.row][cell.column] = cell.text;
    clipboard->content = c.clipboard;
    table->set_current_cell(c.row, c.column);
    // Taken after the cursor is placed, since that move may itself change the selection.
    const QItemSelection selection = table->selectionModel()->selection();

    table->paste_at_cursor();

    EXPECT_EQ(texts(), expected);
    EXPECT_EQ(table->current_row(), c.row);
    EXPECT_EQ(table->current_column(), c.column);
    // Compares the number of selected ranges, not the cells they cover.
    EXPECT_EQ(table->selectionModel()->selection().size(), selection.size());
    // A paste running over the edge adds neither rows nor measures.
    EXPECT_EQ(rows(), 12);
    EXPECT_EQ(columns(), 14);
}

// The filled grid: voice beat cells "m", marks, numbers and lyrics "row.column"
// (measure numbers "1" and "2" at columns 0 and 7), voice separators
// ":" | ":" at positions 1, 3, 5.
INSTANTIATE_TEST_SUITE_P(
    Grid, Paste,
    ::testing::Values(
        PasteCase{"VoiceFieldsSkipSeparators",
                  2,
                  0,
                  "d\tx\tta,\ty\tfi'\n",
                  {{2, 0, "d"}, {2, 2, "ta,"}, {2, 4, "fi'"}}},
        PasteCase{"VoiceAcceptsTheThirteenCharacters",
                  3,
                  2,
                  "dr,m.f-s'l\t\tai",
                  {{3, 2, "dr,m.f-s'l"}, {3, 4, "ai"}}},
        PasteCase{"VoiceRefusesOthersAndKeepsTheCell", 2, 0, "D\t\td r\t\ts:\t\tx\n", {}},
        PasteCase{"VoiceRefusesUpperCaseInsideASyllable", 4, 0, "fI", {}},
        PasteCase{"VoiceEmptyFieldClears", 2, 0, "\ts\n", {{2, 0, ""}}},
        PasteCase{"FieldsAreTrimmed", 2, 0, " d \t\t r,\r\n", {{2, 0, "d"}, {2, 2, "r,"}}},
        PasteCase{"LyricsTakeAnyTextAndWriteSeparatorColumns",
                  6,
                  0,
                  "Ry Tompo\tÔ\tX y\n",
                  {{6, 0, "Ry Tompo"}, {6, 1, "Ô"}, {6, 2, "X y"}}},
        PasteCase{
            "MarksAndNumbersAreWrittenEditableOrNot", 0, 0, "D:\n9\n", {{0, 0, "D:"}, {1, 0, "9"}}},
        PasteCase{"LinesGoDownTheRows",
                  1,
                  2,
                  "a\nd\nr\nm\nf\nla\n",
                  {{1, 2, "a"}, {2, 2, "d"}, {3, 2, "r"}, {4, 2, "m"}, {5, 2, "f"}, {6, 2, "la"}}},
        PasteCase{"CrLfLeavesNoCarriageReturn", 2, 0, "d\r\nr\r\n", {{2, 0, "d"}, {3, 0, "r"}}},
        PasteCase{"NoFinalLineFeedPastesTheSame", 2, 0, "d\r\nr", {{2, 0, "d"}, {3, 0, "r"}}},
        PasteCase{"BlankMiddleLineClearsTheAnchorColumn",
                  2,
                  2,
                  "s\n\nl\n",
                  {{2, 2, "s"}, {3, 2, ""}, {4, 2, "l"}}},
        PasteCase{"BlankLineOnASeparatorLeavesIt", 2, 1, "   \n\t\n", {{3, 2, ""}}},
        PasteCase{"BlankLastLineIsSkipped", 2, 0, "s\n  \t ", {{2, 0, "s"}}},
        PasteCase{"WhatFallsOutsideIsDropped",
                  10,
                  12,
                  "a\tb\tc\nd\te\tf\ng\th\n",
                  {{10, 12, "a"}, {10, 13, "b"}, {11, 12, "d"}, {11, 13, "e"}}},
        PasteCase{"EmptyClipboardPastesNothing", 2, 0, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A cell is protected by the text it holds, whatever its row: here a mark and a lyric. The first
// line of the clipboard meets the anchor both times and is refused.
TEST_F(Clipboard, PasteLeavesAnyCellReadingLikeASeparator) {
    set_text(0, 4, "|");
    set_text(6, 2, ":");
    clipboard->content = "D=C\n\n\n\n\n\nRy\n";
    table->set_current_cell(0, 4);
    table->paste_at_cursor();
    EXPECT_EQ(text(0, 4), "|");
    table->set_current_cell(6, 2);
    table->paste_at_cursor();
    EXPECT_EQ(text(6, 2), ":");
}

TEST_F(Clipboard, PasteWithoutCurrentCellDoesNothing) {
    fill();
    const QVector<QStringList> before = texts();
    clipboard->content = "a\tb\tc\nd\te\tf\n";
    table->setCurrentIndex(QModelIndex());
    // An invalid index reads as row -1; without that the test would prove nothing.
    ASSERT_EQ(table->current_row(), -1);
    table->paste_at_cursor();
    EXPECT_EQ(texts(), before);
}

TEST_F(Clipboard, PasteAfterMeasuresWereAddedAndRemovedLandsOnTheRightCells) {
    document.append_measures(3);
    document.delete_measure(7);
    clipboard->content = "d\t\tr\nm\t\tf\n";
    // Measures are 7 columns wide, so column 14 opens the third one. The empty middle field falls
    // on column 15, whose ":" must stay.
    table->set_current_cell(4, 14);
    table->paste_at_cursor();
    EXPECT_EQ(text(4, 14), "d");
    EXPECT_EQ(text(4, 16), "r");
    EXPECT_EQ(text(5, 14), "m");
    EXPECT_EQ(text(5, 16), "f");
    EXPECT_EQ(text(4, 15), ":");
}

} // namespace
