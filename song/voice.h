#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

#include <QString>

// The four voices of a song, highest first. Their order is the order of the
// rows, the channels, the tracks and every list of voices the program shows.
enum class Voice { soprano, alto, tenor, bass };

inline constexpr std::array<Voice, 4> all_voices = {Voice::soprano, Voice::alto, Voice::tenor,
                                                    Voice::bass};

// Everything the program ties to one voice.
struct VoiceTraits {
    // What a person or a program types for the voice: the command line's
    // --voices, the import report's JSON, the singers' page's text names.
    const char* key;
    // The name shown, as the interface's own text; voice_name() translates it.
    const char* shown_name;
    // The name exported files carry (MusicXML parts, MIDI tracks, rehearsal
    // track files): never translated, so a file is the same in every language.
    const char* written_name;
    int row;     // in the song, as song_rows numbers it
    int channel; // MIDI, for Play, the exports and the singers' page
    int pan;     // MIDI controller 10 value; 64 is the centre
    // General MIDI program from 0, as a program change sends it: choir aahs.
    int program;
};

const VoiceTraits& voice_traits(Voice voice);

// 0 for the soprano to 3 for the bass: a voice's place in every list of four.
constexpr int voice_index(Voice voice) {
    return int(voice);
}
// The voice at `index` (0 to 3), or nothing.
std::optional<Voice> voice_at(int index);
std::optional<Voice> voice_of_key(const QString& key);
std::optional<Voice> voice_of_row(int row);
std::optional<Voice> voice_of_channel(int channel);

// The voice's name in the language of the interface.
QString voice_name(Voice voice);

// A volume per voice, 0 to 127, as the volume dialog sets them; a voice
// nobody set plays at `full`.
class VoiceVolumes {
public:
    static constexpr int full = 100;

    VoiceVolumes() { values_.fill(full); }
    // The voices named take their volume, the others `full`.
    VoiceVolumes(std::initializer_list<std::pair<Voice, int>> set) : VoiceVolumes() {
        for (const auto& [voice, volume] : set)
            (*this)[voice] = volume;
    }

    int operator[](Voice voice) const { return values_[std::size_t(voice_index(voice))]; }
    int& operator[](Voice voice) { return values_[std::size_t(voice_index(voice))]; }

    friend bool operator==(const VoiceVolumes&, const VoiceVolumes&) = default;

private:
    std::array<int, all_voices.size()> values_;
};
