// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one writer of tab-separated lines, the form in which a spreadsheet puts a block
// of cells on the clipboard: the fields of a row joined by tabs, each row's line ended
// by a line break. Copies, files and kvento-solve's output all write through it. The
// text goes to `append` piece by piece, so a block of any size is never held whole
// unless the caller gathers it.

#include <cstdint>
#include <string_view>

#include "CellGrid.h"

namespace kvento {

// One line of fieldCount fields; field(i) gives field i, counted from 0.
template <typename Field, typename Append>
void WriteTabSeparatedLine(std::int64_t fieldCount, const Field& field, const Append& append) {
    for (std::int64_t i = 0; i < fieldCount; ++i) {
        if (i != 0) append(std::string_view("\t"));
        append(std::string_view(field(i)));
    }
    append(std::string_view("\n"));
}

// The block's rows from top to bottom, each a line of its columns from left to right;
// text(column, row) gives each cell's text.
template <typename Text, typename Append>
void WriteTabSeparatedBlock(const CellBlock& block, const Text& text, const Append& append) {
    for (std::int64_t row = block.top; row <= block.bottom; ++row) {
        const auto r = static_cast<std::int32_t>(row);
        WriteTabSeparatedLine(
            std::int64_t{block.right} - block.left + 1,
            [&](std::int64_t i) { return text(static_cast<std::int32_t>(block.left + i), r); }, append);
    }
}

}  // namespace kvento
