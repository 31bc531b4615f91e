// The page's PDF export command.
#include "app/solfa_window.h"

#include <QComboBox>
#include <QLineEdit>

#include "documents/pdf_export.h"
#include "song/song_document.h"

namespace {
// Writes the song on the page to a PDF the user names, then shows that file in the file explorer.
// The export and the line count both take the song's rows through this conversion.
QVector<QStringList> grid_texts(const Song& song) {
    return QVector<QStringList>(song.rows.begin(), song.rows.end());
}
} // namespace

void SolfaWindow::export_to_pdf_final() {
    const bool anacrusis =
        interaction->question("Première mesure", "Anacrouse ve ny Mesure voalohany?");
    const QString path = interaction->get_save_file_name("Enregistrer sous", "", "PDF (*.pdf)");
    if (path.isEmpty())
        return;

    // Filled only after both dialogs; a cancelled file name has already ended the command.
    PdfSong song;
    const Song& shown = document_->song();
    song.title = shown.title;
    song.author = shown.author;
    song.key = shown.key;
    song.time_signature = shown.time_signature;
    song.rows = grid_texts(shown);
    // The width of one measure in columns, not of the whole grid.
    song.nb_col = shown.measure_width();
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
    // The leading :: picks the free function; without it the name would mean this method, which
    // takes no argument.
    return ::count_parole_line(grid_texts(document_->song()));
}

void SolfaWindow::show_in_file_explorer(const QString& path) {
    ::show_in_file_explorer(path, *file_manager);
}
