// SPDX-License-Identifier: GPL-3.0-or-later
#include "RowWorkers.h"

#include <immintrin.h>

#include <new>
#include <system_error>

#include "FloatEnvironment.h"

namespace kvento {
namespace {

// How long a thread waits for the next round awake before it sleeps: the steps of an
// elimination follow one another within microseconds, and a sleeping thread takes
// far longer than that to wake.
constexpr int kSpins = 20000;

}  // namespace

RowWorkers::RowWorkers(unsigned threads, unsigned cpus, const ThreadStarter& start)
    : spins_(threads <= cpus ? kSpins : 0) {
    // Room for every thread first, so that no thread, once started, is left without a
    // place and destroyed asleep, where no stop would wake it.
    try {
        threads_.reserve(threads > 1 ? threads - 1 : 0);
    } catch (const std::bad_alloc&) {
        return;
    }
    // Each thread takes the next index, so the indexes stay those of Count().
    for (unsigned t = 1; t < threads; ++t) {
        try {
            threads_.push_back(start([this, t](std::stop_token stop) { Work(std::move(stop), t); }));
        } catch (const std::system_error&) {
            return;
        } catch (const std::bad_alloc&) {
            return;
        }
    }
}

RowWorkers::~RowWorkers() {
    for (std::jthread& thread : threads_) thread.request_stop();
    StartRound(false);
}

void RowWorkers::StartRound(bool open) {
    // No thread runs a task between rounds, so the count is 0.
    const std::uint64_t round = RoundOf(state_.load(std::memory_order_relaxed)) + kRound;
    state_.store(open ? round | kOpen : round, std::memory_order_release);
    // Taken between the change and the notice, so that a thread that saw the old
    // round under it is asleep, and hears the notice, before the notice is given.
    { const std::lock_guard lock(sleepMutex_); }
    awake_.notify_all();
}

void RowWorkers::Share(const std::function<void(unsigned)>& task) {
    task_ = &task;
    StartRound(true);
    task(0);
    std::uint64_t state = state_.fetch_and(~kOpen, std::memory_order_acq_rel) & ~kOpen;
    // The threads that joined are at their last pieces of work; each that ends after
    // the round closed gives notice.
    for (int spin = 0; (state & kRunning) != 0; ++spin) {
        if (spin < spins_)
            _mm_pause();
        else
            state_.wait(state, std::memory_order_acquire);
        state = state_.load(std::memory_order_acquire);
    }
}

void RowWorkers::Work(std::stop_token stop, unsigned index) {
    SetArithmeticEnvironment();
    // A thread may start only once the rounds are over, so it looks for the stop too.
    std::uint64_t seen = RoundOf(state_.load(std::memory_order_acquire));
    const auto waiting = [&] {
        return RoundOf(state_.load(std::memory_order_acquire)) == seen && !stop.stop_requested();
    };
    for (;;) {
        for (int spin = 0; waiting(); ++spin) {
            if (spin < spins_) {
                _mm_pause();
                continue;
            }
            std::unique_lock lock(sleepMutex_);
            awake_.wait(lock, [&] { return !waiting(); });
        }
        if (stop.stop_requested()) return;
        std::uint64_t state = state_.load(std::memory_order_acquire);
        seen = RoundOf(state);
        // Joins the round if it is still open.
        while ((state & kOpen) != 0 && RoundOf(state) == seen &&
               !state_.compare_exchange_weak(state, state + 1, std::memory_order_acquire)) {
        }
        if ((state & kOpen) == 0 || RoundOf(state) != seen) continue;
        (*task_)(index);
        if ((state_.fetch_sub(1, std::memory_order_release) & kOpen) == 0) state_.notify_one();
    }
}

}  // namespace kvento
