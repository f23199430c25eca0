// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How many processors the process may keep busy at once: a solve starts as many threads,
// its own among them, and no more, so that none waits for a processor another holds.

#include "ControlGroups.h"

namespace kvento {

// The processors of the calling thread's affinity mask (what taskset and a container's
// cpuset give), fewer where the CPU quota of the process's control groups gives less
// time than they have (workspace/ControlGroups.h); at least 1. Asked afresh each time:
// the mask and the quota can change while the process runs.
unsigned UsableCpuCount();
unsigned UsableCpuCountIn(const ControlGroups& groups);

}  // namespace kvento
