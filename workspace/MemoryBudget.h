// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How much memory the process may still take. Linux overcommits memory, so a failed
// allocation cannot be relied on to stop a set-up that would exhaust the machine;
// the set-up asks beforehand instead.

#include <cstdint>

#include "ControlGroups.h"

namespace kvento {

// The bytes the process can still allocate: the least of what its address-space and
// data limits leave, what the system reports available, and the room that the memory
// limits of its control groups leave (workspace/ControlGroups.h).
std::uint64_t AvailableMemoryBytes();
std::uint64_t AvailableMemoryBytesIn(const ControlGroups& groups);
// What the address-space and data limits alone leave, the most a 64-bit count holds
// where neither is set: the bound of memory that is mapped but never touched, as a
// thread's stack is. Cheap where no limit is set.
std::uint64_t AddressSpaceLeftBytes();

}  // namespace kvento
