// SPDX-License-Identifier: GPL-3.0-or-later
#include "BackSubstitution.h"

#include <optional>
#include <string>
#include <vector>

#include "CellGrid.h"
#include "Errors.h"
#include "FloatEnvironment.h"
#include "IntegerText.h"
#include "NumberRead.h"
#include "NumberWrite.h"
#include "RandomGenerator.h"
#include "SolveDisplay.h"

namespace kvento {
namespace {

// Cells of a row are looked up this many columns ahead of their reading, so that the
// look-ups all over the table overlap.
constexpr std::int64_t kAhead = 16;

// Whether a row has "0" in every coefficient but not on its right-hand side: then fewer
// of rows 1 to n have a cell that is not the text "0" among columns 1 to n than among
// columns 1 to n + 1, and the system has no solution.
bool SomeRowHasNoSolution(const CellGrid& working, std::int32_t n) {
    const std::int64_t rightHandSide = std::int64_t{n} + 1;
    for (std::int32_t r = 1; r <= n; ++r) {
        std::int64_t c = 1;
        for (; c <= n; ++c) {
            if (c + kAhead <= n) working.PrefetchCell(static_cast<std::int32_t>(c + kAhead), r);
            if (!IsZeroText(working.GetCell(static_cast<std::int32_t>(c), r))) break;
        }
        if (c > n && !IsZeroText(working.GetCell(static_cast<std::int32_t>(rightHandSide), r))) return true;
    }
    return false;
}

// The value of a free unknown: an integer from -10 to 9.
std::string FreeUnknown(RandomGenerator& generator) { return IntegerToText(generator.RandomBelow(20) - 10); }

class Substitution {
public:
    Substitution(std::int32_t n, const CellGrid& working, CellGrid& results, RandomGenerator& generator,
                 Computation::Checks checks)
        : n_(n), working_(working), results_(results), generator_(generator), checks_(checks) {
        if (checks_ == Computation::Checks::EveryRow) {
            unknowns_.resize(static_cast<std::size_t>(n_) + 1);
            row_.resize(static_cast<std::size_t>(n_) + 2);
        }
    }

    // Unknown k from row k and the unknowns after it, each read back from its text; a
    // zero on the diagonal leaves it free.
    void SolveUnknown(std::int32_t k) {
        if (IsZeroText(working_.GetCell(k, k))) return WriteUnknown(k, FreeUnknown(generator_));
        if (checks_ == Computation::Checks::EveryRow && SolveTestedOnce(k)) return;
        // The flags of a failed run may still be set; the checked steps start from clear flags.
        ClearErrorFlags();
        SolveStepByStep(k);
    }

private:
    // The running sum is held as double. For the last unknown the sum has no terms, and
    // b - 0 is b.
    void SolveStepByStep(std::int32_t k) {
        double s = 0.0;
        for (std::int32_t j = k + 1; j <= n_; ++j) {
            const long double a = WorkingCellValue(j, k);
            const long double x = ValueOfUnknown(j);
            s = RoundToDouble(ExtendedSum(ExtendedProduct(x, a), s));
        }
        const long double b = WorkingCellValue(RightHandSide(), k);
        const long double t = ExtendedDifference(b, s);
        const long double d = WorkingCellValue(k, k);
        WriteUnknown(k, NumberToText(ExtendedQuotient(t, d)));
    }

    // The same steps, the texts all read first and the arithmetic tested once after it;
    // false, with nothing written, when a text is no number or a step raised an error.
    // Each unknown's value as its text reads was kept when it was written.
    bool SolveTestedOnce(std::int32_t k) {
        try {
            for (std::int64_t j = k; j <= RightHandSide(); ++j) {
                if (j + kAhead <= RightHandSide()) working_.PrefetchCell(static_cast<std::int32_t>(j + kAhead), k);
                row_[j] = WorkingCellValue(j, k);
            }
        } catch (const EConvertError&) {
            return false;
        }
        for (std::int32_t j = k + 1; j <= n_; ++j)
            if (!unknowns_[j]) return false;
        StartUncheckedRun();
        double s = 0.0;
        for (std::int32_t j = k + 1; j <= n_; ++j) s = StoredAsDouble(*unknowns_[j] * row_[j] + s);
        long double x = (row_[RightHandSide()] - s) / row_[k];
        if (UncheckedRunRaisedError(x)) return false;
        WriteUnknown(k, NumberToText(x));
        return true;
    }

    // The text of a working grid's cell, read as a number.
    long double WorkingCellValue(std::int64_t column, std::int32_t row) const {
        return TextToNumber(working_.GetCell(static_cast<std::int32_t>(column), row));
    }
    // An unknown already solved, read back from its text in the results grid.
    long double ValueOfUnknown(std::int32_t unknown) const { return TextToNumber(results_.GetCell(unknown, 1)); }
    void WriteUnknown(std::int32_t unknown, std::string_view text) {
        results_.SetCell(unknown, 1, text);
        if (checks_ == Computation::Checks::EveryStep) return;
        try {
            unknowns_[unknown] = TextToNumber(text);
        } catch (const EConvertError&) {
            // Read again, step by step, by the unknowns that use it; there it fails.
            unknowns_[unknown].reset();
        }
    }
    std::int64_t RightHandSide() const { return std::int64_t{n_} + 1; }

    std::int32_t n_;
    const CellGrid& working_;
    CellGrid& results_;
    RandomGenerator& generator_;
    const Computation::Checks checks_;
    std::vector<std::optional<long double>> unknowns_;  // 1 to n
    std::vector<long double> row_;                      // the values of row k, 1 to n + 1
};

}  // namespace

Outcome BackSubstitute(std::int32_t n, const CellGrid& working, CellGrid& results, SolveDisplay& display,
                       RandomGenerator& generator, Computation::Checks checks) {
    const Outcome outcome = SomeRowHasNoSolution(working, n) ? Outcome::NoSolution : Outcome::Solved;
    if (outcome == Outcome::NoSolution) {
        display.ShowMessage(std::string(kNoSolutionText));
    } else {
        // Only the unknowns before the last one report progress.
        Substitution substitution(n, working, results, generator, checks);
        substitution.SolveUnknown(n);
        for (std::int32_t k = n - 1; k >= 1; --k) {
            substitution.SolveUnknown(k);
            display.SetProgress(2 * std::int64_t{n} + 1 - k);
        }
    }

    display.ShowWorkingGridCaption();
    display.ShowWorkingGrid();
    display.SetGaugeVisible(false);
    display.SetThinkingLabelVisible(false);
    return outcome;
}

}  // namespace kvento
