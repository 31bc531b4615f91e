/*
 * Answers questions about the four voices from one constant table: the traits of a voice, its
 * translated name, and the voice that has a given place, key, row or channel. The lookups by key,
 * row and channel share find_voice(), which returns nothing when no entry matches.
 */
#include "song/voice.h"

#include <QCoreApplication>

#include "song/song_rows.h"

namespace {
// Soprano and tenor sit left of the centre, alto and bass right of it, so
// that two neighbouring voices never sound from the same side.
constexpr VoiceTraits voice_table[] = {
    {"soprano", QT_TRANSLATE_NOOP("Voice", "Soprano"), "Soprano", song_rows::soprano, 1, 44, 52},
    {"alto", QT_TRANSLATE_NOOP("Voice", "Alto"), "Alto", song_rows::alto, 2, 84, 52},
    {"tenor", QT_TRANSLATE_NOOP("Voice", "Ténor"), "Ténor", song_rows::tenor, 3, 30, 52},
    {"bass", QT_TRANSLATE_NOOP("Voice", "Basse"), "Basse", song_rows::bass, 4, 98, 52},
};
// voice_traits() indexes the table by enum value, so its entries must stand in the order of Voice.
// This checks their number, not their order.
static_assert(std::size(voice_table) == all_voices.size());

template <typename Matches> std::optional<Voice> find_voice(Matches matches) {
    for (Voice voice : all_voices)
        if (matches(voice_traits(voice)))
            return voice;
    return std::nullopt;
}
} // namespace

const VoiceTraits& voice_traits(Voice voice) {
    return voice_table[voice_index(voice)];
}

std::optional<Voice> voice_at(int index) {
    // Tested while still signed; a negative index would turn into a huge std::size_t below.
    if (index < 0 || index >= int(all_voices.size()))
        return std::nullopt;
    return all_voices[std::size_t(index)];
}

std::optional<Voice> voice_of_key(const QString& key) {
    // The match is exact, case included: "alto" is found, "Alto" is not.
    return find_voice([&](const VoiceTraits& t) { return key == QLatin1String(t.key); });
}

std::optional<Voice> voice_of_row(int row) {
    return find_voice([&](const VoiceTraits& t) { return t.row == row; });
}

std::optional<Voice> voice_of_channel(int channel) {
    return find_voice([&](const VoiceTraits& t) { return t.channel == channel; });
}

QString voice_name(Voice voice) {
    return QCoreApplication::translate("Voice", voice_traits(voice).shown_name);
}
