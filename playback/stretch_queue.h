#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// Stretches of sound handed from the thread that makes them to threads that
// each take every one of them, in order. At most `capacity` stretches wait,
// so memory stays flat however long the song.
template <typename Stretch> class StretchQueue {
public:
    StretchQueue(std::size_t readers, std::size_t capacity)
        : next_(readers, 0), capacity_(capacity) {}

    // Waits while the queue is full. False once it is stopped.
    bool push(std::shared_ptr<Stretch> stretch) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || waiting_.size() < capacity_; });
        if (stopped_)
            return false;
        waiting_.push_back(std::move(stretch));
        changed_.notify_all();
        return true;
    }
    // No more stretches will come; the readers still take those waiting.
    void close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }
    // Everybody gives up: the maker and the readers return at once.
    void stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }
    // The reader's next stretch; null at the end or once stopped.
    std::shared_ptr<Stretch> next(std::size_t reader) {
        std::unique_lock lock(mutex_);
        changed_.wait(
            lock, [&] { return stopped_ || closed_ || next_[reader] < first_ + waiting_.size(); });
        if (stopped_ || next_[reader] >= first_ + waiting_.size())
            return nullptr;
        std::shared_ptr<Stretch> stretch = waiting_[next_[reader] - first_];
        ++next_[reader];
        // A stretch every reader has taken leaves the queue.
        const std::size_t slowest = *std::min_element(next_.begin(), next_.end());
        while (first_ < slowest) {
            waiting_.pop_front();
            ++first_;
        }
        changed_.notify_all();
        return stretch;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Stretch>> waiting_;
    std::size_t first_ = 0; // the number of the first waiting stretch
    std::vector<std::size_t> next_;
    std::size_t capacity_;
    bool closed_ = false;
    bool stopped_ = false;
};
