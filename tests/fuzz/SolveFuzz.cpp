// SPDX-License-Identifier: GPL-3.0-or-later
// Whole solves of small systems (1 to 6 unknowns) whose cells are texts decoded from
// the bytes: interesting numbers and non-numbers, short digit strings and raw bytes.
// A solve ends normally or with a conversion or arithmetic error and nothing else, and
// it leaves in the grids only texts that were typed or that writing a number gives.
// Each step of its elimination names every row it changed. Its rows computed row by
// row, on two threads, give what the checked steps give.
// A first byte from 240 on builds instead a system whose integer solution is known and
// whose every step stays exact, diagonal or triangular with small integers, and the
// results must be that solution's texts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "CellGrid.h"
#include "Computation.h"
#include "DecimalSeparator.h"
#include "Errors.h"
#include "FloatEnvironment.h"
#include "FuzzSupport.h"
#include "MatrixGrids.h"
#include "NumberRead.h"
#include "NumberTextGrammar.h"
#include "RandomGenerator.h"
#include "RecordingDisplay.h"
#include "RecordingWindow.h"
#include "SetUpMatrix.h"
#include "Solve.h"
#include "StepFollower.h"

namespace {

using kvento::fuzz::ByteReader;
using kvento::fuzz::Quoted;
using kvento::fuzz::Require;

const std::vector<std::string> kPalette = {
    "0", "00", "-0", "0,0", "0.0", "1", "-1", "2", "3", "-3", "7", "2,5", "2.5", "0,1", " 3 ", "", "x",
    "16777217",                                   // rounds to 16777216 in single
    "1E20", "1E38", "-1E38", "3,4028234663852886E38", "1E39",  // the edge of single
    "1E308", "1E309", "1E4932", "1,18973149535723E4932",    // the edges of double and extended
    "1E-45", "1E-200", "1E-4000", "1E-4931",                // underflow is silent
    "100000", "Сумма", "INF", "NAN", "1E", "-,",
};

std::string DecodeText(ByteReader& in, char separator) {
    const std::uint8_t b = in.Byte();
    if (b < 160) return kPalette[b % kPalette.size()];
    if (b < 224) {
        // A short number: sign, one to four digits, a separator after the first.
        std::string text = (b & 4) != 0 ? "-" : "";
        const int digits = 1 + (b & 3);
        for (int i = 0; i < digits; ++i) {
            text += static_cast<char>('0' + in.Byte() % 10);
            if (i == 0 && (b & 8) != 0) text += separator;
        }
        return text;
    }
    return std::string(in.Bytes(b % 12));
}

// The texts of zero: the elimination skips a row only for "0" itself.
std::string ZeroText(std::uint8_t byte, char separator) {
    switch (byte % 4) {
        case 0: return "0";
        case 1: return "00";
        case 2: return "-0";
        default: return std::string("0") + separator + "0";
    }
}

// A system with the integer solution x. Diagonal, or upper triangular: the elimination
// skips every row below a "0" and multiplies it by the pivot below any other zero text,
// and back substitution divides by diagonals of 1, 2 or 4. Lower triangular with
// diagonals of 1: the elimination clears the columns one by one, and no value leaves a
// few thousands. So every product fits single precision and every quotient is exact.
std::vector<std::string> ExactSystem(ByteReader& in, std::int32_t n, char separator, std::vector<std::int64_t>& x) {
    const std::uint8_t form = in.Byte() % 3;
    const bool lower = form == 2;
    x.assign(n, 0);
    for (std::int64_t& value : x) value = in.Byte() % 19 - 9;
    std::vector<std::int64_t> a(static_cast<std::size_t>(n) * n, 0);
    const std::int64_t diagonals[] = {1, -1, 2, -2, 4, -4};
    for (std::int32_t r = 0; r < n; ++r) {
        for (std::int32_t c = 0; c < n; ++c) {
            const bool offDiagonal = form == 1 ? c > r : lower && c < r;
            if (r == c) a[r * n + c] = diagonals[in.Byte() % (lower ? 2 : 6)];
            if (offDiagonal) a[r * n + c] = in.Byte() % 7 - 3;
        }
    }
    std::vector<std::string> cells;
    for (std::int32_t r = 0; r < n; ++r) {
        std::int64_t b = 0;
        for (std::int32_t c = 0; c < n; ++c) {
            const std::int64_t entry = a[r * n + c];
            b += entry * x[c];
            cells.push_back(entry == 0 ? ZeroText(in.Byte(), separator) : std::to_string(entry));
        }
        cells.push_back(std::to_string(b));
    }
    return cells;
}

std::string Cell(std::int32_t column, std::int32_t row) {
    return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

enum class Outcome { Solved, NoSolution, Failed };

struct SolveResult {
    Outcome outcome = Outcome::Solved;
    std::string error;
    bool conversionError = false;
};

SolveResult RunSolve(kvento::MatrixGrids& grids, kvento::test::RecordingDisplay& display,
                     kvento::RandomGenerator& generator, kvento::EliminationListener* steps = nullptr,
                     const kvento::Computation& computation = {}) {
    SolveResult result;
    try {
        kvento::Solve(grids, display, generator, steps, computation);
    } catch (const kvento::EConvertError& error) {
        result = {Outcome::Failed, error.Message(), true};
    } catch (const kvento::EOverflow& error) {
        result = {Outcome::Failed, error.Message()};
    } catch (const kvento::EZeroDivide& error) {
        result = {Outcome::Failed, error.Message()};
    } catch (const kvento::EInvalidOp& error) {
        result = {Outcome::Failed, error.Message()};
    } catch (const std::exception& error) {
        kvento::fuzz::Finding("the solve throws an error it never raises: " + Quoted(error.what()));
    } catch (...) {
        kvento::fuzz::Finding("the solve throws something that is no std::exception");
    }
    Require((kvento::detail::ExceptionFlags() & kvento::detail::kErrorFlags) == 0,
            "the solve leaves an error flag set");
    if (result.outcome == Outcome::Solved)
        for (const std::string& request : display.requests)
            if (request == "message Система не имеет решений") result.outcome = Outcome::NoSolution;
    return result;
}

std::vector<std::string> BlockOf(const kvento::CellGrid& grid, std::int32_t n) {
    std::vector<std::string> block;
    for (std::int32_t r = 1; r <= n; ++r)
        for (std::int32_t c = 1; c <= n + 1; ++c) block.emplace_back(grid.GetCell(c, r));
    return block;
}

// The requests a solve makes, whatever its end.
void CheckRequests(const kvento::test::RecordingDisplay& display, const SolveResult& result, std::int32_t n) {
    const std::string maxValue = "max " + std::to_string(2 * n);
    bool maximumSet = false;
    for (const std::string& request : display.requests) {
        if (request.starts_with("progress ")) {
            const long long progress = std::stoll(request.substr(9));
            Require(progress >= 0 && progress <= 2 * n, "the gauge is set to " + request.substr(9));
        } else if (request.starts_with("max ")) {
            Require(request == maxValue, "the gauge gets the maximum " + request.substr(4));
            maximumSet = true;
        } else if (request.starts_with("message ")) {
            Require(request == "message Система не имеет решений", "the solve shows " + Quoted(request));
        }
    }
    Require(maximumSet, "the gauge gets no maximum");
    const std::vector<std::string> closing = {"show caption", "show grid", "hide gauge", "hide label"};
    const bool closed = display.requests.size() >= closing.size() &&
                        std::vector<std::string>(display.requests.end() - 4, display.requests.end()) == closing;
    if (result.outcome == Outcome::Failed) {
        for (const std::string& request : display.requests)
            Require(request != "hide gauge", "a failed solve hides the gauge (" + result.error + ")");
    } else {
        Require(closed, "a solve that ended does not end with the closing requests");
    }
}

// The steps reported: 0 to n - 1 in order for a solve that ended, fewer for one that
// failed; each names rows of the block only, and a copy kept from the rows named alone
// follows the working grid.
void CheckSteps(const kvento::test::StepFollower& follower, const SolveResult& result, std::int32_t n) {
    const auto reported = static_cast<std::int32_t>(follower.reports.size());
    if (result.outcome == Outcome::Failed)
        Require(reported <= n, "a failed solve reports " + std::to_string(reported) + " steps");
    else
        Require(reported == std::max(n, 1), "a solve that ended reports " + std::to_string(reported) + " steps");
    for (std::int32_t s = 0; s < reported; ++s) {
        const auto& report = follower.reports[s];
        const std::string step = "step " + std::to_string(report.k);
        Require(report.k == s, step + " is reported in place of step " + std::to_string(s));
        Require(report.followed, step + " changes a row it does not name");
        for (const kvento::RowExchange& exchange : report.exchanges)
            Require(1 <= exchange.upper && exchange.upper < exchange.lower && exchange.lower <= n,
                    step + " exchanges rows " + std::to_string(exchange.upper) + " and " +
                        std::to_string(exchange.lower));
        for (std::size_t i = 0; i < report.combinedRows.size(); ++i)
            Require(report.combinedRows[i] > (i == 0 ? report.k : report.combinedRows[i - 1]) &&
                        report.combinedRows[i] <= n,
                    step + " names the combined row " + std::to_string(report.combinedRows[i]));
        Require(report.k != 0 || (report.exchanges.empty() && report.combinedRows.empty()),
                "the copy names rows");
    }
}

// The grids of one input as they stand before its solve.
struct Start {
    std::int32_t n;
    std::vector<std::string> typed;  // the source block, row by row
    std::uint8_t staleCells;
    int draws;
};

std::string Before(std::int32_t c) { return "before " + std::to_string(c); }

void SetUp(const Start& start, kvento::MatrixGrids& grids, kvento::RandomGenerator& generator) {
    kvento::test::RecordingWindow window;
    window.edit1 = std::to_string(start.n);
    kvento::SetUpMatrix(window, grids);
    const std::int32_t n = start.n;
    for (std::int32_t r = 1; r <= n; ++r)
        for (std::int32_t c = 1; c <= n + 1; ++c) grids.source.SetCell(c, r, start.typed[(r - 1) * (n + 1) + c - 1]);
    // Texts that neither a solve writes nor the user typed: a cell that keeps one was
    // left alone by the copy. Some cells only, so that the working grid may hold fewer
    // cells than the block as well as more.
    for (std::int32_t r = 1; r <= n; ++r)
        for (std::int32_t c = 1; c <= n + 1; ++c)
            if ((start.staleCells >> ((r * (n + 1) + c) % 8) & 1) != 0)
                grids.working.SetCell(c, r, "stale " + Cell(c, r));
    for (std::int32_t c = 1; c <= n; ++c) grids.results.SetCell(c, 1, Before(c));
    // A fresh generator moved on by some draws, so that free unknowns meet more of its values.
    generator = kvento::RandomGenerator();
    for (int draws = start.draws; draws > 0; --draws) generator.Draw();
}

// Everything a solve shows of itself.
struct Shown {
    SolveResult result;
    std::vector<std::string> working, results, requests, steps;
};

Shown SolveWith(const Start& start, const kvento::Computation& computation) {
    kvento::MatrixGrids grids;
    kvento::RandomGenerator generator;
    SetUp(start, grids, generator);
    kvento::test::RecordingDisplay display;
    kvento::test::StepFollower follower;
    Shown shown{RunSolve(grids, display, generator, &follower, computation), BlockOf(grids.working, start.n), {},
                display.requests, {}};
    for (std::int32_t c = 1; c <= start.n; ++c) shown.results.emplace_back(grids.results.GetCell(c, 1));
    for (const auto& report : follower.reports) {
        std::string step = std::to_string(report.k) + ":";
        for (const kvento::RowExchange& e : report.exchanges)
            step += " " + std::to_string(e.upper) + "-" + std::to_string(e.lower);
        step += ";";
        for (const std::int32_t r : report.combinedRows) step += " " + std::to_string(r);
        for (const auto& row : report.whole)
            for (const auto& text : row) step += " " + Quoted(text);
        shown.steps.push_back(step);
    }
    return shown;
}

// The row-by-row way, spread over two threads however small its steps, against the
// checked steps: the same error, texts, requests and steps. Two processors are taken
// as given, so that the run does not ask the control groups at every solve.
void CheckAgainstTheCheckedSteps(const Start& start) {
    using kvento::Computation;
    const Shown checked = SolveWith(start, {Computation::Checks::EveryStep, 1, 0});
    const Shown rowByRow = SolveWith(start, {Computation::Checks::EveryRow, 2, 0, 2});
    Require(rowByRow.result.outcome == checked.result.outcome && rowByRow.result.error == checked.result.error,
            "row by row the solve ends with " + Quoted(rowByRow.result.error) + ", step by step with " +
                Quoted(checked.result.error));
    Require(rowByRow.working == checked.working, "row by row the working grid holds other texts");
    Require(rowByRow.results == checked.results, "row by row the results grid holds other texts");
    Require(rowByRow.requests == checked.requests, "row by row the solve makes other requests");
    Require(rowByRow.steps == checked.steps, "row by row the steps report otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kvento::SetArithmeticEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kvento::SetArithmeticEnvironment();
    // The bytes: n less one, the separator, the cells row by row, the stale cells, the
    // draws made before the solve.
    ByteReader in(data, size);
    const std::uint8_t first = in.Byte();
    const bool exact = first >= 240;
    const std::int32_t n = 1 + first % 6;
    const char separator = kvento::fuzz::SeparatorFromByte(in.Byte());
    Require(kvento::SetDecimalSeparator(separator), "the separator is refused");

    Start start{n, {}, 0, 0};
    std::vector<std::int64_t> solution;
    if (exact) {
        start.typed = ExactSystem(in, n, separator, solution);
    } else {
        for (std::int32_t cell = 0; cell < n * (n + 1); ++cell) start.typed.push_back(DecodeText(in, separator));
    }
    start.staleCells = in.Byte();
    start.draws = in.Byte();
    const std::set<std::string, std::less<>> typed(start.typed.begin(), start.typed.end());
    const auto before = Before;

    kvento::MatrixGrids grids;
    kvento::RandomGenerator generator;
    SetUp(start, grids, generator);
    const std::vector<std::string> source = BlockOf(grids.source, n);
    kvento::test::RecordingDisplay display;
    kvento::test::StepFollower follower;
    const SolveResult result = RunSolve(grids, display, generator, &follower);
    CheckRequests(display, result, n);
    CheckSteps(follower, result, n);

    Require(BlockOf(grids.source, n) == source, "the solve changes the source grid");
    for (std::int32_t r = 1; r <= n; ++r) {
        for (std::int32_t c = 1; c <= n + 1; ++c) {
            const std::string_view text = grids.working.GetCell(c, r);
            Require(typed.contains(text) || kvento::fuzz::IsFiniteNumberText(text, separator),
                    "the working grid holds " + Quoted(text) + " at " + Cell(c, r));
        }
    }
    if (result.conversionError) {
        // The text quoted is that of a cell the solve read, which keeps it.
        const std::vector<std::string> block = BlockOf(grids.working, n);
        bool found = false;
        for (const std::string& text : block) {
            if (result.error != "'" + text + "' is not a valid floating point value") continue;
            found = true;
            try {
                kvento::TextToNumber(text);
                kvento::fuzz::Finding("the solve rejects " + Quoted(text) + ", which reads as a number");
            } catch (const kvento::EConvertError&) {
            }
        }
        Require(found, "the solve rejects a text no working cell holds: " + Quoted(result.error));
    }

    std::set<std::string, std::less<>> freeValues;
    for (int v = -10; v <= 9; ++v) freeValues.insert(std::to_string(v));
    // The unknowns are written from the last to the first, so those left as they were
    // come first.
    bool written = false;
    for (std::int32_t c = 1; c <= n; ++c) {
        const std::string_view text = grids.results.GetCell(c, 1);
        if (text == before(c)) {
            Require(!written, "X" + std::to_string(c) + " is left as it was, though a later unknown is written");
            continue;
        }
        written = true;
        // An unknown whose diagonal cell is "0" is free and gets a drawn integer; any
        // other is a quotient.
        const bool free = kvento::IsZeroText(grids.working.GetCell(c, c));
        Require(free ? freeValues.contains(text) : kvento::fuzz::IsFiniteNumberText(text, separator),
                std::string(free ? "the free unknown X" : "X") + std::to_string(c) + " is written " + Quoted(text));
    }
    if (result.outcome == Outcome::Solved)
        Require(grids.results.GetCell(1, 1) != before(1), "a solve that found solutions leaves X1 as it was");
    if (result.outcome == Outcome::NoSolution)
        Require(!written, "a system without solutions has its unknowns written");
    if (exact) {
        Require(result.outcome == Outcome::Solved, "a system with an exact solution ends otherwise: " + result.error);
        for (std::int32_t c = 1; c <= n; ++c)
            Require(grids.results.GetCell(c, 1) == std::to_string(solution[c - 1]),
                    "X" + std::to_string(c) + " is " + Quoted(grids.results.GetCell(c, 1)) + ", not " +
                        std::to_string(solution[c - 1]));
    }

    // The elimination draws nothing from the generator, so a second solve of the same
    // source grid, without a listener, eliminates to the same texts.
    const std::vector<std::string> working = BlockOf(grids.working, n);
    kvento::test::RecordingDisplay again;
    const SolveResult second = RunSolve(grids, again, generator);
    CheckRequests(again, second, n);
    Require(BlockOf(grids.working, n) == working, "a second solve eliminates the same system to other texts");

    CheckAgainstTheCheckedSteps(start);
    return 0;
}
