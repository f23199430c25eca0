// SPDX-License-Identifier: GPL-3.0-or-later
// The set-up for a million unknowns: its time against writing the same texts into a
// plain vector, and the memory it takes per stored cell.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Figures.h"
#include "Headers.h"
#include "IntegerText.h"
#include "MatrixGrids.h"
#include "ProcessMemory.h"
#include "SetUpMatrix.h"
#include "WindowlessDisplay.h"

namespace kvento::bench {
namespace {

constexpr int kUnknowns = 1000000;

void SetUpGrids(benchmark::State& state) {
    double bytesPerCell = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetPeakResident();
        const long before = StatusKilobytes("VmRSS");
        auto grids = std::make_unique<MatrixGrids>();
        WindowlessDisplay window(IntegerToText(kUnknowns));
        state.ResumeTiming();

        SetUpMatrix(window, *grids);

        state.PauseTiming();
        const long peak = StatusKilobytes("VmHWM");
        const std::size_t cells = grids->StoredCellCount();
        bytesPerCell = 1024.0 * static_cast<double>(peak - before) / static_cast<double>(cells);
        grids.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_cell"] = bytesPerCell;
}

// The same 5n + 3 texts, formed the same way, appended to a vector of strings.
void WriteVectorOfStrings(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::string> texts;
        for (int r = 1; r <= kUnknowns; ++r) {
            texts.push_back(IntegerToText(r));
            texts.push_back(IntegerToText(r));
        }
        texts.emplace_back(kValuesHeader);
        for (int c = 1; c <= kUnknowns; ++c) {
            const std::string header = std::string(kUnknownPrefix) + IntegerToText(c);
            texts.push_back(header);
            texts.push_back(header);
            texts.push_back(header);
        }
        texts.emplace_back(kSumHeader);
        texts.emplace_back(kSumHeader);
        benchmark::DoNotOptimize(texts.data());
    }
}

BENCHMARK(SetUpGrids)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(WriteVectorOfStrings)->Unit(benchmark::kMillisecond)->Iterations(3);

const bool registered = [] {
    Figures().push_back({"setting up n = 1000000: grids vs vector<string>", "SetUpGrids/iterations:3", "WriteVectorOfStrings/iterations:3", 3,
                         false});
    return true;
}();

}  // namespace
}  // namespace kvento::bench
