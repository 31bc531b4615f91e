// The page's project file commands.
#include "app/solfa_window.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressDialog>
#include <QUndoStack>

#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "grid/solfa_table.h"

namespace {
const QString project_filter = "Solfa (*.solfa)";
const QString project_suffix = ".solfa";

// Long opens show a wait cursor at once and a progress box after half a second.
class OpeningProgress {
public:
    OpeningProgress(QWidget* page, int steps)
        : dialog_("Ouverture du fichier...", QString(), 0, steps, page) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(500);
        dialog_.setAutoClose(false);
        dialog_.setValue(0);
        since_update_.start();
    }
    ~OpeningProgress() { QApplication::restoreOverrideCursor(); }

    void advance(int step) {
        // Every update of a shown modal box runs the event loop; a few a second are enough.
        if (since_update_.elapsed() < 50)
            return;
        dialog_.setValue(step);
        since_update_.restart();
    }

private:
    QProgressDialog dialog_;
    QElapsedTimer since_update_;
};
} // namespace

Song SolfaWindow::song_on_page() const {
    Song song;
    song.title = lohateny->text();
    song.author = auteur->text();
    song.key = tonalite->currentText();
    song.tempo = tempo->text();
    song.time_signature = temps_signature_edit->currentText();
    for (int row = 0; row < Song::row_count; ++row)
        song.rows[row] = table->row_texts(row);
    return song;
}

void SolfaWindow::save_project() {
    save_song();
}

bool SolfaWindow::save_song() {
    if (lohateny->text().trimmed().isEmpty()) {
        interaction->warning("ERREUR", "Mampidira Lohateny Azafady!\nVeuillez entrer un Titre");
        return false;
    }
    const Song song = song_on_page();
    QString target = Nom_Fichier_Actuel->value();
    if (target.isEmpty())
        target = interaction->get_save_file_name("Enregistrer sous",
                                                 lohateny->text() + project_suffix, project_filter);
    if (target.isEmpty())
        return false;
    if (!target.endsWith(project_suffix))
        target += project_suffix;
    Nom_Fichier_Actuel->set_value(target);
    try {
        save_record_file(target, make_project_record(song));
    } catch (const RecordFileError& error) {
        // The file on disk is still the previous one; say so rather than let
        // the user believe the song is saved.
        interaction->critical("Erreur", "Le fichier " + target + " n'a pas pu être enregistré :\n" +
                                            error.reason());
        return false;
    }
    undo_stack->setClean();
    interaction->information("Info.", "Enregistrement effectué");
    return true;
}

void SolfaWindow::open_project() {
    if (!maybe_save())
        return;
    const QString path = interaction->get_open_file_name("Ouvrir", "", project_filter);
    if (path.isEmpty())
        return;
    open_project_file(path);
}

bool SolfaWindow::open_project_file(const QString& path) {
    ProjectRecord record;
    try {
        record = read_project_record(load_record_file(path));
    } catch (const std::exception&) {
        interaction->critical("Info.", "Le fichier " + path +
                                           " n'est pas un fichier valide pour cette application.");
        return false;
    }
    Nom_Fichier_Actuel->set_value(path);
    apply_project_record(record);
    reset_history();
    return true;
}

void SolfaWindow::apply_project_record(const ProjectRecord& record) {
    if (!record.title.isEmpty())
        lohateny->setText(record.title);
    if (record.author)
        auteur->setText(*record.author);
    tempo->setText(record.tempo);
    tonalite->setCurrentText(record.key);
    temps_signature_edit->setCurrentText(record.time_signature);

    rebuild_grid(record.time_signature);

    const int measures = record.rebuilt_measures();
    OpeningProgress progress(this, measures);
    for (int m = 2; m <= measures; ++m) {
        add_mesure();
        progress.advance(m);
    }
    // Stored texts go in as they are, without the typing rules. A cell gets
    // a copy of its item with the text: setting the text of an item in place
    // makes the model look the item up from the first cell on, which on a
    // long song costs far more than the whole rest of the opening.
    const QSignalBlocker quiet(table);
    refill_cells(record, table->columnCount(), get_step_progression(),
                 [this](int row, int column, const QString& text) {
                     const QTableWidgetItem* old = table->item(row, column);
                     QTableWidgetItem* cell = old ? old->clone() : new QTableWidgetItem;
                     cell->setText(text);
                     table->setItem(row, column, cell);
                 });
}
