// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Systems in files: a path's file read into the rows of a system's cells, and a block
// of a grid's cells written into a file. Nothing else: what is done with the cells is
// the window's.

#include <QString>
#include <stop_token>

#include "CellGrid.h"
#include "InputBound.h"
#include "MemoryBudget.h"
#include "TabSeparated.h"

namespace kvento {

// The whole file read and checked (SystemText.h) before anything is returned, so that a
// file that cannot be read or is malformed changes nothing. Only a regular file is
// read: a FIFO, a device, a socket or a folder could block the reading or never end.
// The bound applies to the bytes read, since the size stat reports is 0 for many files
// that hold bytes. Once stop is requested the reading ends early with no rows. Its
// errors name the path.
TextRows ReadSystemFile(const QString& path, std::stop_token stop = {},
                        const InputBound& bound = InputBound(AvailableMemoryBytes));

// The block as tab-separated lines, or ";"-separated values when the name ends in
// ".csv", saved by the core (SystemFile.h) piece by piece, never held whole: through a
// file of its own renamed over the old one at the end, so that a save that fails on
// the way leaves the old file whole. Its errors name the path and give the system's
// reason.
void SaveSystemFile(const QString& path, const CellGrid& grid, const CellBlock& block);

}  // namespace kvento
