/*
 * Loads and saves the list of a book's songs: reading turns its lines into clean absolute paths,
 * and writing goes through a QSaveFile, so a failed save leaves the old list in place.
 */
#include "documents/book/song_list_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// A list of paths is small; anything larger is not one.
constexpr qint64 max_list_size = 4 * 1024 * 1024;
} // namespace

std::optional<QStringList> read_song_list(const QString& path, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    if (file.size() > max_list_size) {
        error = QCoreApplication::translate("SongBook", "la liste est trop grande");
        return std::nullopt;
    }
    const QDir folder = QFileInfo(path).absoluteDir();
    QStringList songs;
    for (QString line : QString::fromUtf8(file.readAll()).split('\n')) {
        // Windows line ends leave a '\r' that would become part of the file name. Other spaces
        // around a path are kept, as they may belong to it.
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        // A path that is already absolute passes through absoluteFilePath unchanged.
        songs << QDir::cleanPath(folder.absoluteFilePath(line));
    }
    return songs;
}

bool write_song_list(const QString& path, const QStringList& songs, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    QByteArray bytes;
    for (const QString& song : songs)
        bytes += song.toUtf8() + '\n';
    // Until commit() succeeds, the bytes are only in a temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}
