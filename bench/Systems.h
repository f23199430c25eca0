// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Systems that do the full work of the elimination and stay in range at any n.
//
// The fraction-free rule does not divide, so on a general dense matrix magnitudes
// roughly square at every pivot step and leave single precision within a few steps.
// A unit lower-triangular matrix L with small non-zero entries below the diagonal does
// every step of the elimination (no row is skipped), each step only flips signs of the
// coefficients, and with b = L x for a small integer x the right-hand sides carry a
// forward substitution of small integers: every intermediate value stays bounded.

#include <cstdint>
#include <random>
#include <vector>

#include "IntegerText.h"
#include "MatrixGrids.h"
#include "SetUpMatrix.h"
#include "WindowlessDisplay.h"

namespace kvento::bench {

struct TriangularSystem {
    int n;
    std::vector<std::vector<int>> l;  // n x n, 1 on the diagonal
    std::vector<int> x;               // the solution
    std::vector<long> b;              // L x
};

inline TriangularSystem MakeTriangularSystem(int n) {
    std::mt19937 random(static_cast<unsigned>(n));
    const int entries[] = {-2, -1, 1, 2};
    TriangularSystem system{n, std::vector<std::vector<int>>(n, std::vector<int>(n, 0)), std::vector<int>(n),
                            std::vector<long>(n, 0)};
    for (int i = 0; i < n; ++i) {
        system.x[i] = static_cast<int>(random() % 7) - 3;
        for (int j = 0; j < i; ++j) system.l[i][j] = entries[random() % 4];
        system.l[i][i] = 1;
    }
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= i; ++j) system.b[i] += static_cast<long>(system.l[i][j]) * system.x[j];
    return system;
}

// The system set up and typed into the source grid, as the window would have it.
inline void EnterTriangularSystem(const TriangularSystem& system, WindowlessDisplay& window, MatrixGrids& grids) {
    SetUpMatrix(window, grids);
    for (int i = 0; i < system.n; ++i) {
        for (int j = 0; j < system.n; ++j) grids.source.SetCell(j + 1, i + 1, IntegerToText(system.l[i][j]));
        grids.source.SetCell(system.n + 1, i + 1, IntegerToText(static_cast<std::int32_t>(system.b[i])));
    }
}

}  // namespace kvento::bench
