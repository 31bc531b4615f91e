// The page's autosave and the songs it gets back after a crash.
#include "app/solfa_window.h"

#include "app/solfa_main_window.h"
#include "documents/autosaver.h"
#include "documents/recovery_file.h"
#include "grid/solfa_table.h"

void SolfaWindow::start_autosave() {
    if (services_.recovery_folder.isEmpty())
        return;
    autosaver = new Autosaver(
        std::make_unique<RecoveryFile>(services_.recovery_folder),
        [this] {
            return make_recovery_record(song_on_page(), table->nb_col, Nom_Fichier_Actuel->value());
        },
        this);
    connect(autosaver, &Autosaver::write_failed, this, [this](const QString& reason) {
        show_notice("Sauvegarde automatique impossible (" + reason + ") : pensez à enregistrer.");
    });
}

void SolfaWindow::restore_song(std::unique_ptr<RecoveryFile> file, const RecoveredSong& song) {
    Nom_Fichier_Actuel->set_value(song.real_path);
    apply_project_record(song.record);
    if (autosaver)
        autosaver->adopt(std::move(file));
}

void SolfaWindow::discard_recovery() {
    if (autosaver)
        autosaver->discard();
}
