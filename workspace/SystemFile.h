// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Saving a system into a file: its block written in the form asked for into a new file
// beside the old one, which replaces the old one only once it is written whole and on the
// disk. A save that fails on the way leaves the old file as it was and nothing beside it.

#include <string>

#include "Errors.h"
#include "SystemText.h"

namespace kvento {

// A file that cannot be written, or a cell that the file cannot keep; the message begins
// with the path: "PATH: cannot write: No space left on device", with the system's own
// reason for the error that happened.
class EFileError : public Exception {
    using Exception::Exception;
};

// The block in the form (SystemText.h) into the file at path, through a symbolic link to
// the file it names; an existing file keeps its permissions. A cell holding a line break
// is refused before anything is written. Fails with EFileError.
void SaveSystemFile(const std::string& path, const SavedCells& block, TextForm form);

}  // namespace kvento
