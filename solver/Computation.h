// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a solve computes. Every way gives the same texts, the same error with the same
// cells left as they stand, and the same requests in the same order; they differ in
// speed only.

#include <cstdint>

#include "ThreadStarter.h"

namespace kvento {

// A pivot step with fewer cells to compute than this runs on the solve's thread alone,
// and a system none of whose steps has as many never starts the other threads: below
// it, starting and waking them costs more than they save. bench/SolveBench.cpp
// measures the solve of small systems with the steps spread from fewer and more cells
// on: this many was the best or near it from 20 to 200 unknowns.
inline constexpr std::int64_t kParallelStepCells = 2000;

struct Computation {
    enum class Checks {
        // Each arithmetic step tested as it is made: the rule as it stands, on the
        // solve's thread, which the faster way is tested against.
        EveryStep,
        // Each row of a pivot step and each unknown tested once, after its steps; a row
        // or an unknown that raised an error is computed again step by step.
        EveryRow,
    };

    Checks checks = Checks::EveryRow;
    // The threads that compute the rows of a pivot step, the solve's own among them; 0
    // for one on each processor the process may use when the solve starts
    // (workspace/UsableCpus.h).
    unsigned threads = 0;
    std::int64_t parallelStepCells = kParallelStepCells;
    // The processors the process may use, which the threads are not to outnumber while
    // they wait awake; 0 to ask when the solve starts (reading the control groups
    // takes a fraction of a millisecond, which a run of many solves asks once).
    unsigned cpus = 0;
    // Starts each thread beyond the solve's own. A thread that cannot be started is no
    // error: the solve goes on with those that started, its own at least.
    ThreadStarter startThread = StartThread;
};

}  // namespace kvento
