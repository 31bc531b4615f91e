// The page's PDF export command.
#include "app/solfa_window.h"

#include "documents/pdf/pdf_export.h"

void SolfaWindow::export_to_pdf_final() {
    const bool anacrusis =
        interaction->question("Première mesure", "Anacrouse ve ny Mesure voalohany?");
    const QString path = interaction->get_save_file_name("Enregistrer sous", "", "PDF (*.pdf)");
    if (path.isEmpty())
        return;

    PdfSongLook look;
    look.anacrusis = anacrusis;
    if (!export_song_pdf(song_on_page(), look, path)) {
        interaction->critical(
            "Erreur", "Veuillez choisir un autre nom car un fichier ayant le même nom est encore "
                      "ouvert.");
        return;
    }
    interaction->information("Info.", "Exportation effectuée avec succès.");
    show_in_file_explorer(path);
}

int SolfaWindow::count_parole_line() const {
    return count_lyric_lines(song_on_page());
}

void SolfaWindow::show_in_file_explorer(const QString& path) {
    ::show_in_file_explorer(path, *file_manager);
}
