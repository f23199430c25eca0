#pragma once

// Threads that run one task together, the calling thread among them: the rows of a
// pivot step, computed side by side.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace kvento {

class RowWorkers {
public:
    // threads - 1 threads of its own, each in the program's arithmetic environment:
    // the x87 control word and its flags belong to each thread.
    explicit RowWorkers(unsigned threads);
    RowWorkers(const RowWorkers&) = delete;
    RowWorkers& operator=(const RowWorkers&) = delete;

    unsigned Count() const { return static_cast<unsigned>(threads_.size()) + 1; }

    // Calls task(t) for every t from 0 to Count() - 1 at once, t = 0 on the calling
    // thread, and returns when every call has returned. The task must not throw.
    void RunOnEach(const std::function<void(unsigned)>& task);

private:
    void Work(std::stop_token stop, unsigned index);

    std::mutex mutex_;
    std::condition_variable_any started_;
    std::condition_variable finished_;
    const std::function<void(unsigned)>* task_ = nullptr;
    std::uint64_t round_ = 0;
    unsigned running_ = 0;
    // Last, so that the threads are stopped and joined before the rest goes.
    std::vector<std::jthread> threads_;
};

}  // namespace kvento
