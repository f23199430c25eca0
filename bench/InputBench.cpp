// SPDX-License-Identifier: GPL-3.0-or-later
// kvento-solve's input path at 1 MB against 64 KB: any cost that grows faster than the
// length shows as a ratio above 16. And the memory it takes: the peak of reading as a
// multiple of the input, and the bytes a solve takes per cell of the system.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "DecimalSeparator.h"
#include "Figures.h"
#include "HeadlessSolve.h"
#include "SystemText.h"
#include "KventoSolve.h"
#include "MemoryInput.h"
#include "NumberRead.h"
#include "ProcessMemory.h"
#include "ReadInput.h"
#include "SafeText.h"

namespace kvento::bench {
namespace {

constexpr std::int64_t kShort = 64 << 10;
constexpr std::int64_t kLong = 1 << 20;

// Output that goes nowhere, as to /dev/null.
class Discard : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

const InputBound kNoBound([] { return ~std::uint64_t{0}; });

// The whole of kvento-solve on an input from memory, in pieces of 64 KB as from a pipe.
int RunOn(const std::string& input) {
    Discard discard;
    std::ostream out(&discard);
    std::ostream errors(&discard);
    cli::Surroundings surroundings{[&](const std::optional<std::string>&) {
                                       return std::make_unique<test::MemoryInput>(
                                           input, std::vector<std::size_t>{std::size_t{64} << 10});
                                   },
                                   out, errors, kNoBound};
    return cli::KventoSolve({}, surroundings);
}

// One cell that is no number: read, split, typed, rejected, and quoted in a message
// that is made visible and shortened.
void InputOfOneLongCell(benchmark::State& state) {
    SetDecimalSeparator(',');
    const std::string input = "1\t" + std::string(static_cast<std::size_t>(state.range(0)) - 4, '7') + "x\n";
    for (auto _ : state) benchmark::DoNotOptimize(RunOn(input));
}

// Lines of two fields: counted, and refused for their field count.
void InputOfShortLines(benchmark::State& state) {
    std::string input;
    while (input.size() < static_cast<std::size_t>(state.range(0))) input += "1\t2\n";
    for (auto _ : state) benchmark::DoNotOptimize(RunOn(input));
}

// A number of leading zeros and a 1: read digit by digit to the end.
void ReadLongNumberText(benchmark::State& state) {
    SetDecimalSeparator(',');
    const std::string text = std::string(static_cast<std::size_t>(state.range(0)) - 1, '0') + "1";
    for (auto _ : state) benchmark::DoNotOptimize(TextToNumber(text));
}

// A message of control characters and invalid bytes, made visible and shortened.
void SafeTextOfAMessage(benchmark::State& state) {
    std::string message;
    while (message.size() < static_cast<std::size_t>(state.range(0))) message += "\x1b[2K\xff\xe2\x82 Ж";
    for (auto _ : state) benchmark::DoNotOptimize(SafeText(message));
}

BENCHMARK(InputOfOneLongCell)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(InputOfShortLines)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadLongNumberText)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMicrosecond);
BENCHMARK(SafeTextOfAMessage)->Arg(kShort)->Arg(kLong)->Unit(benchmark::kMicrosecond);

// The peak of resident memory while 256 MB are read in pieces of 64 KB, as from a
// pipe, against the input's size.
void ReadingMemory(benchmark::State& state) {
    const std::string input(256 << 20, '1');
    double multiple = 0;
    for (auto _ : state) {
        ResetPeakResident();
        const long before = StatusKilobytes("VmRSS");
        test::MemoryInput source(input, {std::size_t{64} << 10});
        const cli::InputText read = cli::ReadInput(source, kNoBound);
        benchmark::DoNotOptimize(read.View().data());
        multiple = 1024.0 * static_cast<double>(StatusKilobytes("VmHWM") - before) / static_cast<double>(input.size());
    }
    state.counters["peak_per_input_byte"] = multiple;
}

// The worst case of reading, for the input bound's multiple: the whole of kvento-solve on
// one long cell that is no number, 128 MB, read, split, typed into the source grid,
// copied into the working grid, and quoted in the error's message. The peaks of
// resident memory and of address space against the input's size.
void ReadingWorstCase(benchmark::State& state) {
    SetDecimalSeparator(',');
    const std::string input = "1\t" + std::string((std::size_t{128} << 20) - 4, '7') + "x\n";
    double resident = 0;
    double addressSpace = 0;
    for (auto _ : state) {
        ResetPeakResident();
        const long residentBefore = StatusKilobytes("VmRSS");
        const long addressSpaceBefore = StatusKilobytes("VmSize");
        const long addressSpacePeakBefore = StatusKilobytes("VmPeak");
        benchmark::DoNotOptimize(RunOn(input));
        const auto multiple = [&](long kilobytes) {
            return 1024.0 * static_cast<double>(kilobytes) / static_cast<double>(input.size());
        };
        resident = multiple(StatusKilobytes("VmHWM") - residentBefore);
        // VmPeak is not reset: a peak that the run did not pass shows as no growth.
        addressSpace = StatusKilobytes("VmPeak") > addressSpacePeakBefore
                           ? multiple(StatusKilobytes("VmPeak") - addressSpaceBefore)
                           : 0.0;
    }
    state.counters["worst_resident_per_input_byte"] = resident;
    state.counters["worst_address_space_per_input_byte"] = addressSpace;
}

// The peak of resident memory of splitting an input of n equations and solving it, per
// cell, the input itself already read. The first cell is no number, so the solve ends
// once it has copied the block into the working grid, where its memory peaks: the
// elimination then rewrites texts of numbers, which cells keep inline. A table is at
// most three quarters full: for n = 1253 its 2^21 slots are (1,572,262 cells), for
// n = 1254 it has just doubled to 2^22 (1,573,770 cells), the most memory per cell.
void SolveMemory(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::string input;
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t c = 0; c <= n; ++c) input += r == 0 && c == 0 ? "x\t" : (c == n ? "1\n" : "1\t");
    Discard discard;
    std::ostream out(&discard);
    double bytesPerCell = 0;
    for (auto _ : state) {
        ResetPeakResident();
        const long before = StatusKilobytes("VmRSS");
        const SystemCells system = ReadSystemText(input, kNoBound);
        benchmark::DoNotOptimize(cli::SolveSystem(system, 1, false, false, out, out));
        bytesPerCell = 1024.0 * static_cast<double>(StatusKilobytes("VmHWM") - before) / static_cast<double>(n * (n + 1));
    }
    state.counters["solve_bytes_per_cell"] = bytesPerCell;
}

BENCHMARK(ReadingMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ReadingWorstCase)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SolveMemory)->Arg(1253)->Arg(1254)->Unit(benchmark::kMillisecond)->Iterations(1);

const bool registered = [] {
    const auto figure = [](const char* name, const std::string& benchmark) {
        Figures().push_back({name, benchmark + "/1048576", benchmark + "/65536", 20, false});
    };
    figure("kvento-solve, one long cell: 1 MB vs 64 KB", "InputOfOneLongCell");
    figure("kvento-solve, lines of two fields: 1 MB vs 64 KB", "InputOfShortLines");
    figure("reading a number text: 1 MB vs 64 KB", "ReadLongNumberText");
    figure("a message made safe: 1 MB vs 64 KB", "SafeTextOfAMessage");
    return true;
}();

}  // namespace
}  // namespace kvento::bench
