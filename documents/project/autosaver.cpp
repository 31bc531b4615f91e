/*
 * Groups a song's changes into delayed writes through one single-shot timer. song_changed notes
 * the oldest unwritten change and restarts the timer; its timeout runs write_due, which clears
 * that note before it takes a snapshot and writes it. discard clears both, so no write is left
 * due.
 */
#include "documents/project/autosaver.h"

#include <algorithm>

#include <QElapsedTimer>

#include "documents/project/record_file.h"

Autosaver::Autosaver(std::unique_ptr<RecoveryFile> file, std::function<ValueTree()> snapshot,
                     QObject* parent)
    : QObject(parent), file_(std::move(file)), snapshot_(std::move(snapshot)) {
    clock_ms = [started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }()] { return started.elapsed(); };
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Autosaver::write_due);
}

void Autosaver::song_changed() {
    const qint64 now = clock_ms();
    if (!first_change_)
        first_change_ = now;
    // Changes at 0 and 29000 ms: min(31000, 30000) gives 30000, so the timer runs 1000 ms more,
    // not 2000.
    const qint64 due = std::min(now + quiet_ms, *first_change_ + longest_wait_ms);
    timer_.start(int(std::max<qint64>(due - now, 0)));
}

void Autosaver::discard() {
    timer_.stop();
    first_change_.reset();
    file_->remove();
}

// discard must come first: it removes the file that file_ still holds.
void Autosaver::adopt(std::unique_ptr<RecoveryFile> file) {
    discard();
    file_ = std::move(file);
}

void Autosaver::write_due() {
    timer_.stop();
    if (!first_change_)
        return;
    // A failed write waits for the next change rather than retry at once:
    // every keystroke would otherwise pay for it.
    first_change_.reset();
    try {
        file_->write(snapshot_());
    } catch (const RecordFileError& error) {
        if (!failure_told_)
            emit write_failed(error.reason());
        failure_told_ = true;
        return;
    }
    failure_told_ = false;
    emit written();
}
