/*
 * Parses a Standard MIDI File into tracks of note and meta events at absolute ticks.
 * read_midi_file checks the header, then walks the chunks and hands the bounds of each track chunk
 * to read_track, which decodes it through a ByteReader confined to those bounds. One event counter
 * runs through all the tracks, so the limit holds for the file as a whole. Damage is reported by
 * throwing ImportError, with the track's number where there is one.
 */
#include "documents/exchange/midi_file.h"

#include <algorithm>

#include <QCoreApplication>

namespace {
// Supplies tr() with the translation context "MidiImport" to the free functions and classes below.
struct MidiImport {
    Q_DECLARE_TR_FUNCTIONS(MidiImport)
};

// Reads forward through bytes it never leaves: every read is checked
// against the end of the chunk it belongs to.
class ByteReader {
public:
    // Keeps a bare pointer into `bytes`, which must outlive the reader unchanged. `end` is one
    // past the last readable byte; `track` serves the error messages alone.
    ByteReader(const QByteArray& bytes, qsizetype begin, qsizetype end, int track)
        : bytes_(reinterpret_cast<const std::uint8_t*>(bytes.constData())), at_(begin), end_(end),
          track_(track) {}

    bool at_end() const { return at_ >= end_; }
    qsizetype position() const { return at_; }

    int byte() {
        if (at_ >= end_)
            truncated();
        return int(bytes_[at_++]);
    }
    // Looks without advancing, so that read_track can leave a data byte in place when the status
    // byte is omitted.
    int peek() {
        if (at_ >= end_)
            truncated();
        return int(bytes_[at_]);
    }
    // Seven bits a byte, the high bit set on all but the last; four bytes at most.
    std::int64_t quantity() {
        // High groups come first: 0x81 0x00 is 1 x 128 + 0 = 128. Four bytes give at most
        // 0x0FFFFFFF, so the lengths passed to take() and skip() are never negative.
        std::int64_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const int b = byte();
            value = (value << 7) | (b & 0x7F);
            if ((b & 0x80) == 0)
                return value;
        }
        throw ImportError(
            MidiImport::tr("piste %1 : nombre de longueur variable trop long").arg(track_));
    }
    QByteArray take(std::int64_t length) {
        // Compares with what remains instead of adding to the position, so a huge length cannot
        // overflow the test.
        if (length > end_ - at_)
            truncated();
        const QByteArray out(reinterpret_cast<const char*>(bytes_ + at_), int(length));
        at_ += qsizetype(length);
        return out;
    }
    void skip(std::int64_t length) {
        if (length > end_ - at_)
            truncated();
        at_ += qsizetype(length);
    }

private:
    [[noreturn]] void truncated() const {
        throw ImportError(MidiImport::tr("piste %1 tronquée").arg(track_));
    }
    const std::uint8_t* bytes_;
    qsizetype at_;
    qsizetype end_;
    int track_;
};

const std::uint8_t* bytes_at(const QByteArray& bytes, qsizetype at) {
    return reinterpret_cast<const std::uint8_t*>(bytes.constData()) + at;
}

// High byte first, as in the whole format. It checks no bounds: the caller makes sure that four
// bytes stand at `at`. The bytes are widened unsigned so that shifting by 24 cannot reach a sign
// bit.
std::uint32_t u32(const QByteArray& bytes, qsizetype at) {
    const std::uint8_t* p = bytes_at(bytes, at);
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

int u16(const QByteArray& bytes, qsizetype at) {
    const std::uint8_t* p = bytes_at(bytes, at);
    return (int(p[0]) << 8) | int(p[1]);
}

// Data bytes that follow each status of a channel message.
int data_bytes(int status) {
    // Program changes (0xC0) and channel pressure (0xD0) carry one byte, the other channel
    // messages two. A wrong count would shift the reading of everything after it.
    const int kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

MidiTrack read_track(const QByteArray& bytes, qsizetype begin, qsizetype end, int number,
                     std::int64_t& events) {
    ByteReader in(bytes, begin, end, number);
    MidiTrack track;
    std::int64_t tick = 0;
    int running = 0;
    while (!in.at_end()) {
        // Deltas add up over skipped messages too; otherwise the notes after them would come too
        // early.
        tick += in.quantity();
        int status = in.peek();
        // A byte below 0x80 is already data: the last channel status applies again, and the byte
        // stays unread to become `first`.
        if (status < 0x80) {
            if (running == 0)
                throw ImportError(
                    MidiImport::tr("piste %1 : statut courant sans octet de statut").arg(number));
            status = running;
        } else {
            in.byte();
        }
        if (status == 0xFF) {
            const int type = in.byte();
            const std::int64_t length = in.quantity();
            // Whatever follows the end-of-track event in the chunk is ignored, and the event
            // itself is neither stored nor counted.
            if (type == 0x2F) {
                in.skip(length);
                track.end_tick = tick;
                return track;
            }
            // `events` belongs to the caller and goes on counting from one track to the next.
            if (++events > max_midi_events)
                throw ImportError(MidiImport::tr("plus de %1 événements").arg(max_midi_events));
            track.events.push_back({tick, MidiEvent::Kind::meta, 0, type, 0, in.take(length)});
            track.end_tick = tick;
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            in.skip(in.quantity());
            // A system exclusive message cancels the running status.
            running = 0;
            continue;
        }
        // The remaining system messages have no length here to skip by, so reading cannot go on
        // after one.
        if (status > 0xF0)
            throw ImportError(MidiImport::tr("piste %1 : message système 0x%2 inattendu")
                                  .arg(number)
                                  .arg(status, 0, 16));
        running = status;
        const int first = in.byte();
        const int second = data_bytes(status) == 2 ? in.byte() : 0;
        // One test for both bytes: the OR has its high bit set if either has.
        if ((first | second) & 0x80)
            throw ImportError(MidiImport::tr("piste %1 : octet de donnée invalide").arg(number));
        // Set before the filter below, so a controller or program change also extends the track.
        track.end_tick = tick;
        const int kind = status & 0xF0;
        if (kind != 0x80 && kind != 0x90)
            continue;
        if (++events > max_midi_events)
            throw ImportError(MidiImport::tr("plus de %1 événements").arg(max_midi_events));
        const bool on = kind == 0x90 && second > 0;
        track.events.push_back({tick,
                                on ? MidiEvent::Kind::note_on : MidiEvent::Kind::note_off,
                                status & 0x0F,
                                first,
                                second,
                                {}});
    }
    // A track without its end-of-track event ends with its last event.
    return track;
}
} // namespace

bool is_midi_file(const QByteArray& bytes) {
    return bytes.startsWith("MThd");
}

MidiFile read_midi_file(const QByteArray& bytes) {
    if (!is_midi_file(bytes))
        throw ImportError(MidiImport::tr("ce n'est pas un fichier MIDI"));
    // Eight bytes of chunk name and length plus six of header data. This covers the fixed reads
    // below and keeps size() - 8 from going negative.
    if (bytes.size() < 14)
        throw ImportError(MidiImport::tr("en-tête MIDI tronqué"));
    const std::uint32_t header_length = u32(bytes, 4);
    if (header_length < 6 || header_length > std::uint32_t(bytes.size() - 8))
        throw ImportError(MidiImport::tr("en-tête MIDI endommagé"));
    MidiFile file;
    file.format = u16(bytes, 8);
    const int track_count = u16(bytes, 10);
    const int division = u16(bytes, 12);
    if (file.format > 2)
        throw ImportError(MidiImport::tr("format MIDI %1 inconnu").arg(file.format));
    // The top bit of the division chooses SMPTE frames over ticks per quarter. No quarter length
    // exists then, and users must test `smpte` before dividing by ticks_per_quarter.
    file.smpte = (division & 0x8000) != 0;
    file.ticks_per_quarter = file.smpte ? 0 : division;
    if (!file.smpte && division == 0)
        throw ImportError(MidiImport::tr("division MIDI nulle"));

    // Starts from the declared length, so a header longer than six bytes is stepped over whole.
    qsizetype at = 8 + qsizetype(header_length);
    std::int64_t events = 0;
    // Only MTrk chunks count towards the announced number. Each pass advances by at least eight
    // bytes, so the loop ends even on empty chunks, and bytes after the last announced track are
    // not read.
    while (int(file.tracks.size()) < track_count) {
        if (bytes.size() - at < 8)
            throw ImportError(MidiImport::tr("fichier tronqué : %1 pistes annoncées, %2 trouvées")
                                  .arg(track_count)
                                  .arg(file.tracks.size()));
        const bool track = std::equal(bytes_at(bytes, at), bytes_at(bytes, at + 4),
                                      reinterpret_cast<const std::uint8_t*>("MTrk"));
        const std::uint32_t length = u32(bytes, at + 4);
        at += 8;
        // `at` is already past the chunk's name and length, and the check above keeps the
        // difference from being negative.
        if (length > std::uint64_t(bytes.size() - at))
            throw ImportError(MidiImport::tr("piste %1 : longueur au-delà de la fin du fichier")
                                  .arg(file.tracks.size() + 1));
        if (track)
            file.tracks.push_back(
                read_track(bytes, at, at + qsizetype(length), int(file.tracks.size()) + 1, events));
        // Chunks of other kinds are skipped, as the format asks.
        at += qsizetype(length);
    }
    return file;
}
