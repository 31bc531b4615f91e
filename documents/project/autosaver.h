#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QTimer>

#include "documents/project/recovery_file.h"

// Keeps a modified song in its recovery file: written two seconds after the
// last change, and at the latest thirty seconds after the first change not
// yet written, so that steady typing is kept too.
class Autosaver : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 quiet_ms = 2000;
    static constexpr qint64 longest_wait_ms = 30000;

    // `snapshot` gives the recovery record of the song as it is now.
    Autosaver(std::unique_ptr<RecoveryFile> file, std::function<ValueTree()> snapshot,
              QObject* parent = nullptr);

    // Milliseconds on a monotonic clock; a test may put its own in place.
    std::function<qint64()> clock_ms;

    // The song changed and differs from its saved file.
    void song_changed();
    // The song is saved, back to what was saved, or closed on purpose:
    // nothing is left to recover.
    void discard();
    // Takes over a restored song's recovery file; its own, if written, goes.
    void adopt(std::unique_ptr<RecoveryFile> file);

    const RecoveryFile& file() const { return *file_; }
    bool write_pending() const { return timer_.isActive(); }
    int pending_wait_ms() const { return timer_.interval(); }
    // The timer's handler; a test calls it rather than wait.
    void write_due();

signals:
    void written();
    // Once per run of failures: the user hears of it once, then goes on typing.
    void write_failed(const QString& reason);

private:
    std::unique_ptr<RecoveryFile> file_;
    std::function<ValueTree()> snapshot_;
    QTimer timer_;
    // When the oldest change not yet written was made.
    std::optional<qint64> first_change_;
    bool failure_told_ = false;
};
