// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a writer of a document running off the window's thread shares with the window:
// how far it came, in cells of the matrices, and whether it is asked to stop.

#include <atomic>
#include <cstdint>

namespace kvento {

struct DocumentProgress {
    std::atomic<std::int64_t> cells{0};
    std::atomic<bool> canceled{false};

    void Add(std::int64_t done) { cells.fetch_add(done, std::memory_order_relaxed); }
    bool Canceled() const { return canceled.load(std::memory_order_relaxed); }
};

}  // namespace kvento
