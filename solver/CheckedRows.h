// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of a pivot step combined with the pivot row as the rule states it: one row
// after another, each arithmetic step tested as it is made, each result written before
// the next column is read. The faster way of PivotStepRows.h is tested against it and
// falls back on it for a row that raises an error.

#include <cstdint>
#include <vector>

namespace kvento {

class CellGrid;

// The pivot row's values during one pivot step. Only the rows below the pivot row
// change in the step, so each text of the pivot row, the pivot among them, reads the
// same every time: it is read once, when the step first needs it, and a text that is
// no number fails at that same first reading.
class PivotRow {
public:
    explicit PivotRow(const CellGrid& working) : working_(working) {}

    void StartStep(std::int32_t k);
    long double Cell(std::int64_t j);
    long double Pivot() { return Cell(k_); }

private:
    const CellGrid& working_;
    std::int32_t k_ = 0;
    std::vector<long double> values_;
    std::vector<bool> read_;
};

// Row i := the pivot row times the multiplier less row i times the pivot, over every
// column 1 to n + 1.
void CombineWithPivotRow(CellGrid& working, PivotRow& pivotRow, std::int32_t n, std::int32_t k, std::int32_t i);

// Every row from first to n whose cell in column k is not "0", combined in turn and
// appended to combinedRows.
void CombineRowsChecked(CellGrid& working, PivotRow& pivotRow, std::int32_t n, std::int32_t k, std::int32_t first,
                        std::vector<std::int32_t>& combinedRows);

}  // namespace kvento
