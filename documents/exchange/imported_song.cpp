/*
 * Turns the notes of four voices, timed in beats, into a project record and the song it opens as.
 * Each voice first goes through write_imported_voice, which has its notes written into beat cells,
 * spells them as syllables of the key in force, and files their words by beat. Whatever departs
 * from the score is reported through the ImportRemarks that the voice's VoicePlace points to.
 * imported_song then brings the four voices to one length and interleaves them column by column;
 * it also empties the remarks, so it must come last.
 */
#include "documents/exchange/imported_song.h"

#include <algorithm>

#include <QCoreApplication>

#include "documents/exchange/import_error.h"
#include "notation/keys.h"
#include "notation/time_signature.h"
#include "notation/voice_cell_writer.h"

namespace {
constexpr int max_remarks = 500;
// Must stay the size of the arrays in ImportedVoice::lyrics, which are indexed by row.
constexpr int lyric_rows = 6;

// The scale of a key for a voice, by MIDI number: the lowest one and the 36
// syllables from there up.
struct VoiceScale {
    int lowest = 0;
    QStringList syllables;
};

const VoiceScale& voice_scale(int key, int voice) {
    // Scales are built once for a key and voice, then kept. A std::map does not move its entries
    // as it grows, so the references returned stay valid.
    static std::map<std::pair<int, int>, VoiceScale> scales;
    auto found = scales.find({key, voice});
    if (found == scales.end()) {
        const SyllableScale scale = scale_generator(NOTE_LETTERS[key], voice + 1);
        found = scales
                    .emplace(std::make_pair(key, voice),
                             VoiceScale{midi_number(scale.pitch_names.first()), scale.syllables})
                    .first;
    }
    return found->second;
}

// The syllable of a pitch in the key of a beat, and how many octaves up (or
// down, when negative) it had to be moved to fit the scale.
std::pair<QString, int> syllable_of(int midi, std::int64_t beat, const VoicePlace& place) {
    const VoiceScale& scale = voice_scale(key_at(*place.keys, beat), place.voice);
    // With a lowest note of 48 and 36 syllables, MIDI 45 gives -3, moved to 9 with octaves = 1;
    // MIDI 86 gives 38, moved to 26 with octaves = -1. The scale spans more than one octave, so a
    // note raised by the first loop is not lowered again by the second.
    int position = midi - scale.lowest;
    int octaves = 0;
    while (position < 0) {
        position += 12;
        ++octaves;
    }
    while (position >= scale.syllables.size()) {
        position -= 12;
        --octaves;
    }
    return {scale.syllables[position], octaves};
}

void add_lyrics(ImportedVoice& out, std::int64_t beat, const std::vector<MusicXmlLyric>& lyrics) {
    for (const MusicXmlLyric& lyric : lyrics) {
        // Verses count from 1 and must not pass 6. The beat gets its entry here, on its first
        // word, so a voice without words keeps an empty map, which imported_song relies on.
        QString& cell = out.lyrics[beat][std::size_t(lyric.verse - 1)];
        // Syllables of one word sung in one beat are written together.
        if (!cell.isEmpty() && !cell.endsWith('-'))
            cell += ' ';
        cell += lyric.text;
    }
}
} // namespace

QString voice_in_report(Voice voice) {
    // In the order of voice_index; the assertion below checks the count, not the order. The names
    // are only marked for translation here and looked up at the call, in the language then in use.
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("ImportReport", "soprano"), QT_TRANSLATE_NOOP("ImportReport", "alto"),
        QT_TRANSLATE_NOOP("ImportReport", "tenor"), QT_TRANSLATE_NOOP("ImportReport", "bass")};
    static_assert(std::size(names) == all_voices.size());
    return QCoreApplication::translate("ImportReport", names[voice_index(voice)]);
}

QString remark_text(const ImportRemark& remark) {
    const QString voice = remark.voice ? voice_in_report(*remark.voice) : QString();
    // The voice and the text go into one arg() call, so a "%1" inside either is left as it is.
    if (remark.measure && !voice.isEmpty())
        return QCoreApplication::translate("ImportReport", "Mesure %1, %2 : %3")
            .arg(*remark.measure)
            .arg(voice, remark.what);
    if (remark.measure)
        return QCoreApplication::translate("ImportReport", "Mesure %1 : %2")
            .arg(*remark.measure)
            .arg(remark.what);
    if (!voice.isEmpty())
        return QCoreApplication::translate("ImportReport", "%1 : %2").arg(voice, remark.what);
    return remark.what;
}

void ImportRemarks::add(std::optional<int> measure, std::optional<Voice> voice,
                        const QString& what) {
    const ImportRemark remark{measure, voice, what};
    // Looked up before the limit, so a remark already listed adds neither a line nor to the count
    // of untold ones.
    if (std::find(list_.begin(), list_.end(), remark) != list_.end())
        return;
    if (int(list_.size()) < max_remarks)
        list_.push_back(remark);
    else
        ++untold_;
}

// Moves the list out, so it is to be called once, after the last add(). The closing line about
// untold remarks comes on top of the 500.
std::vector<ImportRemark> ImportRemarks::take() {
    if (untold_ > 0)
        list_.push_back(
            {std::nullopt, std::nullopt,
             QCoreApplication::translate("MusicXmlImport", "%n autres remarques non affichées",
                                         nullptr, untold_)});
    return std::move(list_);
}

int key_at(const SongKeys& keys, std::int64_t beat) {
    // upper_bound finds the first change after the beat, and the entry before it is the key in
    // force. With changes at 0 and 16, beat 15 gets the first key and beat 16 the second. Without
    // an entry at or before the beat there would be nothing to step back to, hence the one
    // required at beat 0.
    auto it = keys.upper_bound(beat);
    return std::prev(it)->second;
}

ImportedVoice write_imported_voice(const std::vector<ImportedNote>& exact, std::int64_t beats,
                                   const VoicePlace& place) {
    std::vector<VoiceNote> notes;
    for (const ImportedNote& note : exact)
        notes.push_back({note.onset, note.end, note.midi});
    // The octave shift is dropped here and asked for again below, once a note, so that its remark
    // does not depend on how the writer calls this.
    const WrittenVoice written = write_voice_cells(notes, beats, [&](int midi, std::int64_t beat) {
        return syllable_of(midi, beat, place).first;
    });
    ImportedVoice out;
    out.cells = written.cells;
    out.notes = std::int64_t(exact.size());
    for (std::size_t j = 0; j < exact.size(); ++j) {
        const Rational& onset = written.onsets[j];
        // Words go under the beat where the note was written, not where the score had it: a note
        // moved from 47/12 to 4 has its words at beat 4, not 3.
        add_lyrics(out, onset.floor(), exact[j].lyrics);
        if (const int octaves = syllable_of(exact[j].midi, onset.floor(), place).second)
            place.remark(onset, octaves > 0
                                    ? QCoreApplication::translate(
                                          "MusicXmlImport",
                                          "note hors de la tessiture : écrite %n octaves plus haut",
                                          nullptr, octaves)
                                    : QCoreApplication::translate(
                                          "MusicXmlImport",
                                          "note hors de la tessiture : écrite %n octaves plus bas",
                                          nullptr, -octaves));
        const Rational error = onset - exact[j].onset;
        out.largest_onset_error = std::max(out.largest_onset_error, error < 0 ? -error : error);
    }
    for (const RhythmApproximation& approximation : written.approximations) {
        place.remark(
            Rational(approximation.first_beat),
            approximation.score
                ? QCoreApplication::translate("MusicXmlImport", "rythme approché : %1 pour %2")
                      .arg(approximation.written, *approximation.score)
                : QCoreApplication::translate("MusicXmlImport", "rythme arrondi : %1")
                      .arg(approximation.written));
        // Both ends belong to the stretch: beats 4 to 6 count as 3.
        out.approximated_beats += approximation.last_beat - approximation.first_beat + 1;
    }
    for (std::int64_t beat : written.held_rests)
        place.remark(Rational(beat),
                     QCoreApplication::translate(
                         "MusicXmlImport", "silence trop bref pour s'écrire : la note est tenue"));
    return out;
}

SongImport imported_song(const ImportedHeader& header, const SongKeys& keys,
                         std::array<ImportedVoice, 4> voices, std::int64_t measures,
                         ImportRemarks& remarks) {
    // The :: is needed because the variable hides the function of the same name.
    const int beats_per_measure = ::beats_per_measure(header.time_signature);
    // Notes crowded at the very end may need room past the score's last bar.
    RhythmFigures figures;
    std::optional<int> words_from;
    for (int v = 0; v < 4; ++v) {
        const ImportedVoice& voice = voices[std::size_t(v)];
        // Rounds up to whole measures: 17 cells of 4 beats need (17 + 3) / 4 = 5. The count given
        // is kept when it is larger.
        measures = std::max<std::int64_t>(measures, (voice.cells.size() + beats_per_measure - 1) /
                                                        beats_per_measure);
        figures.approximated_beats += voice.approximated_beats;
        figures.notes += voice.notes;
        figures.largest_onset_error =
            std::max(figures.largest_onset_error, voice.largest_onset_error);
        if (!words_from && !voice.lyrics.empty())
            words_from = v;
    }
    // Checked once the voices have had their say on the length, and before any cell is added to
    // fill them up.
    if (measures > max_record_measures)
        throw ImportError(
            QCoreApplication::translate("MusicXmlImport", "le chant dépasserait %1 mesures")
                .arg(qlonglong(max_record_measures)));
    // The loop below reads a cell of each voice at every beat, so short voices are filled with
    // empty cells.
    for (ImportedVoice& voice : voices)
        while (voice.cells.size() < measures * beats_per_measure)
            voice.cells.append(QString());

    ProjectRecord record;
    record.title = header.title;
    record.time_signature = header.time_signature;
    record.tempo = header.tempo;
    record.key = NOTE_LETTERS[keys.begin()->second];
    record.author = header.author;
    record.measures = measures;
    const int measure_width = columns_per_measure(header.time_signature);
    const std::int64_t columns = measures * measure_width;
    for (std::int64_t c = 0; c < columns; ++c) {
        const int position = int(c % measure_width);
        // Two columns make a beat, and only the first of them holds anything. With 8 columns for 4
        // beats, column 13 is position 5 of the second measure: beat 4 + 2 = 6, second half, left
        // blank.
        const std::int64_t beat = (c / measure_width) * beats_per_measure + position / 2;
        const bool beat_cell = position % 2 == 0;
        QString mark;
        // The key at beat 0 is already the record's own key and gets no mark.
        if (beat_cell && beat > 0 && keys.count(beat))
            mark = "Do dia " + key_display_name(NOTE_LETTERS[keys.at(beat)]);
        record.marks.append(mark);
        // The record's lists are flat: a column adds one mark, four voice cells and six lyric
        // cells. Blanks are appended too, since a cell is known only by its position.
        for (const ImportedVoice& voice : voices)
            record.voices.append(beat_cell ? voice.cells[int(beat)] : QString());
        for (int row = 0; row < lyric_rows; ++row) {
            QString words;
            if (beat_cell && words_from) {
                const auto& lyrics = voices[std::size_t(*words_from)].lyrics;
                const auto found = lyrics.find(beat);
                if (found != lyrics.end())
                    words = found->second[std::size_t(row)];
            }
            record.lyrics.append(words);
        }
    }
    // Must be made before the return, which moves the record away.
    Song song = opened_song(record);
    return {std::move(record), std::move(song), remarks.take(), figures};
}
