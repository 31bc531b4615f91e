#pragma once

#include <QString>

#include "song/song.h"

// Opens a project file as the program does: the song that opening it on a
// blank page shows. False with the reason in `error` when the file is
// refused.
bool read_song_file(const QString& path, Song& song, QString& error);
