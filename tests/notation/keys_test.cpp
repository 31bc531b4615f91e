/*
 * Checks how syllables become pitches in a key, and how written key marks become keys.
 * scale_generator builds parallel lists of syllables and pitch names, pitch_name_of looks up one
 * syllable, and midi_number turns a pitch name into a number, so the tests hold the three against
 * each other. The later tests follow a key mark's text through prepare_key_mark and then
 * resolve_key_mark, whose result is one of the sharp-based key names or nothing.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "notation/keys.h"
#include "notation/time_signature.h"

namespace {
// One row of a scale table: a syllable and the pitches of its low, middle and
// high forms.
struct ScaleRow {
    const char* syllable;
    // Indexed like marks: 0 is the low form, 1 the middle, 2 the high. The same index picks the
    // number in midi.
    const char* pitch[3];
    int midi[3];
};

// The middle octave has no mark, so its token is the bare syllable. The order must match the
// columns of ScaleRow.
const char* const marks[3] = {",", "", "'"};

// Tests each pitch in three ways: at the syllable's position in the generated scale, through the
// direct lookup, and as a MIDI number. The key, voice and token are put in the trace because all
// rows fail on the same lines.
void expect_scale(const QString& key, int voice, const std::vector<ScaleRow>& table) {
    const SyllableScale scale = scale_generator(key, voice);
    for (const ScaleRow& row : table) {
        for (int group = 0; group < 3; ++group) {
            const QString token = QString(row.syllable) + marks[group];
            SCOPED_TRACE(
                QString("key %1 voice %2 token %3").arg(key).arg(voice).arg(token).toStdString());
            const int position = scale.syllables.indexOf(token);
            // indexOf gives -1 for a missing syllable, so this must stop before the value is used
            // as an index. It leaves only this helper, and the calling test goes on with its next
            // call.
            ASSERT_GE(position, 0);
            EXPECT_EQ(scale.pitch_names[position], row.pitch[group]);
            EXPECT_EQ(pitch_name_of(token, key, voice), QString(row.pitch[group]));
            EXPECT_EQ(midi_number(row.pitch[group]), row.midi[group]);
        }
    }
}
} // namespace

TEST(SyllableScale, KeyCForSopranoAndAlto) {
    const std::vector<ScaleRow> table = {
        {"d", {"C3", "C4", "C5"}, {48, 60, 72}},     {"di", {"C#3", "C#4", "C#5"}, {49, 61, 73}},
        {"r", {"D3", "D4", "D5"}, {50, 62, 74}},     {"ri", {"D#3", "D#4", "D#5"}, {51, 63, 75}},
        {"m", {"E3", "E4", "E5"}, {52, 64, 76}},     {"f", {"F3", "F4", "F5"}, {53, 65, 77}},
        {"fi", {"F#3", "F#4", "F#5"}, {54, 66, 78}}, {"s", {"G3", "G4", "G5"}, {55, 67, 79}},
        {"si", {"G#3", "G#4", "G#5"}, {56, 68, 80}}, {"l", {"A3", "A4", "A5"}, {57, 69, 81}},
        {"ta", {"A#3", "A#4", "A#5"}, {58, 70, 82}}, {"t", {"B3", "B4", "B5"}, {59, 71, 83}},
    };
    expect_scale("C", 1, table);
    expect_scale("C", 2, table);
}

// Octave numbers change at C, not at the key note. In key A the middle "d" is A3, 57, and "ri",
// three semitones higher, is already C4, 60.
TEST(SyllableScale, KeyAForTenorAndBass) {
    const std::vector<ScaleRow> table = {
        {"d", {"A2", "A3", "A4"}, {45, 57, 69}},     {"di", {"A#2", "A#3", "A#4"}, {46, 58, 70}},
        {"r", {"B2", "B3", "B4"}, {47, 59, 71}},     {"ri", {"C3", "C4", "C5"}, {48, 60, 72}},
        {"m", {"C#3", "C#4", "C#5"}, {49, 61, 73}},  {"f", {"D3", "D4", "D5"}, {50, 62, 74}},
        {"fi", {"D#3", "D#4", "D#5"}, {51, 63, 75}}, {"s", {"E3", "E4", "E5"}, {52, 64, 76}},
        {"si", {"F3", "F4", "F5"}, {53, 65, 77}},    {"l", {"F#3", "F#4", "F#5"}, {54, 66, 78}},
        {"ta", {"G3", "G4", "G5"}, {55, 67, 79}},    {"t", {"G#3", "G#4", "G#5"}, {56, 68, 80}},
    };
    expect_scale("A", 3, table);
    expect_scale("A", 4, table);
}

// The 36 syllables rise by one semitone each, so a pitch follows from its index alone. For key A
// (position 9), voice 3 and the middle "d" (index 12), the number is 12 * (2 + 1) + 9 + 12 = 57,
// which is A3.
TEST(SyllableScale, EveryKeyAndVoiceAgreesWithTheLookupAndStaysInRange) {
    const SyllableScale c_scale = scale_generator();
    ASSERT_EQ(c_scale.syllables.size(), 36);
    EXPECT_EQ(c_scale.syllables.mid(0, 4), QStringList({"d,", "di,", "r,", "ri,"}));
    EXPECT_EQ(c_scale.syllables.last(), "t'");
    // The two start at opposite ends of the MIDI range, so the first pitch replaces both.
    int lowest = 127;
    int highest = 0;
    for (const QString& key : ALL_KEYS_LIST) {
        // The position doubles as the number of semitones above C, so ALL_KEYS_LIST has to stay in
        // rising order from C.
        const int key_position = ALL_KEYS_LIST.indexOf(key);
        for (int voice = 1; voice <= 4; ++voice) {
            const SyllableScale scale = scale_generator(key, voice);
            ASSERT_EQ(scale.syllables, c_scale.syllables);
            ASSERT_EQ(scale.pitch_names.size(), 36);
            // Voices 3 and 4 begin an octave below voices 1 and 2.
            const int start_octave = voice >= 3 ? 2 : 3;
            for (int i = 0; i < 36; ++i) {
                const int midi = midi_number(scale.pitch_names[i]);
                EXPECT_EQ(midi, 12 * (start_octave + 1) + key_position + i);
                EXPECT_EQ(pitch_name_of(scale.syllables[i], key, voice), scale.pitch_names[i]);
                lowest = std::min(lowest, midi);
                highest = std::max(highest, midi);
            }
        }
        // Alto sings the soprano's pitches, tenor the bass's.
        EXPECT_EQ(scale_generator(key, 1).pitch_names, scale_generator(key, 2).pitch_names);
        EXPECT_EQ(scale_generator(key, 3).pitch_names, scale_generator(key, 4).pitch_names);
    }
    // The lowest is "d," in C for the lower voices: 12 * 3 + 0 + 0 = 36. The highest is "t'" in B
    // for the upper voices: 12 * 4 + 11 + 35 = 94.
    EXPECT_EQ(lowest, 36);
    EXPECT_EQ(highest, 94);
}

TEST(SyllableScale, RangeEndsAndOctaveOfTheKeyNote) {
    EXPECT_EQ(pitch_name_of("d,", "C", 4), QString("C2"));
    EXPECT_EQ(midi_number("C2"), 36);
    EXPECT_EQ(pitch_name_of("t'", "B", 1), QString("A#6"));
    EXPECT_EQ(midi_number("A#6"), 94);
    // The key note is always in octave 4 for the upper voices, even in key B.
    EXPECT_EQ(pitch_name_of("d", "B", 1), QString("B4"));
    // The lower voices sit an octave down, so their high "d" meets the upper voices' middle one at
    // C4.
    EXPECT_EQ(pitch_name_of("d'", "C", 3), pitch_name_of("d", "C", 1));
}

// Keys must be spelled exactly as in the list, with capitals, sharps and no spaces. A flat name
// such as "Db" has to go through resolve_key_mark first, which turns it into "C#".
TEST(SyllableScale, KeyOutsideTheTwelveIsAnError) {
    for (const char* key : {"", "c", "Db", "H", "C# ", "Cb"}) {
        EXPECT_THROW(scale_generator(key, 1), std::invalid_argument) << key;
        EXPECT_THROW(pitch_name_of("d", key, 1), std::invalid_argument) << key;
    }
}

// A bad token gives an empty result, unlike a bad key, which throws. A token must be one syllable
// with at most one octave mark, without spaces and in lower case.
TEST(SyllableLookup, TokensThatAreNoMarkedSyllableHaveNoPitch) {
    for (const char* token :
         {"",     "-",  ",",  "'", ".",  " ",   "i",  "a",   "d,,", "d',", "d,'",
          "ta,'", "*,", "-,", "D", "do", "di ", " d", "tai", "da",  "ti"})
        EXPECT_EQ(pitch_name_of(token, "C", 1), std::nullopt) << token;
}

// The number is 12 * (octave + 1) plus the semitones above C, so A4 is 12 * 5 + 9 = 69. Flats,
// lower case, signs other than a minus and octaves such as "04" or "10" throw.
TEST(PitchName, MidiNumbers) {
    EXPECT_EQ(midi_number("C4"), 60);
    EXPECT_EQ(midi_number("A4"), 69);
    EXPECT_EQ(midi_number("C-1"), 0);
    EXPECT_EQ(midi_number("G9"), 127);
    for (const char* name : {"", "C", "H4", "c4", "C#", "C 4", "C+4", "C04", "C10", "Db4", "4"})
        EXPECT_THROW(midi_number(name), std::invalid_argument) << name;
}

TEST(KeyDisplayName, SharpKeysAreShownByTheirFlatName) {
    const std::vector<std::pair<QString, QString>> table = {
        {"C", "C"},   {"C#", "Db"}, {"D", "D"},   {"D#", "Eb"}, {"E", "E"},   {"F", "F"},
        {"F#", "Gb"}, {"G", "G"},   {"G#", "Ab"}, {"A", "A"},   {"A#", "Bb"}, {"B", "B"}};
    for (const auto& [key, shown] : table)
        EXPECT_EQ(key_display_name(key), shown);
}

// Flat names come back as the sharp with the same sound, the only spelling scale_generator takes.
// In "bB" the first letter is the note and the second the flat, whatever their case.
TEST(KeyMark, ResolvesTheSeventeenNamesInAnyCase) {
    const std::vector<std::pair<QString, QString>> table = {
        {"A", "A"},   {"B", "B"},   {"C", "C"},   {"D", "D"},   {"E", "E"},   {"F", "F"},
        {"G", "G"},   {"Ab", "G#"}, {"Bb", "A#"}, {"Db", "C#"}, {"Eb", "D#"}, {"Gb", "F#"},
        {"G#", "G#"}, {"A#", "A#"}, {"C#", "C#"}, {"D#", "D#"}, {"F#", "F#"}};
    for (const auto& [name, key] : table) {
        EXPECT_EQ(resolve_key_mark(name), key) << name.toStdString();
        EXPECT_EQ(resolve_key_mark(name.toLower()), key) << name.toStdString();
        EXPECT_EQ(resolve_key_mark(name.toUpper()), key) << name.toStdString();
    }
    EXPECT_EQ(resolve_key_mark("bB"), QString("A#"));
    EXPECT_EQ(resolve_key_mark("eB"), resolve_key_mark("d#"));
}

// Names that would sound like a listed key, such as "Cb" or "E#", are refused too. Spaces are not
// trimmed here; that is left to prepare_key_mark. The last text is a Greek capital that only looks
// like an A.
TEST(KeyMark, RefusesWhatIsNoKeyMarkName) {
    for (const char* text : {"", "cb", "Cb", "e#", "E#", "fb", "b#", "h", "H#", "g majeur", " g",
                             "g ", "b b", "bbb", "do dia g", "#", "b\u0338", "\u0391"})
        EXPECT_EQ(resolve_key_mark(QString::fromUtf8(text)), std::nullopt) << text;
}

// prepare_key_mark trims the ends, lowers the case and removes "do dia ", even when it is written
// twice. With two spaces before the G one is left over, and resolve_key_mark refuses " g".
TEST(KeyMark, MarksRowTextsAsPlaybackReadsThem) {
    const std::vector<std::pair<QString, std::optional<QString>>> table = {
        {"f", "F"},
        {"D", "D"},
        {"Do dia Bb", "A#"},
        {"do dia bb", "A#"},
        {"  DO DIA Eb  ", "D#"},
        {"Do dia  G", std::nullopt},
        {"Do dia G majeur", std::nullopt},
        {"Do dia", std::nullopt},
        {"ritard.", std::nullopt},
    };
    for (const auto& [text, key] : table)
        EXPECT_EQ(resolve_key_mark(prepare_key_mark(text)), key) << text.toStdString();
    // Words after the key survive the preparation, so it is the resolving step that turns this
    // text down.
    EXPECT_EQ(prepare_key_mark(" Do dia G majeur "), "g majeur");
    EXPECT_EQ(prepare_key_mark("Do dia Do dia A"), "a");
}

// English editions write "Key G" or "Key: G"; the forms above keep their meaning.
TEST(KeyMark, EnglishKeyMarksInAnyCase) {
    // The word must open the text and be followed by a space, or by a colon and a space, and then
    // by the bare key name. "Key: G" is therefore read while "Key:G" and "Key : G" are not. The
    // two prefixes do not combine in either order.
    const std::vector<std::pair<const char*, std::optional<QString>>> table = {
        {"Key G", "G"},
        {"Key: G", "G"},
        {"key: bb", "A#"},
        {"KEY F#", "F#"},
        {"kEy: eB", "D#"},
        {"  Key Db  ", "C#"},
        {"Keys G", std::nullopt},
        {"Key", std::nullopt},
        {"Key:", std::nullopt},
        {"Key H", std::nullopt},
        {"Key  G", std::nullopt},
        {"Key:G", std::nullopt},
        {"Key : G", std::nullopt},
        {"Key G majeur", std::nullopt},
        {"Key do dia G", std::nullopt},
        {"Do dia Key G", std::nullopt},
        {"Monkey G", std::nullopt},
        {"\u212Aey G", std::nullopt}, // the Kelvin sign folds to k in lower case
    };
    for (const auto& [text, key] : table)
        EXPECT_EQ(resolve_key_mark(prepare_key_mark(QString::fromUtf8(text))), key) << text;
}
