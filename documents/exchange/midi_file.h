#pragma once

#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

#include "documents/exchange/import_error.h"

// A Standard MIDI File as the import reads it: every length checked against
// the bytes that hold it, so that no file, however damaged, is read past its
// end or for long.

// Events of one track, in the order of the file, at their absolute tick.
struct MidiEvent {
    enum class Kind { note_on, note_off, meta };
    std::int64_t tick = 0;
    Kind kind = Kind::meta;
    int channel = 0;  // 0 to 15, for notes
    int key = 0;      // the note number, or the meta event's type
    int velocity = 0; // a note-on of velocity 0 is read as a note-off
    QByteArray data;  // a meta event's bytes
};

struct MidiTrack {
    std::vector<MidiEvent> events;
    std::int64_t end_tick = 0; // where its end-of-track event (or its last event) stands
};

struct MidiFile {
    int format = 0;
    int ticks_per_quarter = 0; // 0 with an SMPTE division
    bool smpte = false;
    std::vector<MidiTrack> tracks;
};

// Larger files are refused unread.
inline constexpr qint64 max_midi_file_size = 16 * 1024 * 1024;
// More notes and meta events than this are refused: no hymn has them.
inline constexpr std::int64_t max_midi_events = 1000000;

// Starts with the header chunk's name.
bool is_midi_file(const QByteArray& bytes);

// The file's events: notes and meta events; controllers, programs and
// system exclusive messages are read past. Throws ImportError.
MidiFile read_midi_file(const QByteArray& bytes);
