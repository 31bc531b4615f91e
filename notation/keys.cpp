#include "notation/keys.h"

#include <stdexcept>

#include "notation/time_signature.h"

const QStringList CHROMATIC_SYLLABLES = {"d",  "di", "r",  "ri", "m",  "f",
                                         "fi", "s",  "si", "l",  "ta", "t"};
const QStringList NOTE_LETTERS = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
const QStringList KEY_MARK_NAMES = {"A",  "B",  "C",  "D",  "E",  "F",  "G",  "Ab", "Bb",
                                    "Db", "Eb", "Gb", "G#", "A#", "C#", "D#", "F#"};
const QMap<QString, QString> CHANGE_KEY_BEMOL = {
    {"C#", "Db"}, {"D#", "Eb"}, {"F#", "Gb"}, {"G#", "Ab"}, {"A#", "Bb"}};

namespace {
const char* const octave_marks[3] = {",", "", "'"};

char16_t ascii_lower(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') ? char16_t(u + ('a' - 'A')) : u;
}

int key_index(const QString& key) {
    const int k = ALL_KEYS_LIST.indexOf(key);
    if (k < 0)
        throw std::invalid_argument("unknown key: " + key.toStdString());
    return k;
}

// Tenor and bass read the scale an octave below soprano and alto.
int start_octave(int voice) {
    return (voice == 3 || voice == 4) ? 2 : 3;
}

QString pitch_name_at(int key, int voice, int position) {
    const int semitone = key + position;
    return NOTE_LETTERS[semitone % 12] + QString::number(start_octave(voice) + semitone / 12);
}

// Position of a chromatic syllable written with one or two ASCII letters, or -1.
int syllable_index(QChar first, QChar second) {
    const char16_t a = first.unicode();
    const char16_t b = second.unicode();
    if (b == 0) {
        switch (a) {
        case 'd':
            return 0;
        case 'r':
            return 2;
        case 'm':
            return 4;
        case 'f':
            return 5;
        case 's':
            return 7;
        case 'l':
            return 9;
        case 't':
            return 11;
        default:
            return -1;
        }
    }
    if (b == 'i') {
        switch (a) {
        case 'd':
            return 1;
        case 'r':
            return 3;
        case 'f':
            return 6;
        case 's':
            return 8;
        default:
            return -1;
        }
    }
    return (a == 't' && b == 'a') ? 10 : -1;
}

// Position of a marked syllable among the 36 of every scale, or -1.
int marked_syllable_index(const QString& token) {
    const int n = token.size();
    if (n < 1 || n > 3)
        return -1;
    int group = 1;
    int letters = n;
    const QChar last = token[n - 1];
    if (last == QLatin1Char(',')) {
        group = 0;
        --letters;
    } else if (last == QLatin1Char('\'')) {
        group = 2;
        --letters;
    }
    if (letters < 1 || letters > 2)
        return -1;
    const int syllable = syllable_index(token[0], letters == 2 ? token[1] : QChar());
    return syllable < 0 ? -1 : group * 12 + syllable;
}
} // namespace

SyllableScale scale_generator(const QString& key, int voice) {
    const int k = key_index(key);
    SyllableScale scale;
    scale.syllables.reserve(36);
    scale.pitch_names.reserve(36);
    for (int i = 0; i < 36; ++i) {
        scale.syllables.append(CHROMATIC_SYLLABLES[i % 12] + QLatin1String(octave_marks[i / 12]));
        scale.pitch_names.append(pitch_name_at(k, voice, i));
    }
    return scale;
}

std::optional<QString> pitch_name_of(const QString& token, const QString& key, int voice) {
    const int k = key_index(key);
    const int position = marked_syllable_index(token);
    if (position < 0)
        return std::nullopt;
    return pitch_name_at(k, voice, position);
}

int midi_number(const QString& pitch_name) {
    const int n = pitch_name.size();
    const int letter_length = (n > 1 && pitch_name[1] == QLatin1Char('#')) ? 2 : 1;
    const int letter = n > 0 ? NOTE_LETTERS.indexOf(pitch_name.left(letter_length)) : -1;
    // The octave is one decimal digit, or -1 for the lowest MIDI octave; signs,
    // spaces or leading zeros would only give other names of one pitch.
    const QStringView octave_text = QStringView(pitch_name).mid(letter_length);
    int octave = -2;
    if (octave_text.size() == 1 && octave_text[0].isDigit() && octave_text[0].unicode() < 128)
        octave = octave_text[0].unicode() - '0';
    else if (octave_text == QLatin1String("-1"))
        octave = -1;
    if (letter < 0 || octave < -1)
        throw std::invalid_argument("not a pitch name: " + pitch_name.toStdString());
    return 12 * (octave + 1) + letter;
}

QString key_display_name(const QString& key) {
    return CHANGE_KEY_BEMOL.value(key, key);
}

QString prepare_key_mark(const QString& marks_cell_text) {
    const QString text = marks_cell_text.trimmed();
    // The English form, as printed editions write it: "Key G" or "Key: G",
    // the word in ASCII letters of any case so no other script folds into it.
    for (const QLatin1String english : {QLatin1String("key: "), QLatin1String("key ")}) {
        bool equal = text.size() > english.size();
        for (int i = 0; i < english.size() && equal; ++i)
            equal = ascii_lower(text[i]) == char16_t(english[i].unicode());
        if (equal)
            return text.mid(english.size()).toLower();
    }
    return text.toLower().remove(QStringLiteral("do dia "));
}

std::optional<QString> resolve_key_mark(const QString& prepared_text) {
    // Letter case is ignored for ASCII only, so no other script's letter can
    // fold into a key name.
    for (const QString& name : KEY_MARK_NAMES) {
        if (name.size() != prepared_text.size())
            continue;
        bool equal = true;
        for (int i = 0; i < name.size() && equal; ++i)
            equal = ascii_lower(name[i]) == ascii_lower(prepared_text[i]);
        if (!equal)
            continue;
        for (auto it = CHANGE_KEY_BEMOL.cbegin(); it != CHANGE_KEY_BEMOL.cend(); ++it)
            if (it.value() == name)
                return it.key();
        return name;
    }
    return std::nullopt;
}
