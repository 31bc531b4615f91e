// The page's autosave and the songs it gets back after a crash.
#include "app/solfa_window.h"

#include "documents/project/autosaver.h"
#include "documents/project/recovery_file.h"
#include "song/song_document.h"

void SolfaWindow::start_autosave() {
    if (services_.recovery_folder.isEmpty())
        return;
    autosaver_ = new Autosaver(
        std::make_unique<RecoveryFile>(services_.recovery_folder),
        [this] {
            const Song& song = document_->song();
            return make_recovery_record(song, document_->path());
        },
        this);
    // Only a song that differs from its file is kept; one back to it has
    // nothing to recover.
    connect(document_, &SongDocument::changed, autosaver_, [this] {
        if (is_modified())
            autosaver_->song_changed();
        else
            autosaver_->discard();
    });
    connect(document_, &SongDocument::modified_changed, autosaver_, [this](bool modified) {
        if (!modified)
            autosaver_->discard();
    });
    connect(autosaver_, &Autosaver::write_failed, this, [this](const QString& reason) {
        show_notice("Sauvegarde automatique impossible (" + reason + ") : pensez à enregistrer.");
    });
}

void SolfaWindow::restore_song(std::unique_ptr<RecoveryFile> file, const RecoveredSong& song) {
    if (autosaver_)
        autosaver_->adopt(std::move(file));
    // Modified until saved: the file on disk, if any, is older.
    open_record(song.record, song.real_path, true);
}

void SolfaWindow::discard_recovery() {
    if (autosaver_)
        autosaver_->discard();
}
