// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The cells of one header line (row 0 or column 0) by their index along it, kept in
// increasing order. The set-up writes these lines from first to last, so a new cell
// normally goes at the end; the array grows with realloc, which for large arrays moves
// pages instead of copying them, so growing costs no second copy of the line.

#include <cstdint>
#include <string_view>

#include "CellText.h"

namespace kvento {

class SortedCells {
public:
    SortedCells() = default;
    SortedCells(const SortedCells&) = delete;
    SortedCells& operator=(const SortedCells&) = delete;
    ~SortedCells();

    // The text at index, or nullptr when the cell holds none.
    const CellText* Find(std::int32_t index) const;
    // Stores a non-empty text.
    void Set(std::int32_t index, std::string_view text);
    // Empties the cell; returns false when it held no text.
    bool Erase(std::int32_t index);

    std::size_t Size() const { return size_; }
    std::int32_t IndexAt(std::size_t position) const { return entries_[position].index; }
    std::string_view TextAt(std::size_t position) const { return entries_[position].text.View(); }

    // Calls visit(index, text) for the cells from first to last (both included) that hold
    // a text, in order, until visit returns false; returns whether it went to the end.
    template <typename Visit>
    bool VisitRange(std::int32_t first, std::int32_t last, Visit visit) const {
        for (std::size_t i = LowerBound(first); i < size_ && entries_[i].index <= last; ++i)
            if (!visit(entries_[i].index, entries_[i].text.View())) return false;
        return true;
    }

private:
    struct Entry {
        std::int32_t index;
        CellText text;
    };

    // The position of the first entry whose index is not below index.
    std::size_t LowerBound(std::int32_t index) const;
    void Grow();

    Entry* entries_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace kvento
