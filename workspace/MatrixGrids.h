#pragma once

// The three grids of the main window, as one object: every entry point of the set-up
// and of a solve takes them together.

#include <cstddef>

#include "CellGrid.h"

namespace kvento {

struct MatrixGrids {
    // The sizes before the first set-up.
    CellGrid source{9, 4};   // StringGrid3: the matrix as typed
    CellGrid working{9, 4};  // StringGrid1: the matrix being eliminated
    CellGrid results{5, 2};  // StringGrid2: the values of the unknowns

    std::size_t StoredCellCount() const {
        return source.StoredCellCount() + working.StoredCellCount() + results.StoredCellCount();
    }
};

}  // namespace kvento
