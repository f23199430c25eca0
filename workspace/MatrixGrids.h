// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The three grids of the main window, as one object: every entry point of the set-up
// and of a solve takes them together.

#include <cstddef>

#include "CellGrid.h"

namespace kvento {

// The part a grid plays.
enum class GridRole { Source, Working, Results };

struct MatrixGrids {
    // The sizes before the first set-up.
    CellGrid source{9, 4};   // the matrix as typed
    CellGrid working{9, 4};  // the matrix being eliminated
    CellGrid results{5, 2};  // the values of the unknowns

    CellGrid& Of(GridRole role) {
        return role == GridRole::Source ? source : role == GridRole::Working ? working : results;
    }
    const CellGrid& Of(GridRole role) const { return const_cast<MatrixGrids&>(*this).Of(role); }

    std::size_t StoredCellCount() const {
        return source.StoredCellCount() + working.StoredCellCount() + results.StoredCellCount();
    }
};

}  // namespace kvento
