// SPDX-License-Identifier: GPL-3.0-or-later
// A whole solve through the cell texts against the same elimination on a plain array
// of extended values, with the same roundings and the same flag tests, and no texts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "Computation.h"
#include "DecimalSeparator.h"
#include "FloatEnvironment.h"
#include "Figures.h"
#include "IntegerText.h"
#include "MatrixGrids.h"
#include "RandomGenerator.h"
#include "Solve.h"
#include "Systems.h"
#include "UsableCpus.h"
#include "WindowlessDisplay.h"

namespace kvento::bench {
namespace {

void SolveSystem(benchmark::State& state, int n, const Computation& computation) {
    const TriangularSystem system = MakeTriangularSystem(n);
    SetDecimalSeparator('.');
    WindowlessDisplay window(IntegerToText(n));
    MatrixGrids grids;
    EnterTriangularSystem(system, window, grids);
    RandomGenerator generator;
    Outcome outcome = Outcome::Solved;
    for (auto _ : state)
        if (Solve(grids, window, generator, nullptr, computation) != Outcome::Solved) outcome = Outcome::NoSolution;
    if (outcome != Outcome::Solved) throw std::logic_error("the system has no solution");

    for (int j = 0; j < n; ++j)
        if (grids.results.GetCell(j + 1, 1) != IntegerToText(system.x[j])) throw std::logic_error("wrong solution");
}

// The solve as the program makes it, on one thread (range 1 is 1) or on every core (0):
// one thread on each processor the process may use.
void SolveThroughTexts(benchmark::State& state) {
    Computation computation;
    if (state.range(1) != 0) computation.threads = static_cast<unsigned>(state.range(1));
    SolveSystem(state, static_cast<int>(state.range(0)), computation);
}

// The same on every core, a pivot step spread over the threads from range 1 cells on.
void SolveSpreadFrom(benchmark::State& state) {
    Computation computation;
    computation.parallelStepCells = state.range(1);
    SolveSystem(state, static_cast<int>(state.range(0)), computation);
}

// The system's values as typed, in the layout of the grid's block: row r, column c at
// r * (n + 2) + c, rows and columns counted from 1.
std::vector<long double> TypedValues(const TriangularSystem& system, int n) {
    std::vector<long double> typed((n + 1) * (n + 2), 0.0L);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) typed[(i + 1) * (n + 2) + j + 1] = system.l[i][j];
        typed[(i + 1) * (n + 2) + n + 1] = static_cast<long double>(system.b[i]);
    }
    return typed;
}

// The same steps on values: the products held as single, the sums as double, every
// step checked; the zero tests compare values instead of texts.
void SolveBareArithmetic(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TriangularSystem system = MakeTriangularSystem(n);
    const std::vector<long double> typed = TypedValues(system, n);
    std::vector<long double> w, r(n + 1);
    const auto at = [n](std::vector<long double>& m, int c, int row) -> long double& { return m[row * (n + 2) + c]; };
    for (auto _ : state) {
        w = typed;
        for (int k = 1; k <= n - 1; ++k)
            for (int i = k + 1; i <= n; ++i) {
                if (at(w, k, i) == 0) continue;
                const float m = RoundToSingle(at(w, k, i));
                for (int j = 1; j <= n + 1; ++j) {
                    const float p = RoundToSingle(ExtendedProduct(at(w, j, k), m));
                    const float q = RoundToSingle(ExtendedProduct(at(w, k, k), at(w, j, i)));
                    at(w, j, i) = ExtendedDifference(p, q);
                }
            }
        r[n] = ExtendedQuotient(at(w, n + 1, n), at(w, n, n));
        for (int k = n - 1; k >= 1; --k) {
            double s = 0.0;
            for (int j = k + 1; j <= n; ++j) s = RoundToDouble(ExtendedSum(ExtendedProduct(r[j], at(w, j, k)), s));
            r[k] = ExtendedQuotient(ExtendedDifference(at(w, n + 1, k), s), at(w, k, k));
        }
        benchmark::DoNotOptimize(r.data());
    }
    for (int j = 0; j < n; ++j)
        if (r[j + 1] != system.x[j]) throw std::logic_error("wrong bare solution");
}

// The same steps with no test between them: the flags are cleared before each row of
// a pivot step and before each unknown, and tested once after it, as the solve does.
void SolveBareArithmeticWithoutStepTests(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TriangularSystem system = MakeTriangularSystem(n);
    const std::vector<long double> typed = TypedValues(system, n);
    std::vector<long double> w, r(n + 1);
    const auto at = [n](std::vector<long double>& m, int c, int row) -> long double& { return m[row * (n + 2) + c]; };
    const auto raised = [] { throw std::logic_error("the bare arithmetic raised an error"); };
    for (auto _ : state) {
        w = typed;
        for (int k = 1; k <= n - 1; ++k)
            for (int i = k + 1; i <= n; ++i) {
                if (at(w, k, i) == 0) continue;
                StartUncheckedRun();
                const long double pivot = at(w, k, k);
                const float m = StoredAsSingle(at(w, k, i));
                for (int j = 1; j <= n + 1; ++j) {
                    const float p = StoredAsSingle(at(w, j, k) * m);
                    const float q = StoredAsSingle(pivot * at(w, j, i));
                    at(w, j, i) = static_cast<long double>(p) - static_cast<long double>(q);
                }
                if (UncheckedRunRaisedError()) raised();
            }
        StartUncheckedRun();
        r[n] = at(w, n + 1, n) / at(w, n, n);
        if (UncheckedRunRaisedError(r[n])) raised();
        for (int k = n - 1; k >= 1; --k) {
            StartUncheckedRun();
            double s = 0.0;
            for (int j = k + 1; j <= n; ++j) s = StoredAsDouble(r[j] * at(w, j, k) + s);
            r[k] = (at(w, n + 1, k) - s) / at(w, k, k);
            if (UncheckedRunRaisedError(r[k])) raised();
        }
        benchmark::DoNotOptimize(r.data());
    }
    for (int j = 0; j < n; ++j)
        if (r[j + 1] != system.x[j]) throw std::logic_error("wrong bare solution");
}

// Every solve in real time: the threads of a solve on every core add up to more
// processor time than the solve takes, and both sides of a figure are measured alike.
BENCHMARK(SolveThroughTexts)->ArgsProduct({{100, 300, 1000}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();
// Where spreading a step starts to pay: small systems on every core, each step spread
// from so many cells on, from every step to none. The figures set the program's
// threshold beside spreading every step and spreading none.
constexpr std::int64_t kNeverSpread = std::int64_t{1} << 40;
BENCHMARK(SolveSpreadFrom)
    ->ArgsProduct({{20, 40, 70, 100, 200},
                   {0, kParallelStepCells / 2, kParallelStepCells, kParallelStepCells * 2, kParallelStepCells * 8,
                    kNeverSpread}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(SolveBareArithmetic)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SolveBareArithmeticWithoutStepTests)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

const bool registered = [] {
    const auto texts = [](const std::string& n, const char* threads) {
        return "SolveThroughTexts/" + n + "/" + threads + "/real_time";
    };
    for (const std::string n : {"100", "300", "1000"})
        Figures().push_back({"bare arithmetic n = " + n + ": tested every step vs every row",
                             "SolveBareArithmetic/" + n + "/real_time",
                             "SolveBareArithmeticWithoutStepTests/" + n + "/real_time", 0.0, false});
    for (const std::string n : {"100", "300", "1000"})
        Figures().push_back({"solving n = " + n + ", one thread: texts vs bare tested every step", texts(n, "1"),
                             "SolveBareArithmetic/" + n + "/real_time", n == "300" ? 20.0 : 0.0, false});
    for (const std::string n : {"100", "300", "1000"})
        Figures().push_back({"solving n = " + n + ", one thread: texts vs bare tested every row", texts(n, "1"),
                             "SolveBareArithmeticWithoutStepTests/" + n + "/real_time", n == "300" ? 5.0 : 0.0,
                             false});
    const auto spread = [](const std::string& n, std::int64_t from) {
        return "SolveSpreadFrom/" + n + "/" + std::to_string(from) + "/real_time";
    };
    for (const std::string n : {"20", "40", "70", "100", "200"}) {
        Figures().push_back({"solving n = " + n + ", steps spread from " + std::to_string(kParallelStepCells) +
                                 " cells vs never",
                             spread(n, kParallelStepCells), spread(n, kNeverSpread), 0.0, true});
        Figures().push_back({"solving n = " + n + ", steps spread from " + std::to_string(kParallelStepCells) +
                                 " cells vs always",
                             spread(n, kParallelStepCells), spread(n, 0), 0.0, true});
    }
    // On one processor (taskset -c 0, or a quota of one) the program's own count is one
    // thread, and within a tenth of the same solve told to use one.
    const double cores = UsableCpuCount();
    const auto everyCoreGoal = [cores](const std::string& n) {
        if (n == "1000") return 0.6 * cores;
        return cores == 1 && n == "300" ? 1 / 1.1 : 0.0;
    };
    for (const std::string n : {"100", "300", "1000"})
        Figures().push_back(
            {"solving n = " + n + ": every core vs one thread", texts(n, "0"), texts(n, "1"), everyCoreGoal(n), true});
    return true;
}();

}  // namespace
}  // namespace kvento::bench
