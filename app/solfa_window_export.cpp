// The page's MusicXML and MIDI export commands.
#include "app/solfa_window.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidgetItem>

#include "documents/exchange/midi_export.h"
#include "documents/exchange/musicxml_export.h"
#include "documents/exchange/score_export.h"
#include "grid/solfa_table.h"

namespace {

using Exporter = std::optional<QByteArray> (*)(const Song&, QString&);

struct ExportFormat {
    QString suffix;
    QString filter;
    Exporter make;
};

// The song is read as Play reads it before any dialog: a refused cell or a
// bad tempo is told as Play tells it, and nothing is asked.
void export_page(SolfaWindow& page, const ExportFormat& format) {
    const Song song = page.song_on_page();
    QString error;
    std::optional<CellPosition> refused;
    if (!prepare_score_export(song, error, &refused)) {
        if (refused) {
            page.interaction->warning("Erreur", "Veuillez vérifier la cellule sélectionnée");
            page.table->setCurrentCell(refused->row, refused->column);
            if (QTableWidgetItem* item = page.table->item(refused->row, refused->column))
                page.table->scrollToItem(item);
        } else {
            page.interaction->warning("Erreur", "Veuillez indiquer un tempo valide.");
        }
        return;
    }
    const std::optional<QByteArray> bytes = format.make(song, error);
    if (!bytes) {
        page.interaction->warning("Erreur", "Exportation impossible : " + error + ".");
        return;
    }
    QString path = page.interaction->get_save_file_name(
        "Enregistrer sous", page.lohateny->text().trimmed() + format.suffix, format.filter);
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
