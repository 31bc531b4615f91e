// The thread a long job runs on: its progress and its end reach the thread
// that owns it as signals, and Annuler reaches the work as the answer of
// its next report.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QThread>

#include "app/background_job.h"

namespace {

TEST(BackgroundJob, ProgressArrivesOnTheOwnersThreadOnceAPercentThenTheEnd) {
    BackgroundJob job;
    QList<int> percents;
    QList<QThread*> threads;
    QObject::connect(&job, &BackgroundJob::progressed, [&](int percent) {
        percents << percent;
        threads << QThread::currentThread();
    });
    QSignalSpy finished(&job, &BackgroundJob::finished);
    std::thread::id worker;
    ASSERT_TRUE(job.start([&worker](const BackgroundJob::Report& report) {
        worker = std::this_thread::get_id();
        for (double done : {0.0, 0.101, 0.105, 0.5, 1.0})
            report(done);
    }));
    EXPECT_TRUE(job.running());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(job.running());
    EXPECT_FALSE(job.cancelled());
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(percents, (QList<int>{0, 10, 50, 100}));
    for (QThread* thread : threads)
        EXPECT_EQ(thread, QThread::currentThread());
    EXPECT_EQ(finished.size(), 1);
}

// A work that only ends when told: the cancel reaches it, and a second work
// cannot start beside it.
TEST(BackgroundJob, CancelStopsTheWorkAndOneWorkRunsAtATime) {
    BackgroundJob job;
    QSignalSpy finished(&job, &BackgroundJob::finished);
    std::atomic<int> reports{0};
    const auto until_cancelled = [&reports](const BackgroundJob::Report& report) {
        while (report(0.5))
            ++reports;
    };
    ASSERT_TRUE(job.start(until_cancelled));
    EXPECT_FALSE(job.start([](const BackgroundJob::Report&) {}));
    while (reports < 3)
        std::this_thread::yield();
    job.cancel();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_TRUE(job.cancelled());
    EXPECT_FALSE(job.running());
    // Once ended, a new work starts afresh.
    ASSERT_TRUE(job.start([](const BackgroundJob::Report& report) { report(1); }));
    EXPECT_FALSE(job.cancelled());
    ASSERT_TRUE(finished.wait(10000));
}

// A job destroyed while its work runs stops it and waits for it, so the work
// never outlives what its owner handed it.
TEST(BackgroundJob, DestroyingARunningJobStopsItsWork) {
    std::atomic<bool> ended{false};
    {
        BackgroundJob job;
        job.start([&ended](const BackgroundJob::Report& report) {
            while (report(0.5))
                std::this_thread::yield();
            ended = true;
        });
    }
    EXPECT_TRUE(ended);
}

} // namespace
