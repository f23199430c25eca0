// SPDX-License-Identifier: GPL-3.0-or-later
// A solve recorded step by step for the view of the steps against the same solve
// without a record, at n = 100 and at n = 198, the largest system recorded. The
// system combines every row below the pivot in every step, so every cell of those
// rows takes a new text each step: the most a record of that n keeps but for the
// exchanges.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "DecimalSeparator.h"
#include "Figures.h"
#include "IntegerText.h"
#include "MatrixGrids.h"
#include "RandomGenerator.h"
#include "Solve.h"
#include "StepRecorder.h"
#include "Systems.h"
#include "WindowlessDisplay.h"

namespace kvento::bench {
namespace {

// Each solve with a recorder of its own, as each press of the solve button has.
void SolveAndRecord(benchmark::State& state, bool recorded) {
    const int n = static_cast<int>(state.range(0));
    SetDecimalSeparator('.');
    WindowlessDisplay window(IntegerToText(n));
    MatrixGrids grids;
    EnterTriangularSystem(MakeTriangularSystem(n), window, grids);
    RandomGenerator generator;
    std::int64_t stepsKept = 0;
    for (auto _ : state) {
        if (recorded) {
            StepRecorder recorder(grids.source);
            if (recorder.Listener() == nullptr) throw std::logic_error("the system is not recorded");
            stepsKept += recorder.Ended(Solve(grids, window, generator, recorder.Listener()))->StepCount();
        } else {
            Solve(grids, window, generator);
        }
    }
    if (recorded && stepsKept != static_cast<std::int64_t>(state.iterations()) * n)
        throw std::logic_error("a step was not kept");
}

void SolveRecorded(benchmark::State& state) { SolveAndRecord(state, true); }
void SolveUnrecorded(benchmark::State& state) { SolveAndRecord(state, false); }

BENCHMARK(SolveRecorded)->Arg(100)->Arg(198)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(SolveUnrecorded)->Arg(100)->Arg(198)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

const bool registered = [] {
    for (const char* n : {"100", "198"})
        Figures().push_back({std::string("recording the steps, n = ") + n + ": recorded vs not",
                             std::string("SolveRecorded/") + n + "/process_time",
                             std::string("SolveUnrecorded/") + n + "/process_time", 0.0, false});
    return true;
}();

}  // namespace
}  // namespace kvento::bench
