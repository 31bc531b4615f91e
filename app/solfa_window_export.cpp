// The page's MusicXML and MIDI export commands.
#include "app/solfa_window.h"

#include <QFileInfo>
#include <QLineEdit>

#include "documents/midi_export.h"
#include "documents/musicxml_export.h"
#include "documents/project_record.h"
#include "documents/score_export.h"
#include "grid/solfa_table.h"
#include "song/song_document.h"

namespace {

using Exporter = std::optional<QByteArray> (*)(const ScoreExport&, QString&);

struct ExportFormat {
    QString suffix;
    QString filter;
    Exporter make;
};

// The song is read as Play reads it before any dialog: a refused cell or a
// bad tempo is told as Play tells it, and nothing is asked.
void export_page(SolfaWindow& page, const ExportFormat& format) {
    QString error;
    std::optional<CellPosition> refused;
    const std::optional<ScoreExport> score =
        prepare_score_export(page.document().song(), error, &refused);
    if (!score) {
        if (refused) {
            page.interaction->warning("Erreur", "Veuillez vérifier la cellule sélectionnée");
            page.table().set_current_cell(refused->row, refused->column);
            page.table().scroll_to_cell(refused->row, refused->column);
        } else {
            page.interaction->warning("Erreur", "Veuillez indiquer un tempo valide.");
        }
        return;
    }
    const std::optional<QByteArray> bytes = format.make(*score, error);
    if (!bytes) {
        page.interaction->warning("Erreur", "Exportation impossible : " + error + ".");
        return;
    }
    QString path = page.interaction->get_save_file_name(
        "Enregistrer sous", page.document().song().title.trimmed() + format.suffix, format.filter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += format.suffix;
    if (!write_export_file(path, *bytes, error)) {
        page.interaction->critical("Erreur", "Le fichier " + path +
                                                 " n'a pas pu être enregistré :\n" + error);
        return;
    }
    page.interaction->information("Info.", "Exportation effectuée avec succès.");
}

} // namespace

void SolfaWindow::export_to_musicxml() {
    export_page(*this, {".musicxml", "MusicXML (*.musicxml *.xml)", song_musicxml});
}

void SolfaWindow::export_to_midi() {
    export_page(*this, {".mid", "MIDI (*.mid *.midi)", song_midi});
}
