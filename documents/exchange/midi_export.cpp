/*
 * Turns a song's playback plan into the bytes of a Standard MIDI File. song_midi settles the tempo
 * first, since that can fail, then fills a tempo track and one TrackWriter per voice, and joins
 * the finished chunks behind the header. ticks_at converts beat times to ticks for notes, key
 * changes and the end of the song, so they share one scale. Each writer remembers the tick of its
 * last event, so events must reach it in time order, and chunk() closes it.
 */
#include "documents/exchange/midi_export.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include <QCoreApplication>

#include "notation/rational.h"
#include "song/voice.h"

namespace {

// One track's bytes; events are given at absolute ticks in order and written
// with the delta from the previous one.
class TrackWriter {
public:
    void meta(std::int64_t tick, int type, const QByteArray& data) {
        delta(tick);
        bytes_.append(char(0xFF));
        bytes_.append(char(type));
        length(data.size());
        bytes_.append(data);
    }
    // Data bytes are cut to seven bits because a set high bit would make a reader take them for a
    // new status.
    void channel_message(std::int64_t tick, int status, int first, int second) {
        delta(tick);
        bytes_.append(char(status));
        bytes_.append(char(first & 0x7F));
        bytes_.append(char(second & 0x7F));
    }
    // Appends the end-of-track event to the writer's own bytes before measuring them, so it is to
    // be called once, last. An end earlier than the last event moves to that event.
    QByteArray chunk(std::int64_t end_tick) {
        meta(std::max(end_tick, last_), 0x2F, {});
        QByteArray out("MTrk");
        append_u32(out, std::uint32_t(bytes_.size()));
        return out + bytes_;
    }

    static void append_u32(QByteArray& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.append(char((value >> shift) & 0xFF));
    }

private:
    // A tick earlier than the last one is written as simultaneous with it, since a delta cannot be
    // negative.
    void delta(std::int64_t tick) {
        tick = std::max(tick, last_);
        length(tick - last_);
        last_ = tick;
    }
    // A variable-length quantity: seven bits a byte, the high bit set on all
    // but the last.
    void length(std::int64_t value) {
        // The cap is the largest value that four groups of seven bits hold. Groups are cut from
        // the low end and written from the high end: 480 gives 96, then 3, and goes out as 0x83
        // 0x60.
        std::uint64_t v = std::uint64_t(std::min<std::int64_t>(value, 0x0FFFFFFF));
        std::array<char, 5> groups{};
        int n = 0;
        // Runs at least once, so that zero still takes its one byte.
        do {
            groups[n++] = char(v & 0x7F);
            v >>= 7;
        } while (v != 0);
        while (n > 1)
            bytes_.append(char(groups[--n] | 0x80));
        bytes_.append(groups[0]);
    }

    QByteArray bytes_;
    std::int64_t last_ = 0;
};

std::int64_t ticks_at(const Rational& time, int cell_ticks) {
    // Beat times are twelfths at the finest (quarters and triplets), so this
    // is whole; a stray finer value goes to the nearest tick.
    const Rational ticks = time * Rational(cell_ticks);
    // Adding a half before the floor rounds to the nearest tick; a third of a 480-tick cell is
    // exactly 160.
    const std::int64_t whole = (ticks + Rational(1, 2)).floor();
    return std::max<std::int64_t>(whole, 0);
}

QByteArray time_signature_data(const ScoreExport& score) {
    const bool eighths = score.counts_in_eighths;
    QByteArray data;
    data.append(char(score.beats_per_measure()));
    data.append(char(eighths ? 3 : 2));   // the denominator as a power of two
    data.append(char(eighths ? 36 : 24)); // MIDI clocks per click: dotted quarter or quarter
    data.append(char(8));                 // 32nd notes per quarter
    return data;
}

QByteArray key_signature_data(const QString& key) {
    QByteArray data;
    // Flats are negative and go out as a two's complement byte: three flats are 0xFD.
    data.append(char(std::int8_t(key_fifths(key))));
    data.append(char(0)); // major
    return data;
}

} // namespace

std::optional<int> midi_tempo(const ScoreExport& score) {
    // 60,000,000 / tempo x factor / 1000, doubled when a cell is an eighth.
    const std::int64_t numerator =
        std::int64_t(60000) * score.plan.factor * (score.counts_in_eighths ? 2 : 1);
    if (score.plan.tempo <= 0)
        return std::nullopt;
    // Adding half the divisor rounds to nearest. With factor 1000, tempo 120 and quarter cells,
    // 60,000,000 / 120 gives 500,000; eighth cells give 1,000,000.
    const std::int64_t micros =
        (2 * numerator + score.plan.tempo) / (2 * std::int64_t(score.plan.tempo));
    if (micros > 0xFFFFFF)
        return std::nullopt;
    return int(micros);
}

std::optional<QByteArray> song_midi(const Song& song, QString& error) {
    const std::optional<ScoreExport> score = read_score_export(song, error);
    return score ? song_midi(song, *score, error) : std::nullopt;
}

std::optional<QByteArray> song_midi(const Song& song, const ScoreExport& score, QString& error) {
    const std::optional<int> tempo = midi_tempo(score);
    if (!tempo) {
        error = QCoreApplication::translate("ScoreExport", "tempo trop lent pour un fichier MIDI");
        return std::nullopt;
    }
    const int cell_ticks =
        score.counts_in_eighths ? midi_ticks_per_quarter / 2 : midi_ticks_per_quarter;
    // The tempo track lasts until the last playback event, although its own events may stop much
    // earlier.
    std::int64_t end_tick = 0;
    for (const PlaybackEvent& event : score.plan.events)
        end_tick = std::max(end_tick, ticks_at(event.time, cell_ticks));

    TrackWriter tempo_track;
    const QString title = song.title.trimmed();
    if (!title.isEmpty())
        tempo_track.meta(0, 0x03, title.toUtf8());
    // The events at tick 0 go in before the key marks, whose ticks may be later.
    tempo_track.meta(0, 0x58, time_signature_data(score));
    QByteArray tempo_data;
    for (int shift = 16; shift >= 0; shift -= 8)
        tempo_data.append(char((*tempo >> shift) & 0xFF));
    tempo_track.meta(0, 0x51, tempo_data);
    // A mark that repeats the key before it writes nothing.
    QString key_in_force;
    for (const auto& [beat, key] : score.plan.key_marks) {
        if (key != key_in_force)
            tempo_track.meta(ticks_at(Rational(beat), cell_ticks), 0x59, key_signature_data(key));
        key_in_force = key;
    }
    QList<QByteArray> tracks{tempo_track.chunk(end_tick)};

    // Goes through the whole plan once per voice. The track name waits for the voice's first
    // event, so a silent voice leaves no track.
    for (Voice voice : all_voices) {
        const VoiceTraits& traits = voice_traits(voice);
        const int channel = traits.channel;
        TrackWriter track;
        bool has_notes = false;
        for (const PlaybackEvent& event : score.plan.events) {
            if (event.channel != channel)
                continue;
            if (!has_notes)
                track.meta(0, 0x03, QByteArray(traits.written_name));
            has_notes = true;
            const std::int64_t tick = ticks_at(event.time, cell_ticks);
            if (event.is_on())
                track.channel_message(tick, 0x90 | channel, event.pitch, event.velocity);
            else
                track.channel_message(tick, 0x80 | channel, event.pitch, 0);
        }
        // End tick 0 lets chunk() close the track at its last event.
        if (has_notes)
            tracks << track.chunk(0);
    }

    QByteArray file("MThd");
    TrackWriter::append_u32(file, 6);
    // Format, number of tracks and ticks per quarter, each as two bytes, high byte first: the six
    // bytes announced above.
    const int header[3] = {1, int(tracks.size()), midi_ticks_per_quarter};
    for (int value : header) {
        file.append(char((value >> 8) & 0xFF));
        file.append(char(value & 0xFF));
    }
    for (const QByteArray& track : tracks)
        file += track;
    return file;
}
