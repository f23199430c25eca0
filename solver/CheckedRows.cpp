// SPDX-License-Identifier: GPL-3.0-or-later
#include "CheckedRows.h"

#include <algorithm>

#include "CellGrid.h"
#include "FloatEnvironment.h"
#include "NumberRead.h"
#include "NumberWrite.h"

namespace kvento {
namespace {

long double ReadCell(const CellGrid& grid, std::int64_t column, std::int64_t row) {
    return TextToNumber(grid.GetCell(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row)));
}

}  // namespace

void PivotRow::StartStep(std::int32_t k) {
    k_ = k;
    std::fill(read_.begin(), read_.end(), false);
}

long double PivotRow::Cell(std::int64_t j) {
    // Room grows with the columns actually read, not with n: a step on a mostly
    // empty grid of many unknowns fails at its first empty cell.
    const auto index = static_cast<std::size_t>(j);
    if (index >= read_.size()) {
        read_.resize(index + 1, false);
        values_.resize(index + 1);
    }
    if (!read_[index]) {
        values_[index] = ReadCell(working_, j, k_);
        read_[index] = true;
    }
    return values_[index];
}

// Both products are held as single, so their rounding shows in the texts.
void CombineWithPivotRow(CellGrid& working, PivotRow& pivotRow, std::int32_t n, std::int32_t k, std::int32_t i) {
    const float multiplier = RoundToSingle(ReadCell(working, k, i));
    for (std::int64_t j = 1; j <= std::int64_t{n} + 1; ++j) {
        const long double pivotRowCell = pivotRow.Cell(j);
        const float p = RoundToSingle(ExtendedProduct(pivotRowCell, multiplier));
        const long double rowCell = ReadCell(working, j, i);
        const long double pivot = pivotRow.Pivot();
        const float q = RoundToSingle(ExtendedProduct(pivot, rowCell));
        const long double difference = ExtendedDifference(p, q);
        working.SetCell(static_cast<std::int32_t>(j), i, NumberToText(difference));
    }
}

void CombineRowsChecked(CellGrid& working, PivotRow& pivotRow, std::int32_t n, std::int32_t k, std::int32_t first,
                        std::vector<std::int32_t>& combinedRows) {
    for (std::int32_t i = first; i <= n; ++i) {
        if (IsZeroText(working.GetCell(k, i))) continue;
        CombineWithPivotRow(working, pivotRow, n, k, i);
        combinedRows.push_back(i);
    }
}

}  // namespace kvento
