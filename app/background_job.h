#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include <QObject>

// A piece of work that takes seconds (rehearsal tracks, a singers' page, a
// book) run on a thread of its own, so that the window keeps answering. The
// work touches no widget and never runs the event loop: it is handed a
// report that takes the share done (0 to 1) and says whether to go on.
// progressed() and finished() are emitted on the thread that owns the job.
class BackgroundJob : public QObject {
    Q_OBJECT
public:
    using Report = std::function<bool(double done)>;
    using Work = std::function<void(const Report& report)>;

    explicit BackgroundJob(QObject* parent = nullptr);
    // A work still running is asked to stop and waited for: it may hold
    // references to what its owner is about to free.
    ~BackgroundJob() override;

    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // False, and nothing started, while a work runs.
    bool start(Work work);
    // The running work's next report returns false.
    void cancel();
    // From start() until finished() is emitted.
    bool running() const { return running_; }
    // Whether cancel() was called since the last start().
    bool cancelled() const { return cancelled_; }

signals:
    // Whole percents, each emitted once.
    void progressed(int percent);
    void finished();

private:
    bool report(double done);
    void end();

    std::thread thread_;
    bool running_ = false;
    std::atomic<bool> cancelled_{false};
    std::atomic<int> percent_{-1};
};
