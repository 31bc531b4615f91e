#pragma once

#include <QString>
#include <QStringList>

// The twelve rows of a song, top to bottom: the marks, the measure numbers,
// the four voices (soprano to bass) and six lines of lyrics. Every other
// file names rows through these.
namespace song_rows {
inline constexpr int marks = 0;
inline constexpr int measure_numbers = 1;
inline constexpr int soprano = 2;
inline constexpr int alto = 3;
inline constexpr int tenor = 4;
inline constexpr int bass = 5;
inline constexpr int first_lyric = 6;
inline constexpr int count = 12;
inline constexpr int voice_count = bass - soprano + 1;
inline constexpr int lyric_count = count - first_lyric;

constexpr bool is_voice(int row) {
    return row >= soprano && row <= bass;
}
constexpr bool is_lyric(int row) {
    return row >= first_lyric && row < count;
}
// The voice row of voice 1 (soprano) to 4 (bass).
constexpr int voice_row(int voice) {
    return soprano + voice - 1;
}

// The texts that stand between two beat cells of a voice row.
inline bool is_separator_text(const QString& text) {
    return text == ":" || text == "|";
}

// What the grid shows in front of each row, as the interface's own texts;
// label() gives them translated. The voice rows show the voices' names.
extern const QStringList labels;

// The label of a row in the language of the interface.
QString label(int row);
} // namespace song_rows
