/*
 * Tries the load on the first call alone; later calls, even with another path, get the stored
 * result.
 */
#include "playback/singing_bank_cache.h"

const SingingBank* SingingBankCache::get(Synthesizer& synth, const QString& path, int& sfid,
                                         QString& reason) {
    reason.clear();
    if (!tried_) {
        tried_ = true;
        bank_ = load_singing_bank(synth, path, sfid_, reason);
    }
    sfid = bank_ ? sfid_ : -1;
    return bank_ ? &*bank_ : nullptr;
}
