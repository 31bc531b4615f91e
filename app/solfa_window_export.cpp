// The page's export commands, each handed the song on the page.
#include "app/solfa_window.h"

#include <QAction>

#include "app/export_commands.h"
#include "app/page_sound.h"
#include "app/singers_page_export.h"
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
    // One page at a time; the rest of the page stays free.
    if (exports_->singers_page().running())
        singers_page_action_->setEnabled(false);
}
