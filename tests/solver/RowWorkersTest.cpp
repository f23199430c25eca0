// SPDX-License-Identifier: GPL-3.0-or-later
// The pool of a solve's threads: pools some of whose threads never start, and pools of
// more threads than processors, share out every round's work and end with every thread
// they started joined.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <new>
#include <stop_token>
#include <system_error>
#include <thread>
#include <vector>

#include "RowWorkers.h"

namespace kvento {
namespace {

// Counts the threads it starts and those whose work has returned; the thread numbered
// failAt (from 0) fails to start, as when the system has no thread left to give.
struct CountingStarter {
    explicit CountingStarter(unsigned failingThread, bool failsBySystemError = true)
        : failAt(failingThread), systemError(failsBySystemError) {}
    unsigned failAt;
    bool systemError;
    unsigned calls = 0;
    std::shared_ptr<std::atomic<unsigned>> ended = std::make_shared<std::atomic<unsigned>>(0);

    ThreadStarter Starter() {
        return [this](std::function<void(std::stop_token)> work) {
            if (calls++ == failAt) {
                if (systemError) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
                throw std::bad_alloc();
            }
            return StartThread([work = std::move(work), ended = ended](std::stop_token stop) {
                work(std::move(stop));
                ++*ended;
            });
        };
    }
};

// Rounds of work shared out in pieces, as the rows of a pivot step are: each piece is
// done once, by whichever thread takes it, and only threads the pool has take part.
void ExpectEveryRoundShared(RowWorkers& workers, int rounds) {
    constexpr int kPieces = 64;
    for (int round = 0; round < rounds; ++round) {
        std::atomic<int> next{0};
        std::vector<std::atomic<int>> done(kPieces);
        std::atomic<bool> strayIndex{false};
        workers.Share([&](unsigned t) noexcept {
            if (t >= workers.Count()) strayIndex = true;
            for (int piece = next++; piece < kPieces; piece = next++) ++done[piece];
        });
        for (int piece = 0; piece < kPieces; ++piece) ASSERT_EQ(done[piece].load(), 1) << "round " << round;
        ASSERT_FALSE(strayIndex.load()) << "round " << round;
    }
}

struct StartCase {
    const char* name;
    unsigned threads;
    unsigned failAt;  // past the last thread: none fails
    bool systemError;
    unsigned expectedCount;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class PoolStarting : public testing::TestWithParam<StartCase> {};

// The pool goes on with the threads that started, and its end wakes and joins them all,
// however they sleep; it waits for no thread that does not exist.
TEST_P(PoolStarting, GoesOnWithTheThreadsThatStarted) {
    const StartCase& c = GetParam();
    CountingStarter starter(c.failAt, c.systemError);
    {
        RowWorkers workers(c.threads, 64, starter.Starter());
        EXPECT_EQ(workers.Count(), c.expectedCount);
        // Starting stops at the first failure.
        EXPECT_EQ(starter.calls, std::min(c.failAt + 1, c.threads - 1));
        ExpectEveryRoundShared(workers, 200);
        // Long enough between rounds that the threads go to sleep.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ExpectEveryRoundShared(workers, 3);
    }
    EXPECT_EQ(starter.ended->load(), c.expectedCount - 1);
}

INSTANTIATE_TEST_SUITE_P(Table, PoolStarting, testing::Values(
    StartCase{"no thread starts", 8, 0, true, 1},
    StartCase{"only the first starts", 8, 1, true, 2},
    StartCase{"three start, then memory runs out", 8, 3, false, 4},
    StartCase{"the last fails", 4, 2, true, 3},
    StartCase{"every thread starts", 4, 100, true, 4}
));

// More threads than processors: nobody spins for a processor that another needs, and
// the rounds still go round, one after another and with sleeps between them.
TEST(PoolOfMoreThreadsThanCpus, SharesEveryRound) {
    CountingStarter starter(100);
    {
        RowWorkers workers(4, 1, starter.Starter());
        ASSERT_EQ(workers.Count(), 4u);
        ExpectEveryRoundShared(workers, 500);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ExpectEveryRoundShared(workers, 3);
    }
    EXPECT_EQ(starter.ended->load(), 3u);
}

}  // namespace
}  // namespace kvento
