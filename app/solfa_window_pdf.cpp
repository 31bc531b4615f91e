// The page's PDF export command.
#include "app/solfa_window.h"

#include <QComboBox>
#include <QLineEdit>

#include "documents/pdf/pdf_export.h"
#include "grid/solfa_table.h"

namespace {
QVector<QStringList> grid_texts(const SolfaTable& table) {
    QVector<QStringList> rows;
    for (int row = 0; row < table.rowCount(); ++row)
        rows << table.row_texts(row);
    return rows;
}
} // namespace

void SolfaWindow::export_to_pdf_final() {
    const bool anacrusis =
        interaction->question("Première mesure", "Anacrouse ve ny Mesure voalohany?");
    const QString path = interaction->get_save_file_name("Enregistrer sous", "", "PDF (*.pdf)");
    if (path.isEmpty())
        return;

    PdfSong song;
    song.title = lohateny->text();
    song.author = auteur->text();
    song.key = tonalite->currentText();
    song.time_signature = temps_signature_edit->currentText();
    song.rows = grid_texts(*table);
    song.nb_col = table->nb_col;
    song.anacrusis = anacrusis;
    if (!export_song_pdf(song, path)) {
        interaction->critical(
            "Erreur", "Veuillez choisir un autre nom car un fichier ayant le même nom est encore "
                      "ouvert.");
        return;
    }
    interaction->information("Info.", "Exportation effectuée avec succès.");
    show_in_file_explorer(path);
}

int SolfaWindow::count_parole_line() const {
    return ::count_parole_line(grid_texts(*table));
}

void SolfaWindow::show_in_file_explorer(const QString& path) {
    ::show_in_file_explorer(path, *file_manager);
}
