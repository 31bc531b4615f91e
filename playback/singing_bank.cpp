/*
 * Loads the singing bank and reads the consonant lengths out of its preset names, which serve both
 * as data and as proof that the file has the expected layout. One bad name refuses the whole bank.
 * consonant_at then scales a stored length to the key being sung.
 */
#include "playback/singing_bank.h"

#include <cmath>

#include <QCoreApplication>
#include <QFileInfo>

#include "playback/synthesizer.h"

// On channel 1, key 50 uses the sample rooted at 49, one semitone below, so 87 ms becomes 87 *
// 2^(-1/12), about 82.
int SingingBank::consonant_at(int channel, int syllable, int key) const {
    const int voice = singing_layout::voice_of_channel(channel);
    if (syllable < 0 || syllable >= singing_layout::syllable_count)
        return 0;
    return int(
        std::lround(singing_layout::consonant_ms(consonant_ms[voice][syllable], voice, key)));
}

std::optional<SingingBank> load_singing_bank(Synthesizer& synth, const QString& path, int& sfid,
                                             QString& error) {
    sfid = -1;
    if (!QFileInfo(path).isFile()) {
        error = QCoreApplication::translate("SingingBank", "banque de chant introuvable : %1")
                    .arg(path);
        return std::nullopt;
    }
    sfid = synth.sfload(path);
    if (sfid < 0) {
        error =
            QCoreApplication::translate("SingingBank", "banque de chant illisible : %1").arg(path);
        return std::nullopt;
    }
    SingingBank bank;
    for (int voice = 0; voice < singing_layout::voice_count; ++voice)
        for (int syllable = 0; syllable < singing_layout::syllable_count; ++syllable) {
            // "do 87": the sung name, then the consonant's milliseconds.
            const QString name =
                synth.preset_name(sfid, 0, singing_layout::preset_number(voice, syllable));
            // An absent preset has an empty name, which splits into one part and is refused below.
            const QStringList parts = name.split(' ');
            bool number = false;
            const int ms = parts.value(1).toInt(&number);
            if (parts.size() != 2 || parts[0] != singing_layout::sung_names[syllable] || !number ||
                ms < 0 || ms > 1000) {
                error =
                    QCoreApplication::translate("SingingBank", "banque de chant endommagée : %1")
                        .arg(path);
                // sfid keeps the loaded id here, so a caller must go by the returned value, not by
                // sfid.
                return std::nullopt;
            }
            bank.consonant_ms[voice][syllable] = ms;
        }
    return bank;
}
