// The page's autosave and the songs it gets back after a crash.
#include "app/solfa_window.h"

#include "app/solfa_main_window.h"
#include "documents/project/autosaver.h"
#include "documents/project/recovery_file.h"
#include "song/song_document.h"

void SolfaWindow::start_autosave() {
    if (services_.recovery_folder.isEmpty())
        return;
    autosaver = new Autosaver(
        std::make_unique<RecoveryFile>(services_.recovery_folder),
        [this] {
            const Song& song = document_->song();
            return make_recovery_record(song, document_->path());
        },
        this);
    // Only a song that differs from its file is kept; one back to it has
    // nothing to recover.
    connect(document_, &SongDocument::changed, autosaver, [this] {
        if (is_modified())
            autosaver->song_changed();
        else
            autosaver->discard();
    });
    connect(document_, &SongDocument::modified_changed, autosaver, [this](bool modified) {
        if (!modified)
            autosaver->discard();
    });
    connect(autosaver, &Autosaver::write_failed, this, [this](const QString& reason) {
        show_notice("Sauvegarde automatique impossible (" + reason + ") : pensez à enregistrer.");
    });
}

void SolfaWindow::restore_song(std::unique_ptr<RecoveryFile> file, const RecoveredSong& song) {
    if (autosaver)
        autosaver->adopt(std::move(file));
    // Modified until saved: the file on disk, if any, is older.
    open_record(song.record, song.real_path, true);
}

void SolfaWindow::discard_recovery() {
    if (autosaver)
        autosaver->discard();
}
