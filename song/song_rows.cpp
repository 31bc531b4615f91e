/*
 * Supplies the row labels of the grid, as a fixed list of source texts and one by one in the
 * interface's language. Both ways ask voice_of_row() first and turn to `own_labels` only for a row
 * that is no voice.
 */
#include "song/song_rows.h"

#include <QCoreApplication>

#include "song/voice.h"

namespace song_rows {
namespace {
// The rows that are no voice; a voice row's name is the voice's own.
const char* const own_labels[count] = {QT_TRANSLATE_NOOP("SongRows", "Marika"),
                                       QT_TRANSLATE_NOOP("SongRows", "Mesure"),
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       nullptr,
                                       QT_TRANSLATE_NOOP("SongRows", "Tonony 1"),
                                       QT_TRANSLATE_NOOP("SongRows", "Tonony 2"),
                                       QT_TRANSLATE_NOOP("SongRows", "Tonony 3"),
                                       QT_TRANSLATE_NOOP("SongRows", "Tonony 4"),
                                       QT_TRANSLATE_NOOP("SongRows", "Tonony 5"),
                                       QT_TRANSLATE_NOOP("SongRows", "Tonony 6")};

// Runs while the program's globals are set up; the voice table it reads is constexpr, so it is
// ready whatever the order of the source files.
QStringList all_labels() {
    QStringList list;
    for (int row = 0; row < count; ++row) {
        const std::optional<Voice> voice = voice_of_row(row);
        list << QString::fromUtf8(voice ? voice_traits(*voice).shown_name : own_labels[row]);
    }
    return list;
}
} // namespace

const QStringList labels = all_labels();

QString label(int row) {
    // Checked first, as the row indexes `own_labels` below.
    if (row < 0 || row >= count)
        return {};
    // Voice rows must return here, since their entries in `own_labels` are null.
    if (const std::optional<Voice> voice = voice_of_row(row))
        return voice_name(*voice);
    return QCoreApplication::translate("SongRows", own_labels[row]);
}
} // namespace song_rows
