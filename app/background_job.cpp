#include "app/background_job.h"

#include <algorithm>

#ifdef __linux__
#include <sys/resource.h>
#endif

namespace {
// The work yields the cores to the window's thread: on Linux the nice value
// is the calling thread's, and the threads the work starts inherit it, so a
// job that encodes on every core still leaves the window answering.
void lower_this_threads_priority() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, 0, 10);
#endif
}
} // namespace

BackgroundJob::BackgroundJob(QObject* parent) : QObject(parent) {}

BackgroundJob::~BackgroundJob() {
    cancelled_ = true;
    if (thread_.joinable())
        thread_.join();
}

bool BackgroundJob::start(Work work) {
    if (running_)
        return false;
    running_ = true;
    cancelled_ = false;
    percent_ = -1;
    thread_ = std::thread([this, work = std::move(work)] {
        lower_this_threads_priority();
        work([this](double done) { return report(done); });
        // Queued to this object: dropped unread if the job is destroyed first.
        QMetaObject::invokeMethod(
            this, [this] { end(); }, Qt::QueuedConnection);
    });
    return true;
}

void BackgroundJob::cancel() {
    if (running_)
        cancelled_ = true;
}

bool BackgroundJob::report(double done) {
    const int percent = std::clamp(int(done * 100), 0, 100);
    if (percent_.exchange(percent) != percent)
        QMetaObject::invokeMethod(
            this, [this, percent] { emit progressed(percent); }, Qt::QueuedConnection);
    return !cancelled_;
}

void BackgroundJob::end() {
    thread_.join();
    running_ = false;
    emit finished();
}
