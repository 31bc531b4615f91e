#pragma once

#include <utility>

#include <QCoreApplication>

class SolfaTable;
class SongDocument;
class UserInteraction;

// The toolbar's measure commands: the cursor to the first, next or previous
// measure, and measures added or deleted as one step of the document each.
// The cursor is the grid's current cell; without one its column counts as 0.
class MeasureCommands {
    Q_DECLARE_TR_FUNCTIONS(MeasureCommands)

public:
    MeasureCommands(SongDocument& document, SolfaTable& table, UserInteraction& interaction);

    // The measure holding the cursor: (its index from 0, its first column).
    std::pair<int, int> measure_at_cursor() const;

    // The cursor goes to the soprano row at the first column of the first,
    // next or previous measure; where there is none, it stays in its column.
    void go_to_first();
    void go_forward();
    void go_backward();

    // Asks how many, then appends them; the cursor does not move.
    void add();
    // Deletes the measure holding the cursor, unless it is the only one.
    void delete_at_cursor();

private:
    int cursor_column() const;
    // The cursor on the soprano row, the view showing the measure up to its
    // last beat cell.
    void place_cursor(int column);

    SongDocument& document_;
    SolfaTable& table_;
    UserInteraction& interaction_;
};
