// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a solve starts its threads: through a seam that a test can replace with one that
// fails, as the system fails when it has no thread, no stack or no memory to give.

#include <functional>
#include <stop_token>
#include <thread>

namespace kvento {

// Starts a thread running the work, or fails with std::system_error or std::bad_alloc
// as std::jthread's constructor does.
using ThreadStarter = std::function<std::jthread(std::function<void(std::stop_token)> work)>;

inline std::jthread StartThread(std::function<void(std::stop_token)> work) { return std::jthread(std::move(work)); }

// How many threads, the caller's among them, have room for their stacks in half of the
// address space that the process's limits leave (AddressSpaceLeftBytes,
// workspace/MemoryBudget.h). A stack takes its whole size of address space, which
// ulimit -v bounds, though few of its pages are ever touched: threads started until no
// more would start would leave the solve's cells no room.
unsigned ThreadsWithRoomForStacks();

}  // namespace kvento
