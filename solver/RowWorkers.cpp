#include "RowWorkers.h"

#include "FloatEnvironment.h"

namespace kvento {

RowWorkers::RowWorkers(unsigned threads) {
    threads_.reserve(threads > 1 ? threads - 1 : 0);
    for (unsigned t = 1; t < threads; ++t)
        threads_.emplace_back([this, t](std::stop_token stop) { Work(std::move(stop), t); });
}

void RowWorkers::RunOnEach(const std::function<void(unsigned)>& task) {
    {
        const std::lock_guard lock(mutex_);
        task_ = &task;
        ++round_;
        running_ = static_cast<unsigned>(threads_.size());
    }
    started_.notify_all();
    task(0);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return running_ == 0; });
    task_ = nullptr;
}

void RowWorkers::Work(std::stop_token stop, unsigned index) {
    SetArithmeticEnvironment();
    std::uint64_t done = 0;
    for (;;) {
        const std::function<void(unsigned)>* task = nullptr;
        {
            std::unique_lock lock(mutex_);
            if (!started_.wait(lock, stop, [&] { return round_ != done; })) return;
            done = round_;
            task = task_;
        }
        (*task)(index);
        const std::lock_guard lock(mutex_);
        if (--running_ == 0) finished_.notify_one();
    }
}

}  // namespace kvento
