// The page's Play, Stop and rehearsal commands, and the grid's part in them.
#include "app/solfa_window.h"

#include <QAction>

#include "app/measure_commands.h"
#include "app/play_control.h"
#include "app/practice_toolbar.h"
#include "app/rehearsal_command.h"
#include "grid/solfa_table.h"
#include "playback/performance_plan.h"
#include "playback/score_reader.h"
#include "song/song_document.h"

namespace {
// Play is enabled again however the preparation ends.
struct PlayActionGuard {
    QAction* action;
    // A destructor runs on every way out of the scope, an exception included, so no exit can leave
    // the action disabled.
    ~PlayActionGuard() { action->setEnabled(true); }
};
} // namespace

void SolfaWindow::point_at_refused_cell(const CellPosition& cell) {
    interaction_->warning(tr("Erreur"),
                          song_problem_message(SongProblem{cell}, RefusedCellShown::selected));
    table_->set_current_cell(cell.row, cell.column);
    table_->scroll_to_cell(cell.row, cell.column);
    table_->setFocus();
}

void SolfaWindow::play() {
    play_action_->setEnabled(false);
    PlayActionGuard enable_again{play_action_};
    // The measure under the cursor; finding it moves nothing.
    const int start_column = measures_->measure_at_cursor().second;
    // The selection goes along only when it covers two measures or more; otherwise the player is
    // handed an empty optional.
    player_->play(document_->song(), start_column, selected_measures(),
                  practice_toolbar_->options());
}

int SolfaWindow::play_start_column() const {
    return player_->start_column();
}

void SolfaWindow::stop() {
    player_->stop();
}

void SolfaWindow::export_rehearsal_tracks() {
    rehearsal_->run(document_->song(), practice_toolbar_->options());
    // One set of tracks at a time; the rest of the page stays free.
    if (rehearsal_->running())
        practice_toolbar_->rehearsal_action()->setEnabled(false);
}

void SolfaWindow::show_measure_playing(int measure) {
    const int width = document_->song().measure_width();
    // Widened to 64 bits before the product, so that a large measure number cannot overflow; the
    // casts back to int come after the check against the column count.
    const qint64 column = qint64(measure) * width;
    const int columns = document_->song().column_count();
    table_->setFocus();
    // With a width of 8 and 32 columns, measure 3 starts at column 24, while measure 4 would start
    // at 32 and leaves the cursor where it is.
    if (column >= columns)
        return;
    table_->set_current_cell(song_rows::soprano, static_cast<int>(column));
    // Scrolls to the measure's last cell, if the grid reaches that far.
    const qint64 last = column + width - 1;
    if (last < columns)
        table_->scroll_to_cell(song_rows::soprano, static_cast<int>(last));
}

std::optional<MeasureRange> SolfaWindow::selected_measures() const {
    const int width = document_->song().measure_width();
    // The width divides the columns below, so zero must stop here.
    if (width <= 0)
        return std::nullopt;
    int first = -1, last = -1;
    for (const QItemSelectionRange& range : table_->selectionModel()->selection()) {
        // Whole division turns columns into measures: with a width of 8, columns 6 to 17 give
        // measures 0 to 2. Separate ranges are merged into one span, gaps included.
        const int a = range.left() / width, b = range.right() / width;
        first = first < 0 ? a : std::min(first, a);
        last = std::max(last, b);
    }
    // No selection leaves first at -1; a selection inside one measure gives last equal to first.
    if (first < 0 || last <= first)
        return std::nullopt;
    return MeasureRange{first, last};
}
