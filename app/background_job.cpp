#include "app/background_job.h"

#include <algorithm>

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
