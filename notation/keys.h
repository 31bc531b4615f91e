#pragma once

#include <optional>

#include <QMap>
#include <QString>
#include <QStringList>

// The sol-fa vocabulary: chromatic syllables, octave marks, keys and the
// mapping of a marked syllable to a pitch for a key and a voice. Pure data and
// pure functions.

// Two parallel lists of 36 entries: the marked syllables ("d,", "d", "d'",
// "di,", ... "t'") and the pitch name each one sounds at.
struct SyllableScale {
    QStringList syllables;
    QStringList pitch_names;
};

// The twelve chromatic syllables, semitones 0 to 11 above the key note.
extern const QStringList CHROMATIC_SYLLABLES;
// The note letters in semitone order from C, sharps only.
extern const QStringList NOTE_LETTERS;
// The names a key mark of the marks row may give, flats included.
extern const QStringList KEY_MARK_NAMES;
// The flat names of the five sharp keys, used wherever a key is shown to a reader.
extern const QMap<QString, QString> CHANGE_KEY_BEMOL;

// The scale of `key` (one of ALL_KEYS_LIST) for voice number `voice`
// (1 soprano ... 4 bass). Throws std::invalid_argument for any other key.
SyllableScale scale_generator(const QString& key = "C", int voice = 1);

// The pitch name of a marked syllable in a key and voice, or nothing when the
// token is not one of the 36 marked syllables ("", "-", ",", "d,,"...).
// Same result as the lookup in scale_generator(key, voice), without building
// the scale; throws std::invalid_argument for a key outside the twelve.
std::optional<QString> pitch_name_of(const QString& token, const QString& key, int voice);

// The MIDI note number of a pitch name such as "C#4" (C4 = 60).
// Throws std::invalid_argument for a text that is no pitch name.
int midi_number(const QString& pitch_name);

// The key as a reader sees it: "Db" for C#, ..., "Bb" for A#, else the key itself.
QString key_display_name(const QString& key);

// A marks-row cell made ready for resolution: trimmed, lower-cased, and every
// "do dia " taken out; or, for a cell that begins with "Key " or "Key: " (any
// letter case), what follows it, lower-cased.
QString prepare_key_mark(const QString& marks_cell_text);

// The key a prepared key mark names (one of ALL_KEYS_LIST, flats given by
// their sharp equivalent), or nothing when the text is not a key mark name.
std::optional<QString> resolve_key_mark(const QString& prepared_text);
