// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A resource limit of the process lowered to its present virtual size and some bytes
// more, for as long as the scope lives. The set-up's memory budget is measured against
// it. Under the address-space limit allocations beyond it fail; the data limit counts
// only the private writable memory, far less than the virtual size, so under it they
// do not, and only the budget shrinks.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

namespace kvento::test {

inline std::uint64_t VirtualSizeBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

class LimitScope {
public:
    LimitScope(int resource, std::uint64_t bytesMore) : resource_(resource) {
        getrlimit(resource_, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = VirtualSizeBytes() + bytesMore;
        lowered_ = lowered.rlim_cur < saved_.rlim_cur && setrlimit(resource_, &lowered) == 0;
    }
    ~LimitScope() { setrlimit(resource_, &saved_); }
    LimitScope(const LimitScope&) = delete;
    LimitScope& operator=(const LimitScope&) = delete;

    bool Lowered() const { return lowered_; }

private:
    int resource_;
    rlimit saved_{};
    bool lowered_ = false;
};

}  // namespace kvento::test
