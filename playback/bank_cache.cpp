/*
 * Looks paths up in a map and asks the synthesizer only on a miss.
 */
#include "playback/bank_cache.h"

#include "playback/synthesizer.h"

int BankCache::load(Synthesizer& synth, const QString& path) {
    auto found = ids_.constFind(path);
    if (found != ids_.constEnd())
        return *found;
    // Not stored, so a later call can still load the path.
    if (synth.is_deleted())
        return -1;
    const int id = synth.sfload(path);
    ids_.insert(path, id);
    return id;
}
