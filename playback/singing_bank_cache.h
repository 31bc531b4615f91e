#pragma once

#include <optional>

#include <QString>

#include "playback/singing_bank.h"

class Synthesizer;

// The singing bank of a synthesizer that lives as long as the program: read
// at the first sung Play and kept. A bank that cannot be read is tried once;
// its reason is handed out that once, so the singer is told once.
class SingingBankCache {
public:
    // The bank and its SoundFont id in `sfid`, or null; `reason` is set the
    // first time it fails and left empty afterwards.
    const SingingBank* get(Synthesizer& synth, const QString& path, int& sfid, QString& reason);

private:
    bool tried_ = false;
    std::optional<SingingBank> bank_;
    int sfid_ = -1;
};
