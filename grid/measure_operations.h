#pragma once

#include <utility>

class BorderDelegate;
class SolfaTable;

// The measure commands of the toolbar, on a grid whose measures are
// `width` columns wide. The cursor is the grid's current cell; without one
// its column counts as 0.

// The measure holding the cursor: (its index from 0, its first column).
std::pair<int, int> measure_at_cursor(const SolfaTable& table, int width);

// Which way the measure commands step.
enum class MeasureDirection { left, right };

// Puts the cursor on the soprano row at the first column of the next (right)
// or previous (left) measure; where there is none, on the soprano row of the
// column it was in.
void move_to_neighbour_measure(SolfaTable& table, int width, MeasureDirection type_mouvement);

// Puts the cursor on the soprano row of the first column.
void move_to_first_measure(SolfaTable& table);

// Appends `count` measures, one after another; the cursor does not move.
void append_measures(SolfaTable& table, int count);

enum class DeleteOutcome { only_one_measure, deleted };

// Deletes the measure holding the cursor, unless it is the only one. Every
// other cell keeps its text, the numbers read 1, 2, ... again, the painter
// gets the measure width back, and the cursor goes to the soprano row of the
// measure that took the deleted one's place (the new last one when the
// deleted one was last).
DeleteOutcome delete_measure_at_cursor(SolfaTable& table, BorderDelegate* delegate, int width);
