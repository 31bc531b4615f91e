#pragma once

#include <QByteArray>
#include <QString>

#include "documents/exchange/import_error.h"
#include "documents/exchange/imported_song.h"

// The sol-fa song that sings a Standard MIDI File: its four voices chosen
// among the tracks and channels, its rhythm written where sol-fa can write
// it, its tempo, metre, key and words. `file_name` gives the title when the
// file has none. Throws ImportError.
SongImport import_midi(const QByteArray& bytes, const QString& file_name);

// A score file of either kind, told apart by its content: a Standard MIDI
// File or MusicXML. Throws ImportError, the path before the reason.
SongImport import_score_file(const QString& path);
