// SPDX-License-Identifier: GPL-3.0-or-later
#include "UsableCpus.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <thread>

namespace kvento {
namespace {

// The mask's processors; a machine of more processors than a cpu_set_t holds needs a
// larger set, which the call asks for with EINVAL.
unsigned AffinityCpuCount() {
    for (int processors = CPU_SETSIZE; processors <= (1 << 22); processors *= 2) {
        const std::unique_ptr<cpu_set_t, void (*)(cpu_set_t*)> set(CPU_ALLOC(processors),
                                                                  [](cpu_set_t* s) { CPU_FREE(s); });
        if (!set) break;
        const std::size_t bytes = CPU_ALLOC_SIZE(processors);
        if (sched_getaffinity(0, bytes, set.get()) == 0) return static_cast<unsigned>(CPU_COUNT_S(bytes, set.get()));
        if (errno != EINVAL) break;
    }
    return std::thread::hardware_concurrency();
}

}  // namespace

unsigned UsableCpuCount() { return UsableCpuCountIn(ControlGroups()); }

unsigned UsableCpuCountIn(const ControlGroups& groups) {
    unsigned cpus = AffinityCpuCount();
    if (const std::optional<unsigned> quota = groups.CpuQuota()) cpus = std::min(cpus, *quota);
    return std::max(1u, cpus);
}

}  // namespace kvento
