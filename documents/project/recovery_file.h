#pragma once

#include <memory>
#include <vector>

#include <QLockFile>
#include <QString>

#include "documents/project/project_record.h"
#include "documents/value_stream/value_tree.h"

// What a recovery file gives back: the song, and the path of the song's own
// file (empty when the song had none).
struct RecoveredSong {
    ProjectRecord record;
    QString real_path;
};

// The record an autosave writes: the song exactly as saving writes it, with
// one more entry naming the song's own file.
ValueTree make_recovery_record(const Song& song, const QString& real_path);

// Throws ProjectRecordError for anything opening would refuse, or a path
// that is not a text.
RecoveredSong read_recovery_record(const ValueTree& tree);

// One song's recovery file, in a folder of its own, with a lock beside it.
// The lock says a running program owns the file: only a file whose lock is
// free (its program ended without removing it: a crash) is offered at
// start-up, so two programs running side by side never take each other's.
class RecoveryFile {
public:
    // A new file in the folder, not written yet.
    explicit RecoveryFile(const QString& folder);
    // Lets the file stay where it is: a program that ends without closing
    // its song cleanly leaves it for the next start.
    ~RecoveryFile();

    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    // The recovery files of the folder that no running program owns,
    // newest first, each now owned by this program.
    static std::vector<std::unique_ptr<RecoveryFile>> left_behind(const QString& folder);

    // The folder under the user's data folder (XDG_DATA_HOME moves it).
    static QString default_folder();

    const QString& path() const { return path_; }
    bool exists() const;

    // Replaces the file's content atomically, creating the folder and taking
    // the lock on first use. Throws RecordFileError.
    void write(const ValueTree& record);
    // Throws RecordFileError or ProjectRecordError.
    RecoveredSong read() const;
    // The file and its lock go.
    void remove();

private:
    RecoveryFile(const QString& path, std::unique_ptr<QLockFile> lock);
    bool take_lock();

    QString path_;
    std::unique_ptr<QLockFile> lock_;
};
