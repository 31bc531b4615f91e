#pragma once

#include <QCoreApplication>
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
// label() gives them translated.
inline const QStringList labels = {
    QT_TRANSLATE_NOOP("SongRows", "Marika"),   QT_TRANSLATE_NOOP("SongRows", "Mesure"),
    QT_TRANSLATE_NOOP("SongRows", "Soprano"),  QT_TRANSLATE_NOOP("SongRows", "Alto"),
    QT_TRANSLATE_NOOP("SongRows", "Ténor"),    QT_TRANSLATE_NOOP("SongRows", "Basse"),
    QT_TRANSLATE_NOOP("SongRows", "Tonony 1"), QT_TRANSLATE_NOOP("SongRows", "Tonony 2"),
    QT_TRANSLATE_NOOP("SongRows", "Tonony 3"), QT_TRANSLATE_NOOP("SongRows", "Tonony 4"),
    QT_TRANSLATE_NOOP("SongRows", "Tonony 5"), QT_TRANSLATE_NOOP("SongRows", "Tonony 6")};

// The label of a row in the language of the interface.
inline QString label(int row) {
    return QCoreApplication::translate("SongRows", labels.value(row).toUtf8().constData());
}
} // namespace song_rows
