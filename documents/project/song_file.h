#pragma once

#include <optional>

#include <QString>

#include "documents/project/project_record.h"
#include "song/song.h"

// Why a song file was not opened or not written. Each front end words it
// its own way; the reasons are the reader's and the writer's.
struct SongFileProblem {
    enum class Cause {
        missing,    // no file at the path
        unreadable, // the file cannot be read, or holds no value stream
        not_a_song, // a value stream that is not a song's record
        not_written // saving failed; the file on disk is the previous one
    };
    Cause cause = Cause::unreadable;
    QString path;
    // Without the path.
    QString reason;
    // The reader's or writer's whole account: a file's reason follows its path.
    QString detail;

    // How a list of songs names one it cannot read: "fichier introuvable",
    // or the file is not valid, with the detail.
    QString text() const;
};

// The record of a song file, checked as opening it in the program checks it.
std::optional<ProjectRecord> read_song_record(const QString& path, SongFileProblem& problem);

// The song that opening the file on a blank page shows.
std::optional<Song> open_song_file(const QString& path, SongFileProblem& problem);

// The song that opening `record` leaves on a page that shows `shown`: an
// empty title, a missing author or a key the list does not offer leaves the
// page's own in place.
Song song_opened_over(const ProjectRecord& record, const Song& shown);

// Writes the song as saving it in the program does, whole or not at all.
bool save_song_file(const QString& path, const Song& song, SongFileProblem& problem);

// open_song_file for a reader that takes one line of reason: false with
// SongFileProblem::text() in `error`.
bool read_song_file(const QString& path, Song& song, QString& error);
