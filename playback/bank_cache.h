#pragma once

#include <QMap>
#include <QString>

class Synthesizer;

// The SoundFont ids of the banks loaded so far, by path. A bank stays loaded
// for the whole run, so loading a path a second time only returns its id;
// a path that failed is not read again either.
class BankCache {
public:
    // The id from the first load of `path` (negative when it failed).
    int load(Synthesizer& synth, const QString& path);
    bool contains(const QString& path) const { return ids_.contains(path); }

private:
    QMap<QString, int> ids_;
};
