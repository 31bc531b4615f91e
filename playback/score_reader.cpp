/*
 * Turns the song grid into what playback needs: the keys by beat and, for each voice, a list of
 * timed notes and rests. read_columns checks the cells and places the key marks, gather_voice_rows
 * reduces each row to its beat cells, and fill_voice_notes joins the two by looking up the key in
 * force at each cell's index. That index must mean the same beat in both passes, so a separator
 * column has to be one in the soprano row and in the other rows alike.
 */
#include "playback/score_reader.h"

#include "notation/beat_cell_check.h"
#include "notation/beat_cell_parser.h"
#include "notation/keys.h"
#include "song/voice.h"

#include <QHash>

ColumnPass read_columns(const Song& grid, const QString& form_key) {
    ColumnPass pass;
    pass.key_marks[0] = form_key;
    int beat = 0;
    const int columns = grid.column_count();
    for (int column = 0; column < columns; ++column) {
        const QString mark = grid.text(song_rows::marks, column);
        if (!mark.isEmpty()) {
            // The mark is stored before this column is counted: on a beat column it takes that
            // beat's index, on a separator column the next one's. After two beats, both give
            // key_marks[2]. A mark at beat 0 replaces form_key, and an unresolved one changes
            // nothing.
            if (std::optional<QString> key = resolve_key_mark(prepare_key_mark(mark)))
                pass.key_marks[beat] = *key;
        }
        if (!song_rows::is_separator_text(grid.text(song_rows::soprano, column)))
            ++beat;
        for (Voice voice : all_voices) {
            const int row = voice_traits(voice).row;
            const QString text = grid.text(row, column);
            if (!text.isEmpty() && !song_rows::is_separator_text(text) &&
                check_cell_content(text)) {
                pass.key_marks.clear();
                pass.refused = CellPosition{row, column};
                return pass;
            }
        }
    }
    return pass;
}

QList<QStringList> gather_voice_rows(const Song& grid) {
    QList<QStringList> voices;
    const int columns = grid.column_count();
    for (Voice voice : all_voices) {
        const int row = voice_traits(voice).row;
        QStringList cells;
        for (int column = 0; column < columns; ++column) {
            const QString text = grid.text(row, column).trimmed();
            if (!song_rows::is_separator_text(text))
                cells << text;
        }
        voices << cells;
    }
    return voices;
}

QString key_in_force(const KeyMarkTable& key_marks, int beat_index) {
    // With marks at beats 0 and 4, beat 3 stops at the entry for 4 and steps back to 0; beat 4
    // reaches the end and steps back to 4.
    auto it = key_marks.upper_bound(beat_index);
    // The entry for beat 0 always exists, so there is one at or before any beat.
    return it == key_marks.begin() ? QString() : std::prev(it)->second;
}

std::optional<QString> pitch_at_beat(const QString& token, const KeyMarkTable& key_marks, int voice,
                                     int index_note) {
    if (token.isEmpty())
        return QString();
    return pitch_name_of(token, key_in_force(key_marks, index_note), voice);
}

void fill_voice_notes(const QStringList& cells, int voice, const KeyMarkTable& key_marks,
                      VoiceNotes& notes) {
    // A song repeats a few cell texts and syllables many times over, and
    // both readings are pure: each distinct one is worked out once.
    QHash<QString, ParsedCell> parsed;
    QHash<QString, std::optional<QString>> pitches;
    QString pitches_key;
    Rational offset(0, 1);
    for (int index = 0; index < cells.size(); ++index) {
        auto found = parsed.constFind(cells[index]);
        if (found == parsed.cend())
            found = parsed.insert(cells[index], get_all_note_and_duration(cells[index]));
        const ParsedCell& cell = found.value();
        const QString key = key_in_force(key_marks, index);
        // A pitch depends on the key as well, so cached pitches last only until the key changes;
        // parsed cells depend on their text alone and are kept.
        if (key != pitches_key) {
            pitches.clear();
            pitches_key = key;
        }
        for (int i = 0; i < cell.tokens.size(); ++i) {
            const QString& token = cell.tokens[i];
            const Rational duration = cell.durations[i];
            // A hold lengthens the last entry, even a rest or one from an earlier cell; with no
            // entry yet, only time moves on.
            if (token == "-") {
                if (!notes.empty())
                    notes.back().duration += duration;
                offset += duration;
                continue;
            }
            auto pitch = pitches.constFind(token);
            if (pitch == pitches.cend())
                pitch = pitches.insert(token, pitch_at_beat(token, key_marks, voice, index));
            const std::optional<QString>& sound = pitch.value();
            if (!sound)
                continue; // no pitch: dropped, and time does not move
            notes.push_back({offset, *sound, duration});
            offset += duration;
        }
    }
}
