// SPDX-License-Identifier: GPL-3.0-or-later
#include "SortedCells.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace kvento {

// Keeps one array of entries sorted by index, in which lookups, insertions and removals all start
// from LowerBound and then check whether the entry there carries the index asked for. Entries are
// moved as raw bytes by realloc and memmove, so texts are freed by hand: on replacement, on
// erasure and here.
SortedCells::~SortedCells() {
    for (std::size_t i = 0; i < size_; ++i) entries_[i].text.Free();
    std::free(entries_);
}

std::size_t SortedCells::LowerBound(std::int32_t index) const {
    // Appending is the common case: answer it without a search.
    if (size_ == 0 || entries_[size_ - 1].index < index) return size_;
    // The answer stays within low..high: with indices 1, 4, 6 and index 5, low goes to 2, then
    // high to 2, the slot before 6.
    std::size_t low = 0;
    std::size_t high = size_;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (entries_[middle].index < index)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

const CellText* SortedCells::Find(std::int32_t index) const {
    const std::size_t position = LowerBound(index);
    return position < size_ && entries_[position].index == index ? &entries_[position].text : nullptr;
}

void SortedCells::Grow() {
    const std::size_t capacity = capacity_ == 0 ? 16 : capacity_ * 2;
    void* grown = std::realloc(entries_, capacity * sizeof(Entry));
    // A failed realloc leaves the old block valid, and no member has changed yet.
    if (grown == nullptr) throw std::bad_alloc();
    entries_ = static_cast<Entry*>(grown);
    capacity_ = capacity;
}

void SortedCells::Set(std::int32_t index, std::string_view text) {
    const std::size_t position = LowerBound(index);
    if (position < size_ && entries_[position].index == index) {
        // Made before the old text is freed, since the argument may view that very text.
        const CellText replacement = CellText::Make(text);
        entries_[position].text.Free();
        entries_[position].text = replacement;
        return;
    }
    // The copy comes first: the text may be a view into this line, which growing moves.
    const CellText stored = CellText::Make(text);
    if (size_ == capacity_) {
        try {
            Grow();
        } catch (...) {
            // The copy is not in the array yet, so the destructor would never free it.
            CellText(stored).Free();
            throw;
        }
    }
    // When appending, this moves zero bytes.
    std::memmove(entries_ + position + 1, entries_ + position, (size_ - position) * sizeof(Entry));
    entries_[position] = Entry{index, stored};
    ++size_;
}

bool SortedCells::Erase(std::int32_t index) {
    const std::size_t position = LowerBound(index);
    if (position >= size_ || entries_[position].index != index) return false;
    entries_[position].text.Free();
    // With 5 entries and position 1, the last 3 move down; the capacity stays.
    std::memmove(entries_ + position, entries_ + position + 1, (size_ - position - 1) * sizeof(Entry));
    --size_;
    return true;
}

}  // namespace kvento
