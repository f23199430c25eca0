// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThreadStarter.h"

#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "MemoryBudget.h"

namespace kvento {
namespace {

// The size of a new thread's stack: the process's default, which glibc takes from the
// stack limit (ulimit -s).
std::uint64_t StackBytes() {
    pthread_attr_t attributes;
    std::size_t bytes = 0;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &bytes);
        pthread_attr_destroy(&attributes);
    }
    // Never less than a page.
    return std::max<std::uint64_t>(bytes, 4096);
}

}  // namespace

unsigned ThreadsWithRoomForStacks() {
    const std::uint64_t stacks = AddressSpaceLeftBytes() / 2 / StackBytes();
    return static_cast<unsigned>(std::min<std::uint64_t>(stacks, std::numeric_limits<unsigned>::max() - 1)) + 1;
}

}  // namespace kvento
