// The page's Play, Stop and rehearsal commands, and the grid's part in them.
#include "app/solfa_window.h"

#include <QAction>

#include "app/play_control.h"
#include "app/practice_toolbar.h"
#include "app/rehearsal_command.h"
#include "grid/solfa_table.h"
#include "playback/score_reader.h"
#include "song/song.h"

namespace {
// Play is enabled again however the preparation ends.
struct PlayActionGuard {
    QAction* action;
    ~PlayActionGuard() { action->setEnabled(true); }
};
} // namespace

void SolfaWindow::point_at_refused_cell(const CellPosition& cell) {
    interaction->warning("Erreur", "Veuillez vérifier la cellule sélectionnée");
    table->setCurrentCell(cell.row, cell.column);
    if (QTableWidgetItem* item = table->item(cell.row, cell.column))
        table->scrollToItem(item);
    table->setFocus();
}

void SolfaWindow::play() {
    play_action_->setEnabled(false);
    PlayActionGuard enable_again{play_action_};
    // The measure under the cursor; finding it moves nothing.
    const int start_column = calculate_mesure_from_col_selected(true).second;
    player_->play(song_on_page(), start_column, selected_measures(), practice_toolbar_->options());
}

int SolfaWindow::play_start_column() const {
    return player_->start_column();
}

void SolfaWindow::stop() {
    player_->stop();
}

void SolfaWindow::export_rehearsal_tracks() {
    rehearsal_->run(song_on_page(), practice_toolbar_->options());
}

void SolfaWindow::show_measure_playing(int measure) {
    const int width = get_step_progression();
    const qint64 column = qint64(measure) * width;
    table->setFocus();
    if (column >= table->columnCount() || table->rowCount() <= song_rows::soprano)
        return;
    table->setCurrentCell(song_rows::soprano, static_cast<int>(column));
    const qint64 last = column + width - 1;
    if (last < table->columnCount())
        if (QTableWidgetItem* item = table->item(song_rows::soprano, static_cast<int>(last)))
            table->scrollToItem(item);
}

std::optional<MeasureRange> SolfaWindow::selected_measures() const {
    const int width = get_step_progression();
    int first = -1, last = -1;
    for (const QTableWidgetSelectionRange& range : table->selectedRanges()) {
        const int a = range.leftColumn() / width, b = range.rightColumn() / width;
        first = first < 0 ? a : std::min(first, a);
        last = std::max(last, b);
    }
    if (first < 0 || last <= first)
        return std::nullopt;
    return MeasureRange{first, last};
}
