#pragma once

// Systems in files: a path's file read into the rows of a system's cells, and rows of
// cells written into a file. Nothing else: what is done with the cells is the window's.

#include <QString>

#include "TabSeparated.h"

namespace kvento {

// The whole file read and checked (SystemText.h) before anything is returned, so that a
// file that cannot be read or is malformed changes nothing. Its errors name the path.
TextRows ReadSystemFile(const QString& path);

// Tab-separated lines, or ";"-separated values when the name ends in ".csv", saved by
// the core (SystemFile.h): through a file of its own renamed over the old one at the
// end, so that a save that fails on the way leaves the old file whole. Its errors name
// the path and give the system's reason.
void SaveSystemFile(const QString& path, const TextRows& rows);

}  // namespace kvento
