/*
 * Builds MIDI files in memory for the import tests. Calls chained on a `Track` collect events at
 * absolute ticks in any order; `chunk` sorts them and turns the ticks into the differences the
 * format wants; `file` puts the header before the chunks. Nothing checks the values, so a caller
 * can also describe unusual files.
 */
#pragma once

// Small Standard MIDI Files built in the test, byte by byte.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QString>

namespace midi_fixture {

constexpr int quarter = 480;

// A variable-length quantity.
inline QByteArray quantity(std::uint32_t value) {
    // The last byte goes in first and has its top bit clear; those put before it have it set. Thus
    // 480 = 3 × 128 + 96 becomes 83 60, and 0 still gives one byte.
    QByteArray out(1, char(value & 0x7F));
    while ((value >>= 7) != 0)
        out.prepend(char((value & 0x7F) | 0x80));
    return out;
}

inline QByteArray u32(std::uint32_t value) {
    QByteArray out;
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
    return out;
}

inline QByteArray u16(int value) {
    QByteArray out;
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
    return out;
}

// A track's events at absolute ticks; at one tick, note-offs come first.
class Track {
public:
    Track& meta(int type, const QByteArray& data, std::int64_t tick = 0) {
        QByteArray bytes;
        bytes.append(char(0xFF));
        bytes.append(char(type));
        bytes += quantity(std::uint32_t(data.size())) + data;
        events_.push_back({tick, 1, bytes});
        return *this;
    }
    Track& name(const QString& text) { return meta(0x03, text.toUtf8()); }
    Track& lyric(std::int64_t tick, const QString& text) { return meta(0x05, text.toUtf8(), tick); }
    Track& text(std::int64_t tick, const QByteArray& text) { return meta(0x01, text, tick); }
    Track& tempo(int micros, std::int64_t tick = 0) {
        // The tempo takes three bytes, so the top one of the four is dropped: 500000 gives 07 A1
        // 20. Values above 0xFFFFFF would lose their top bits.
        return meta(0x51, u32(std::uint32_t(micros)).mid(1), tick);
    }
    Track& time(int numerator, int denominator_power, std::int64_t tick = 0) {
        QByteArray data;
        data.append(char(numerator));
        // The denominator is stored as a power of two: 4/4 is `time(4, 2)` and 6/8 is `time(6,
        // 3)`.
        data.append(char(denominator_power));
        data.append(char(24));
        data.append(char(8));
        return meta(0x58, data, tick);
    }
    Track& key(int fifths, bool minor = false, std::int64_t tick = 0) {
        QByteArray data;
        // Flats are negative and go in as a signed byte: -3 becomes FD.
        data.append(char(std::int8_t(fifths)));
        data.append(char(minor ? 1 : 0));
        return meta(0x59, data, tick);
    }
    // A note; a negative end leaves it without its note-off.
    Track& note(std::int64_t on, std::int64_t off, int key, int channel = 0) {
        QByteArray start;
        start.append(char(0x90 | channel));
        start.append(char(key));
        start.append(char(100));
        events_.push_back({on, 2, start});
        if (off >= 0) {
            QByteArray end;
            end.append(char(0x80 | channel));
            end.append(char(key));
            end.append(char(0));
            events_.push_back({off, 0, end});
        }
        return *this;
    }
    // Notes one after another from `at`, each `length` ticks.
    Track& line(std::int64_t at, std::int64_t length, const std::vector<int>& keys,
                int channel = 0) {
        for (int key : keys) {
            note(at, at + length, key, channel);
            at += length;
        }
        return *this;
    }

    QByteArray chunk() const {
        std::vector<Event> sorted = events_;
        // Stable, so events with the same tick and order stay as they were added; syllables at one
        // tick depend on it.
        std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
            return a.tick < b.tick || (a.tick == b.tick && a.order < b.order);
        });
        QByteArray body;
        std::int64_t last = 0;
        for (const Event& event : sorted) {
            body += quantity(std::uint32_t(event.tick - last)) + event.bytes;
            last = event.tick;
        }
        // The length is given because the bytes contain zeros. The end mark has delta 0, so the
        // track ends at its last event.
        body += QByteArray("\x00\xFF\x2F\x00", 4);
        return "MTrk" + u32(std::uint32_t(body.size())) + body;
    }

private:
    struct Event {
        std::int64_t tick;
        // Rank within a tick: 0 for a note-off, 1 for a meta-event, 2 for a note-on. A repeated
        // key is thus released before it is struck again.
        int order;
        QByteArray bytes;
    };
    std::vector<Event> events_;
};

inline QByteArray header(int format, int tracks, int division = quarter) {
    return "MThd" + u32(6) + u16(format) + u16(tracks) + u16(division);
}

inline QByteArray file(const std::vector<Track>& tracks, int format = 1, int division = quarter) {
    QByteArray out = header(format, int(tracks.size()), division);
    for (const Track& track : tracks)
        out += track.chunk();
    return out;
}

} // namespace midi_fixture
