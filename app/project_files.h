#pragma once

#include <memory>

#include <QObject>
#include <QString>

class Autosaver;
class RecoveryFile;
class SongDocument;
class UserInteraction;
struct ProjectRecord;
struct RecoveredSong;
struct SetupValues;

// The song's files: a new song, open, save, MusicXML import, the song named
// on the command line, the unsaved-work guard, autosave and the song a crash
// left behind.
class ProjectFiles : public QObject {
    Q_OBJECT
public:
    // An empty `recovery_folder` means no autosave.
    ProjectFiles(SongDocument& document, UserInteraction& interaction,
                 const QString& recovery_folder, QObject* parent = nullptr);
    ~ProjectFiles() override;

    // Keeps the song in the recovery folder while it differs from its file;
    // once the song on the page is in place, so that the first one is not
    // taken for a change.
    void start_autosave();
    // None without a recovery folder or before the start.
    Autosaver* autosaver() const { return autosaver_; }

    // Asks first, then replaces the song with the one the set-up gives.
    void create_new_song();
    // The new song's values in place of the current song.
    void apply_song_setup(const SetupValues& values);

    void save_project();
    // The save command; true once the song is written.
    bool save_song();
    void open_project();
    // Opens the file as the open command does, its message included; false
    // when the file is refused and nothing changed.
    bool open_project_file(const QString& path);
    // The song a record opens into: what the record leaves out keeps what
    // the song had.
    void open_record(const ProjectRecord& record, const QString& path, bool modified);
    // Replaces the song with the one of a MusicXML score or a MIDI file, then
    // shows what could not be written exactly.
    void import_score();

    // Before the song is closed or replaced: when it has unsaved changes, asks
    // whether to save them (and saves). False when the caller must stop: the
    // user cancelled, or the save was cancelled or failed.
    bool maybe_save();

    // A song that a crash left: it opens as modified, with its own path or
    // none, and its recovery file becomes the autosaver's.
    void restore_song(std::unique_ptr<RecoveryFile> file, const RecoveredSong& song);
    // The window closes on purpose, saved or not: nothing is left to recover.
    void discard_recovery();

signals:
    // Before the song is read: a cell still being edited must reach it.
    void song_needed();
    // A trouble that must not stop the user.
    void notice(const QString& text);

private:
    SongDocument& document_;
    UserInteraction& interaction_;
    QString recovery_folder_;
    Autosaver* autosaver_ = nullptr;
};
