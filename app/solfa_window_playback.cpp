// The page's Play and Stop commands.
#include "app/solfa_window.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "app/measure_commands.h"
#include "grid/solfa_table.h"
#include "playback/lecture_solfa.h"
#include "playback/score_reader.h"
#include "playback/synthesizer.h"
#include "song/song_document.h"

namespace {
// Play is enabled again however the preparation ends.
struct PlayActionGuard {
    QAction* action;
    ~PlayActionGuard() { action->setEnabled(true); }
};
} // namespace

void SolfaWindow::point_at_refused_cell(const CellPosition& cell) {
    interaction->warning("Erreur", "Veuillez vérifier la cellule sélectionnée");
    table_->set_current_cell(cell.row, cell.column);
    table_->scroll_to_cell(cell.row, cell.column);
    table_->setFocus();
}

void SolfaWindow::play_solfa() {
    // The measure under the cursor; finding it moves nothing.
    const int start_column = measures_->measure_at_cursor().second;
    const Song& song = document_->song();
    const PerformancePlan plan = plan_performance(song, start_column);
    if (plan.refused) {
        point_at_refused_cell(*plan.refused);
        return;
    }

    play_action->setEnabled(false);
    PlayActionGuard enable_again{play_action};

    play_start_column_ = start_column;
    const std::optional<MeasureRange> loop = selected_measures();
    table_->clearFocus();
    table_->clearSelection();

    if (plan.bad_tempo) {
        interaction->warning("Erreur", "Veuillez indiquer un tempo valide.");
        return;
    }

    if (Lecture) {
        // The new performance takes over: nothing more from the old one, and
        // nothing of it left sounding.
        Lecture->cancel_and_release();
        Lecture.reset();
    }
    const bool alive = fs && !fs->is_deleted();
    const int sfid = alive ? load_bank(Timbre_List->currentData().toString()) : -1;
    Lecture = std::make_unique<LectureSolfa>(fs.get(), sfid, volumes_satb, plan);
    Lecture->practice = practice_options;
    Lecture->loop_measures = loop;
    Lecture->move_cursor = [this](int measure) { show_measure_playing(measure); };
    Lecture->setMainScore();
    Lecture->start_playback_async();
}

void SolfaWindow::show_measure_playing(int measure) {
    const int width = document_->song().measure_width();
    const qint64 column = qint64(measure) * width;
    const int columns = document_->song().column_count();
    table_->setFocus();
    if (column >= columns)
        return;
    table_->set_current_cell(song_rows::soprano, static_cast<int>(column));
    const qint64 last = column + width - 1;
    if (last < columns)
        table_->scroll_to_cell(song_rows::soprano, static_cast<int>(last));
}

std::optional<MeasureRange> SolfaWindow::selected_measures() const {
    const int width = document_->song().measure_width();
    if (width <= 0)
        return std::nullopt;
    int first = -1, last = -1;
    for (const QItemSelectionRange& range : table_->selectionModel()->selection()) {
        const int a = range.left() / width, b = range.right() / width;
        first = first < 0 ? a : std::min(first, a);
        last = std::max(last, b);
    }
    if (first < 0 || last <= first)
        return std::nullopt;
    return MeasureRange{first, last};
}

void SolfaWindow::stop_solfa() {
    if (Lecture)
        Lecture->stop_playback();
}
