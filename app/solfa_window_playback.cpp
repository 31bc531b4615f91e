// The page's Play and Stop commands.
#include "app/solfa_window.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "grid/solfa_table.h"
#include "playback/lecture_solfa.h"
#include "playback/score_reader.h"
#include "playback/synthesizer.h"

namespace {
// Play is enabled again however the preparation ends.
struct PlayActionGuard {
    QAction* action;
    ~PlayActionGuard() { action->setEnabled(true); }
};
} // namespace

Song SolfaWindow::playback_grid() const {
    // The rows playback reads: the marks row and the four voices.
    Song grid;
    for (int row = 0; row < table->rowCount(); ++row)
        if (row == SolfaTable::marks_row || SolfaTable::is_voice_row(row))
            grid.rows[row] = table->row_texts(row);
    return grid;
}

void SolfaWindow::point_at_refused_cell(const CellPosition& cell) {
    interaction->warning("Erreur", "Veuillez vérifier la cellule sélectionnée");
    table->setCurrentCell(cell.row, cell.column);
    if (QTableWidgetItem* item = table->item(cell.row, cell.column))
        table->scrollToItem(item);
    table->setFocus();
}

void SolfaWindow::play_solfa() {
    // The measure under the cursor; finding it moves nothing.
    const int start_column = calculate_mesure_from_col_selected(true).second;
    const PerformancePlan plan =
        plan_performance(playback_grid(), tonalite->currentText(), tempo->text(),
                         temps_signature_edit->currentText(), start_column);
    if (plan.refused) {
        point_at_refused_cell(*plan.refused);
        return;
    }

    play_action->setEnabled(false);
    PlayActionGuard enable_again{play_action};

    play_start_column_ = start_column;
    const std::optional<MeasureRange> loop = selected_measures();
    table->clearFocus();
    table->clearSelection();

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
    int singing_sfid = -1;
    if (practice_options.sing)
        if (const SingingBank* bank = singing_bank(singing_sfid)) {
            Lecture->singing =
                SungVoices{*bank, voices_that_sing(practice_options.focus_voice), plan.key_marks};
            Lecture->singing_sfid = singing_sfid;
        }
    Lecture->move_cursor = [this](int measure) { show_measure_playing(measure); };
    Lecture->setMainScore();
    Lecture->start_playback_async();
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

void SolfaWindow::stop_solfa() {
    if (Lecture)
        Lecture->stop_playback();
}
