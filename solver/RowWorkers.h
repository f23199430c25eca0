// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Threads that share out one task, the calling thread among them: the rows of a pivot
// step, computed side by side.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "ThreadStarter.h"

namespace kvento {

class RowWorkers {
public:
    // Up to threads - 1 threads of its own, each in the program's arithmetic
    // environment: the x87 control word and its flags belong to each thread. Starting
    // stops at the first thread that cannot be started (start fails with
    // std::system_error or std::bad_alloc): the pool goes on with those that started,
    // maybe none. A thread waits for the next round, and the caller for the threads that
    // joined a round, awake for a while before sleeping, but only where the threads are
    // no more than the cpus the process may use: a waiter that spins on a processor
    // that another of them needs holds that one back.
    RowWorkers(unsigned threads, unsigned cpus, const ThreadStarter& start = StartThread);
    ~RowWorkers();
    RowWorkers(const RowWorkers&) = delete;
    RowWorkers& operator=(const RowWorkers&) = delete;

    unsigned Count() const { return static_cast<unsigned>(threads_.size()) + 1; }

    // Calls task(0) on the calling thread and task(t) on each thread t that joins in
    // while task(0) runs; returns when every call made has returned. The task shares
    // its work out among whoever calls it, so a thread that comes late, after task(0)
    // has returned, has nothing left to do and does not call it. The task must not
    // throw (make it noexcept): the threads would go on with it after the caller left.
    void Share(const std::function<void(unsigned)>& task);

private:
    void Work(std::stop_token stop, unsigned index);
    // A new round, open or closed, and every sleeping thread woken to see it.
    void StartRound(bool open);
    static std::uint64_t RoundOf(std::uint64_t state) { return state & ~(kOpen | kRunning); }

    // The round of the task, whether it is open to joining, and how many threads other
    // than the caller run it, in one word, so that a thread joins only an open round
    // and the caller closes it only with every thread that joined counted. The caller
    // that waits for the count to reach 0 sleeps on the word itself.
    static constexpr std::uint64_t kOpen = std::uint64_t{1} << 31;
    static constexpr std::uint64_t kRunning = kOpen - 1;
    static constexpr std::uint64_t kRound = std::uint64_t{1} << 32;
    std::atomic<std::uint64_t> state_{0};
    const std::function<void(unsigned)>* task_ = nullptr;
    // How long a waiter spins before it sleeps: 0 where the threads outnumber the cpus.
    const int spins_;
    // Where a thread that waited long for a round sleeps.
    std::mutex sleepMutex_;
    std::condition_variable awake_;
    // Last, so that the threads are stopped and joined before the rest goes.
    std::vector<std::jthread> threads_;
};

}  // namespace kvento
