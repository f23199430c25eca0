#include "BackSubstitution.h"

#include <string>

#include "CellGrid.h"
#include "FloatEnvironment.h"
#include "IntegerText.h"
#include "NumberRead.h"
#include "NumberWrite.h"
#include "RandomGenerator.h"
#include "SolveDisplay.h"

namespace kvento {
namespace {

const std::string kNoSolution = "Система не имеет решений";

// The number of rows 1 to n with at least one cell among columns 1 to lastColumn
// that is not the text "0".
std::int64_t CountNonZeroRows(const CellGrid& working, std::int32_t n, std::int64_t lastColumn) {
    std::int64_t count = 0;
    for (std::int32_t r = 1; r <= n; ++r)
        for (std::int64_t c = 1; c <= lastColumn; ++c)
            if (!IsZeroText(working.GetCell(static_cast<std::int32_t>(c), r))) {
                ++count;
                break;
            }
    return count;
}

// The value of a free unknown: an integer from -10 to 9.
std::string FreeUnknown(RandomGenerator& generator) { return IntegerToText(generator.RandomBelow(20) - 10); }

class Substitution {
public:
    Substitution(std::int32_t n, const CellGrid& working, CellGrid& results)
        : n_(n), working_(working), results_(results) {}

    long double W(std::int64_t column, std::int32_t row) const {
        return TextToNumber(working_.GetCell(static_cast<std::int32_t>(column), row));
    }
    long double R(std::int32_t unknown) const { return TextToNumber(results_.GetCell(unknown, 1)); }
    void SetR(std::int32_t unknown, std::string text) { results_.SetCell(unknown, 1, std::move(text)); }
    bool DiagonalIsZero(std::int32_t k) const { return IsZeroText(working_.GetCell(k, k)); }
    std::int64_t RightHandSide() const { return std::int64_t{n_} + 1; }

    void SolveLastUnknown(RandomGenerator& generator) {
        if (DiagonalIsZero(n_)) return SetR(n_, FreeUnknown(generator));
        const long double b = W(RightHandSide(), n_);
        const long double a = W(n_, n_);
        SetR(n_, NumberToText(ExtendedQuotient(b, a)));
    }

    // Unknown k from row k and the unknowns after it, each read back from its text.
    // The running sum is held as double.
    void SolveUnknown(std::int32_t k) {
        double s = 0.0;
        for (std::int32_t j = k + 1; j <= n_; ++j) {
            const long double a = W(j, k);
            const long double x = R(j);
            s = RoundToDouble(ExtendedSum(ExtendedProduct(x, a), s));
        }
        const long double b = W(RightHandSide(), k);
        const long double t = ExtendedDifference(b, s);
        const long double d = W(k, k);
        SetR(k, NumberToText(ExtendedQuotient(t, d)));
    }

private:
    std::int32_t n_;
    const CellGrid& working_;
    CellGrid& results_;
};

}  // namespace

void BackSubstitute(std::int32_t n, const CellGrid& working, CellGrid& results, SolveDisplay& display,
                    RandomGenerator& generator) {
    const std::int64_t coefficientRows = CountNonZeroRows(working, n, n);
    const std::int64_t augmentedRows = CountNonZeroRows(working, n, std::int64_t{n} + 1);

    if (coefficientRows != augmentedRows) {
        display.ShowMessage(kNoSolution);
    } else {
        Substitution substitution(n, working, results);
        substitution.SolveLastUnknown(generator);
        for (std::int32_t k = n - 1; k >= 1; --k) {
            if (substitution.DiagonalIsZero(k))
                substitution.SetR(k, FreeUnknown(generator));
            else
                substitution.SolveUnknown(k);
            display.SetProgress(2 * std::int64_t{n} + 1 - k);
        }
    }

    display.ShowWorkingGridCaption();
    display.ShowWorkingGrid();
    display.SetGaugeVisible(false);
    display.SetThinkingLabelVisible(false);
}

}  // namespace kvento
