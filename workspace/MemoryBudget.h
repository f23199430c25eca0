#pragma once

// How much memory the process may still take. Linux overcommits memory, so a failed
// allocation cannot be relied on to stop a set-up that would exhaust the machine;
// the set-up asks beforehand instead.

#include <cstdint>

namespace kvento {

// The bytes the process can still allocate: the least of what its address-space and
// data limits leave and what the system reports available.
std::uint64_t AvailableMemoryBytes();

}  // namespace kvento
