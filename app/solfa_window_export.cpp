// The page's export commands, each handed the song on the page.
#include "app/solfa_window.h"

#include "app/export_commands.h"
#include "app/page_sound.h"
#include "song/song_document.h"

void SolfaWindow::export_pdf() {
    exports_->export_pdf(document_->song());
}

void SolfaWindow::export_musicxml() {
    exports_->export_musicxml(document_->song());
}

void SolfaWindow::export_midi() {
    exports_->export_midi(document_->song());
}

void SolfaWindow::export_singers_page() {
    exports_->export_singers_page(document_->song(), sound_->chosen_bank(),
                                  PageSound::singing_bank_path());
}
