// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every benchmark, then prints one line per figure: both sides, their ratio and
// its goal. Every figure is a ratio of two things measured in the same run.

#include <benchmark/benchmark.h>

#ifdef KVENTO_BENCH_WINDOWS
#include <QApplication>
#endif
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "Figures.h"
#include "FloatEnvironment.h"
#include "InputBound.h"
#include "UsableCpus.h"

namespace kvento::bench {

std::vector<Figure>& Figures() {
    static std::vector<Figure> figures;
    return figures;
}

namespace {

// Keeps the time of each run, and its counters, beside the usual console report.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the report goes to files and terminals alike.
    CollectingReporter() : ConsoleReporter(OO_Tabular) {}
    std::map<std::string, Run> runs;
    void ReportRuns(const std::vector<Run>& report) override {
        // With --benchmark_repetitions a figure takes the median of the runs, which
        // comes after them, rather than the last.
        for (const Run& run : report) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            runs[median ? run.run_name.str() : run.benchmark_name()] = run;
        }
        ConsoleReporter::ReportRuns(report);
    }
};

double Nanoseconds(const benchmark::BenchmarkReporter::Run& run) {
    return run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
           benchmark::GetTimeUnitMultiplier(run.time_unit);
}

}  // namespace
}  // namespace kvento::bench

int main(int argc, char** argv) {
    using namespace kvento::bench;
    benchmark::Initialize(&argc, argv);
#ifdef KVENTO_BENCH_WINDOWS
    // The window's figure draws without a display, the same on every machine.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
#endif
    // Set after the application has started, as the program itself does.
    kvento::SetArithmeticEnvironment();
    // The solves "on every core" start one thread on each processor this process may use.
    const unsigned threads = kvento::UsableCpuCount();
    benchmark::AddCustomContext("solve_threads", std::to_string(threads));
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nthreads of a solve on every core: %u (the processors this process may use)\n", threads);

    std::printf("\n%-64s %14s %14s %9s  %s\n", "figure", "ours", "theirs", "ratio", "goal");
    for (const Figure& figure : Figures()) {
        const auto ours = reporter.runs.find(figure.ours);
        const auto theirs = reporter.runs.find(figure.theirs);
        if (ours == reporter.runs.end() || theirs == reporter.runs.end()) continue;
        const double a = Nanoseconds(ours->second);
        const double b = Nanoseconds(theirs->second);
        const double ratio = figure.oursFaster ? b / a : a / b;
        std::string goal = "-";
        if (figure.goal > 0) {
            const bool met = figure.oursFaster ? ratio >= figure.goal : ratio <= figure.goal;
            char bound[32];
            std::snprintf(bound, sizeof bound, "%g", figure.goal);
            goal = std::string(figure.oursFaster ? ">= " : "<= ") + bound +
                   (figure.oursFaster ? "x faster" : "x slower") + (met ? "  met" : "  NOT MET");
        }
        std::printf("%-64s %11.1f ns %11.1f ns %8.2fx  %s\n", figure.name.c_str(), a, b, ratio, goal.c_str());
        for (const auto& [name, counter] : ours->second.counters)
            if (name == "bytes_per_cell")
                std::printf("%-64s %11.1f B  %14s %9s  %s\n", "  memory per stored cell", counter.value, "", "",
                            counter.value <= 48 ? "<= 48 B  met" : "<= 48 B  NOT MET");
    }
    // The memory of kvento-solve's input path, measured without a side to compare with.
    for (const auto& [name, run] : reporter.runs) {
        for (const auto& [counter, value] : run.counters) {
            if (counter == "peak_per_input_byte")
                std::printf("%-52s %11.2fx the input\n", "peak memory of reading", value.value);
            if (counter == "worst_resident_per_input_byte") {
                std::printf("%-52s %11.2fx the input (the bound's multiple: %llu)\n",
                            "peak memory of a long cell that is no number", value.value,
                            static_cast<unsigned long long>(kvento::InputBound::kReadingMultiple));
                const auto addressSpace = run.counters.find("worst_address_space_per_input_byte");
                if (addressSpace != run.counters.end())
                    std::printf("%-52s %11.2fx the input\n", "  its peak of address space",
                                addressSpace->second.value);
            }
            if (counter == "first_answer_ms")
                std::printf("%-52s %11.0f ms, in all %.0f ms\n", ("window first answers, " + name).c_str(), value.value,
                            Nanoseconds(run) / 1e6);
            if (counter == "solve_bytes_per_cell")
                std::printf("%-52s %11.1f B\n", ("memory per cell of a solve, " + name).c_str(), value.value);
        }
    }
    return 0;
}
