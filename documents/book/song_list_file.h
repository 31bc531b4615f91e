#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// The songs of a book kept as a plain text file (UTF-8) of paths, one a line.
// Reading ignores blank lines and lines starting with "#", and reads a
// relative path from the list's own folder, so that a list travels with its
// songs. Nothing with the reason in `error` when the file cannot be read.
std::optional<QStringList> read_song_list(const QString& path, QString& error);

// Writes the paths as given, one a line, the old file replaced only by a
// whole new one. False with the reason in `error`.
bool write_song_list(const QString& path, const QStringList& songs, QString& error);
