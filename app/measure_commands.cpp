/*
 * Moves the grid's cursor by whole measures and adds or deletes measures in the document. A column
 * divided by the measure width gives the measure's index, and the index times the width gives its
 * first column. Stepping forward or back computes a target column and leaves the move to
 * place_cursor. Adding and deleting change the document and talk to the user through the
 * interaction object.
 */
#include "app/measure_commands.h"

#include <algorithm>
#include <optional>

#include "app/user_interaction.h"
#include "grid/solfa_table.h"
#include "song/song_document.h"

MeasureCommands::MeasureCommands(SongDocument& document, SolfaTable& table,
                                 UserInteraction& interaction)
    : document_(document), table_(table), interaction_(interaction) {}

int MeasureCommands::cursor_column() const {
    return std::max(table_.current_column(), 0);
}

// With a width of 4 and the cursor in column 9, the result is (2, 8). A width of 0 or less gives
// (0, 0) and avoids dividing by zero.
std::pair<int, int> MeasureCommands::measure_at_cursor() const {
    const int width = document_.song().measure_width();
    if (width <= 0)
        return {0, 0};
    const int index = cursor_column() / width;
    return {index, index * width};
}

void MeasureCommands::place_cursor(int column) {
    const int width = document_.song().measure_width();
    if (column < 0 || column >= document_.song().column_count())
        return;
    table_.set_current_cell(song_rows::soprano, column);
    // Scrolling to the last column brings the measure's end into view: for column 8 and width 4
    // that is column 11. If the song ends sooner, this scroll is left out.
    if (column + width - 1 < document_.song().column_count())
        table_.scroll_to_cell(song_rows::soprano, column + width - 1);
}

void MeasureCommands::go_to_first() {
    if (document_.song().column_count() == 0)
        return;
    table_.set_current_cell(song_rows::soprano, 0);
    table_.scroll_to_cell(song_rows::soprano, 0);
}

void MeasureCommands::go_forward() {
    const int width = document_.song().measure_width();
    if (width <= 0)
        return;
    const int column = cursor_column();
    // From column 9 with width 4 the target is 12. In a song of 12 columns that is past the end,
    // so the cursor stays in column 9 but still moves to the soprano row.
    const int next = (column / width + 1) * width;
    place_cursor(next < document_.song().column_count() ? next : column);
}

void MeasureCommands::go_backward() {
    const int width = document_.song().measure_width();
    if (width <= 0)
        return;
    const int column = cursor_column();
    const int index = column / width;
    // Column 9 with width 4 lies in measure 2 and goes to column 4; column 2 lies in measure 0 and
    // stays.
    place_cursor(index >= 1 ? (index - 1) * width : column);
}

void MeasureCommands::add() {
    // Without an answer the document is left alone.
    if (const std::optional<int> count =
            interaction_.get_int(tr("Ajout mesure"), tr("Nombre de mesure"), 1, 1, 100, 1))
        document_.append_measures(*count);
}

void MeasureCommands::delete_at_cursor() {
    const int width = document_.song().measure_width();
    // At width 4, a song of 4 columns or fewer is refused, so a deletion cannot empty it.
    if (width <= 0 || document_.song().column_count() <= width) {
        interaction_.information(tr("Info."), tr("Vous êtes déjà sur la première mesure"));
        return;
    }
    // An edit still open belongs to the song before the deletion.
    table_.commit_open_editor();
    // delete_measure receives the measure's first column, not its index. The position is read
    // after the editor has been committed.
    document_.delete_measure(measure_at_cursor().second);
    interaction_.information(tr("Info."), tr("Mesure supprimée"));
}
