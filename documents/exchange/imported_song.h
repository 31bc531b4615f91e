#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "documents/exchange/musicxml_score.h"
#include "documents/project/project_record.h"
#include "notation/rational.h"
#include "song/voice.h"

// What every import shares once the score's notes are known per voice, in
// beats: writing them into beat cells, the words under them, the report, and
// the song they make.

// A place of the imported song that could not be written exactly as the
// score has it. The measure is the song's (counted from 1, repeats written
// out); a remark about the whole score has no measure, one about no single
// voice has no voice.
struct ImportRemark {
    std::optional<int> measure;
    std::optional<Voice> voice;
    QString what;
    friend bool operator==(const ImportRemark&, const ImportRemark&) = default;
};

// How far the written rhythm strays from the score's, over all voices.
struct RhythmFigures {
    std::int64_t approximated_beats = 0; // in the stretches of beats written otherwise
    Rational largest_onset_error;        // in beats
    std::int64_t notes = 0;              // every note that sings, each written once
};

struct SongImport {
    ProjectRecord record; // what opening the song would read
    Song song;            // the page it gives
    std::vector<ImportRemark> remarks;
    RhythmFigures figures;
};

// One line of the report, "Mesure 12, alto : ...".
QString remark_text(const ImportRemark& remark);
// The report's words for a voice, in the middle of a sentence.
QString voice_in_report(Voice voice);

// The report, each remark once, the count bounded.
class ImportRemarks {
public:
    void add(std::optional<int> measure, std::optional<Voice> voice, const QString& what);
    std::vector<ImportRemark> take();

private:
    std::vector<ImportRemark> list_;
    int untold_ = 0;
};

// Beat -> the key from that beat on (the major key's position among the note
// letters, C = 0), the first entry being the song's key at beat 0.
using SongKeys = std::map<std::int64_t, int>;
int key_at(const SongKeys& keys, std::int64_t beat);

// A note of one voice, in beats from the song's start, with its words.
struct ImportedNote {
    Rational onset;
    Rational end;
    int midi = 0;
    std::vector<MusicXmlLyric> lyrics;
};

// Where one voice is written.
struct VoicePlace {
    int voice = 0; // 0 soprano ... 3 bass
    int beats_per_measure = 4;
    const SongKeys* keys = nullptr;
    ImportRemarks* remarks = nullptr;

    int measure_of(const Rational& beat) const { return int(beat.floor() / beats_per_measure) + 1; }
    void remark(const Rational& beat, const QString& what) const {
        remarks->add(measure_of(beat), voice_at(voice), what);
    }
    bool upper() const { return voice == 0 || voice == 2; }
};

struct ImportedVoice {
    QStringList cells; // one per beat
    std::map<std::int64_t, std::array<QString, 6>> lyrics;
    std::int64_t approximated_beats = 0;
    Rational largest_onset_error;
    std::int64_t notes = 0;
};

// The notes (in order, one per onset, none overlapping the next) written
// into `beats` beat cells or more, by the nearest-writable search; what could
// not be written exactly is reported.
ImportedVoice write_imported_voice(const std::vector<ImportedNote>& notes, std::int64_t beats,
                                   const VoicePlace& place);

struct ImportedHeader {
    QString title;
    QString time_signature; // one of the offered ones
    QString tempo;
    QString author;
};

// The song of four written voices: measures enough for every cell, key marks
// where the key changes, the words of the first voice that has some.
// Throws ImportError past max_record_measures.
SongImport imported_song(const ImportedHeader& header, const SongKeys& keys,
                         std::array<ImportedVoice, 4> voices, std::int64_t measures,
                         ImportRemarks& remarks);
