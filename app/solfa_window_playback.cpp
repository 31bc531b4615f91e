// The page's Play and Stop commands.
#include "app/solfa_window.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include "grid/solfa_table.h"
#include "notation/beat_cell_check.h"
#include "playback/lecture_solfa.h"
#include "playback/score_reader.h"

namespace {
// The rows playback reads: the marks row and the four voices.
GridTexts grid_texts(const SolfaTable& table) {
    GridTexts grid;
    for (int row = 0; row < table.rowCount(); ++row)
        grid.rows << (row == SolfaTable::marks_row || SolfaTable::is_voice_row(row)
                          ? table.row_texts(row)
                          : QStringList());
    return grid;
}

// Play is enabled again however the preparation ends.
struct PlayActionGuard {
    QAction* action;
    ~PlayActionGuard() { action->setEnabled(true); }
};
} // namespace

bool SolfaWindow::check_cell_content(const QString& text) const {
    return ::check_cell_content(text);
}

void SolfaWindow::play_solfa() {
    const GridTexts grid = grid_texts(*table);
    const ColumnPass pass = read_columns(grid, tonalite->currentText());
    if (pass.refused) {
        interaction->warning("Erreur", "Veuillez vérifier la cellule sélectionnée");
        table->setCurrentCell(pass.refused->row, pass.refused->column);
        if (QTableWidgetItem* item = table->item(pass.refused->row, pass.refused->column))
            table->scrollToItem(item);
        table->setFocus();
        return;
    }

    const QString tempo_text = tempo->text().trimmed();
    play_action->setEnabled(false);
    PlayActionGuard enable_again{play_action};

    Index_Cellule_Tab = calculate_mesure_from_col_selected(true).second;
    All_Notes = gather_voice_rows(grid);
    table->clearFocus();
    table->clearSelection();

    const int tempo_value = tempo_text.toInt();
    if (tempo_value <= 0) {
        interaction->warning("Erreur", "Veuillez indiquer un tempo valide.");
        return;
    }

    if (Lecture) {
        // The new performance takes over: nothing more from the old one, and
        // nothing of it left sounding.
        Lecture->cancel_and_release();
        Lecture.reset();
    }
    Lecture = std::make_unique<LectureSolfa>(this, tonalite->currentText(), tempo_value,
                                             temps_signature_edit->currentText(), table,
                                             Timbre_List->currentData().toString(), pass.key_marks);
    for (int voice = 0; voice < 4; ++voice)
        Lecture->set_note_from_solfa_text2(All_Notes.value(voice), voice_names[voice]);
    Lecture->setMainScore();
    Lecture->start_playback_async();
}

void SolfaWindow::stop_solfa() {
    if (Lecture)
        Lecture->stop_playback();
}
