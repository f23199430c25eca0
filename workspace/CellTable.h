// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The cells of a grid's body (column and row both at least 1) in an open-addressing
// hash table with linear probing: one probe sequence of 32-byte slots, no node per cell.

#include <cstdint>
#include <string_view>

#include "CellText.h"

namespace kvento {

class CellTable {
    struct Slot;

public:
    // Empty slots for a table of some number of cells, made on any thread before a
    // table takes them in (TakeRoom): allocating and emptying the slots is most of what
    // growing a large table costs, and can be done where no one waits for it.
    class Room {
    public:
        Room() = default;
        Room(Room&& other) noexcept;
        Room& operator=(Room&& other) noexcept;
        ~Room();

    private:
        friend class CellTable;
        Slot* slots_ = nullptr;
        std::size_t capacity_ = 0;
    };
    // Room for this many stored cells in all.
    static Room MakeRoom(std::size_t cells);

    CellTable() = default;
    CellTable(const CellTable&) = delete;
    CellTable& operator=(const CellTable&) = delete;
    ~CellTable();

    const CellText* Find(std::int32_t column, std::int32_t row) const;
    // The stored text itself, for replacing it where it lies; nullptr when there is none.
    CellText* FindStored(std::int32_t column, std::int32_t row);
    // Asks for the cache line where a look-up of the cell starts.
    void Prefetch(std::int32_t column, std::int32_t row) const {
        if (capacity_ != 0) __builtin_prefetch(&slots_[Home(Key(column, row))]);
    }
    // Calls found(c, text) with the stored text of columns firstColumn + c of a row, for c
    // from 0 to count - 1, until one has none; returns whether all have one.
    template <typename Found>
    bool FindRow(std::int32_t firstColumn, std::int32_t row, std::size_t count, Found found) {
        // The cells of a row lie all over the table: each line is asked for some cells
        // ahead of its look-up, so that the misses overlap instead of coming one by one.
        constexpr std::size_t kAhead = 16;
        const auto prefetch = [&](std::size_t c) {
            if (c < count && capacity_ != 0)
                __builtin_prefetch(&slots_[Home(Key(firstColumn + static_cast<std::int32_t>(c), row))]);
        };
        for (std::size_t c = 0; c < kAhead; ++c) prefetch(c);
        for (std::size_t c = 0; c < count; ++c) {
            prefetch(c + kAhead);
            CellText* text = FindStored(firstColumn + static_cast<std::int32_t>(c), row);
            if (text == nullptr) return false;
            found(c, text);
        }
        return true;
    }
    // Room for this many stored cells in all, so that storing them grows the table at
    // most once, here: a table that grows moves every cell it holds.
    void Reserve(std::size_t cells);
    // Moves the stored cells into the room when it is larger than the table; otherwise
    // the room is freed.
    void TakeRoom(Room room);
    // Stores a non-empty text.
    void Set(std::int32_t column, std::int32_t row, std::string_view text);
    // Empties the cell; returns false when it held no text.
    bool Erase(std::int32_t column, std::int32_t row);

    std::size_t Size() const { return size_; }
    // How many cells it holds in all before it grows.
    std::size_t CellsWithoutGrowing() const { return capacity_ / 4 * 3; }

    // Calls visit(column, row, text) for every stored cell, in no particular order.
    // The table must not change during the visit.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (std::size_t i = 0; i < capacity_; ++i)
            if (slots_[i].key != kEmptyKey)
                visit(static_cast<std::int32_t>(slots_[i].key >> 32), static_cast<std::int32_t>(slots_[i].key),
                      slots_[i].text.View());
    }

    // Calls visit(column, row, text) for the stored cells of the block of columns left to
    // right and rows top to bottom (all included), in no particular order, until visit
    // returns false; returns whether it went to the end. A block smaller than the table
    // is looked up cell by cell, a larger one by a pass over the table, so the cost is
    // that of the smaller of the two.
    template <typename Visit>
    bool VisitBlock(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, Visit visit) const {
        const std::uint64_t area =
            (static_cast<std::uint64_t>(right - left) + 1) * (static_cast<std::uint64_t>(bottom - top) + 1);
        if (area <= capacity_) {
            for (std::int32_t row = top;; ++row) {
                for (std::int32_t column = left;; ++column) {
                    if (const CellText* text = Find(column, row); text != nullptr && !visit(column, row, text->View()))
                        return false;
                    if (column == right) break;
                }
                if (row == bottom) break;
            }
            return true;
        }
        for (std::size_t i = 0; i < capacity_; ++i) {
            if (slots_[i].key == kEmptyKey) continue;
            const auto column = static_cast<std::int32_t>(slots_[i].key >> 32);
            const auto row = static_cast<std::int32_t>(slots_[i].key);
            if (column >= left && column <= right && row >= top && row <= bottom &&
                !visit(column, row, slots_[i].text.View()))
                return false;
        }
        return true;
    }

private:
    struct Slot {
        std::uint64_t key;
        CellText text;
    };

    // Columns and rows are never negative, so no key has its top bit set.
    static constexpr std::uint64_t kEmptyKey = ~std::uint64_t{0};
    static constexpr std::size_t kLineSize = 64;

    static std::uint64_t Key(std::int32_t column, std::int32_t row) {
        return static_cast<std::uint64_t>(column) << 32 | static_cast<std::uint32_t>(row);
    }
    std::size_t Home(std::uint64_t key) const;
    std::size_t FindSlot(std::uint64_t key) const;  // the slot holding key, or capacity_
    void Rehash(std::size_t capacity);
    static Room EmptySlots(std::size_t capacity);
    static void* AllocateSlots(std::size_t bytes);

    Slot* slots_ = nullptr;
    std::size_t capacity_ = 0;  // a power of two, or 0
    std::size_t size_ = 0;
    int shift_ = 64;
};

}  // namespace kvento
