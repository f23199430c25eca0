// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every grid view shares, whatever it shows: the look of the grid (its fixed lines
// drawn as headers, cells 40 pixels wide and 15 high, the grid font, the frame, the
// colours of a selection without the focus), the block a selection covers, and the
// text a copy of a block puts on the clipboard.

#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "CellGrid.h"

class QAbstractItemView;
class QTableView;

namespace kvento {

inline constexpr int kDefaultColWidth = 40;
inline constexpr int kDefaultRowHeight = 15;

// Before the model is set: the headers, range selection of cells, the look, and Shift+F10
// for the context menu.
void SetUpGridView(QTableView& view);

// The smallest block of the model's items holding the selection, or the current item
// alone when nothing is selected; none when there is neither.
std::optional<QRect> SelectedItems(const QAbstractItemView& view);

// The block as a copy gives it: tab-separated lines, each ended by a line break, as a
// spreadsheet puts a block on the clipboard. text(column, row) gives each cell's text.
std::string BlockText(const CellBlock& block, const std::function<std::string_view(std::int32_t, std::int32_t)>& text);

}  // namespace kvento
