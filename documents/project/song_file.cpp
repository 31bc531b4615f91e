/*
 * Opens and saves song files for callers that want a result instead of an exception. Reading goes
 * from load_record_file through read_project_record to opened_song, saving from
 * make_project_record to save_record_file. A file error on either way becomes a SongFileProblem,
 * whose text gives the message to show.
 */
#include "documents/project/song_file.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "documents/project/record_file.h"
#include "notation/time_signature.h"

namespace {
// what() joins path and reason, so the last field names the file too.
SongFileProblem file_problem(const RecordFileError& error, SongFileProblem::Cause cause) {
    return {cause, error.path(), error.reason(), QString::fromUtf8(error.what())};
}
} // namespace

QString SongFileProblem::text() const {
    if (cause == Cause::missing)
        return QCoreApplication::translate("ProjectFile", "fichier introuvable");
    return QCoreApplication::translate(
               "ProjectFile", "le fichier n'est pas un fichier valide pour cette application. (%1)")
        .arg(detail);
}

std::optional<ProjectRecord> read_song_record(const QString& path, SongFileProblem& problem) {
    try {
        return read_project_record(load_record_file(path));
    } catch (const RecordFileError& error) {
        // Asked only after the failure: a file that is there but too large or not decodable counts
        // as unreadable.
        problem = file_problem(error, QFileInfo::exists(path) ? SongFileProblem::Cause::unreadable
                                                              : SongFileProblem::Cause::missing);
    } catch (const std::exception& error) {
        // The record's refusal, or a failure no reader foresaw: either way
        // the file holds no song.
        const QString reason = QString::fromUtf8(error.what());
        problem = {SongFileProblem::Cause::not_a_song, path, reason, reason};
    }
    return std::nullopt;
}

std::optional<Song> open_song_file(const QString& path, SongFileProblem& problem) {
    const std::optional<ProjectRecord> record = read_song_record(path, problem);
    if (!record)
        return std::nullopt;
    return opened_song(*record);
}

// Falls back to the shown song for what the record leaves open: an empty title, an absent author,
// a key not in the list. An author stored as empty text still replaces the shown one.
Song song_opened_over(const ProjectRecord& record, const Song& shown) {
    Song song = opened_song(record);
    if (record.title.isEmpty())
        song.title = shown.title;
    if (!record.author)
        song.author = shown.author;
    if (!ALL_KEYS_LIST.contains(record.key))
        song.key = shown.key;
    return song;
}

bool save_song_file(const QString& path, const Song& song, SongFileProblem& problem) {
    try {
        save_record_file(path, make_project_record(song));
        return true;
    } catch (const RecordFileError& error) {
        problem = file_problem(error, SongFileProblem::Cause::not_written);
        return false;
    }
}

// song changes only on success, error only on failure.
bool read_song_file(const QString& path, Song& song, QString& error) {
    SongFileProblem problem;
    std::optional<Song> opened = open_song_file(path, problem);
    if (!opened) {
        error = problem.text();
        return false;
    }
    song = std::move(*opened);
    return true;
}
