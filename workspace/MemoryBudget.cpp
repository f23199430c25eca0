// SPDX-License-Identifier: GPL-3.0-or-later
#include "MemoryBudget.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

namespace kvento {
namespace {

// The largest count stands for "no bound", so a source that gives it drops out of every std::min
// below.
constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();

// The process's virtual size, which its address-space limit bounds.
std::uint64_t VirtualSizeBytes() {
    // The first field of statm is the total size in pages; if it can't be read, pages stays 0 and
    // the whole limit counts as left.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

std::uint64_t LimitLeft(int resource) {
    rlimit limit{};
    // Returning here skips the read of /proc when no limit is set.
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnlimited;
    const std::uint64_t used = VirtualSizeBytes();
    // The subtraction is unsigned: with a limit of 100 and 120 used it would wrap to a huge count,
    // so the result is 0.
    return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

// MemAvailable: what the system can give without swapping, as the kernel estimates it.
std::uint64_t SystemAvailableBytes() {
    std::ifstream meminfo("/proc/meminfo");
    for (std::string name; meminfo >> name;) {
        std::uint64_t kilobytes = 0;
        meminfo >> kilobytes;
        if (name == "MemAvailable:") return kilobytes * 1024;
        // Drops the unit after the number, so that the next name read starts a line.
        meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return kUnlimited;
}

}  // namespace

std::uint64_t AvailableMemoryBytes() { return AvailableMemoryBytesIn(ControlGroups()); }

std::uint64_t AvailableMemoryBytesIn(const ControlGroups& groups) {
    return std::min({AddressSpaceLeftBytes(), SystemAvailableBytes(), groups.MemoryRoomBytes().value_or(kUnlimited)});
}

std::uint64_t AddressSpaceLeftBytes() { return std::min(LimitLeft(RLIMIT_AS), LimitLeft(RLIMIT_DATA)); }

}  // namespace kvento
