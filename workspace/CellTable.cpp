// SPDX-License-Identifier: GPL-3.0-or-later
#include "CellTable.h"

#include <sys/mman.h>

#include <bit>
#include <cstdlib>
#include <new>
#include <utility>

namespace kvento {

CellTable::~CellTable() {
    for (std::size_t i = 0; i < capacity_; ++i)
        if (slots_[i].key != kEmptyKey) slots_[i].text.Free();
    std::free(slots_);
}

std::size_t CellTable::Home(std::uint64_t key) const {
    // Two adjacent columns of a row share one cache line of slots, so that a pass along
    // a row, as each pivot step makes, brings in half as many lines. Fibonacci hashing
    // of the pair, the product's top bits, spreads the pairs of a row and of a column
    // evenly over the table.
    constexpr std::uint64_t kOddColumn = std::uint64_t{1} << 32;
    const auto pairHome = static_cast<std::size_t>(((key & ~kOddColumn) * 0x9E3779B97F4A7C15ULL) >> shift_);
    return (pairHome & ~std::size_t{1}) | static_cast<std::size_t>((key & kOddColumn) >> 32);
}

std::size_t CellTable::FindSlot(std::uint64_t key) const {
    if (capacity_ == 0) return capacity_;
    const std::size_t mask = capacity_ - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        if (slots_[i].key == key) return i;
        if (slots_[i].key == kEmptyKey) return capacity_;
    }
}

const CellText* CellTable::Find(std::int32_t column, std::int32_t row) const {
    const std::size_t slot = FindSlot(Key(column, row));
    return slot == capacity_ ? nullptr : &slots_[slot].text;
}

CellText* CellTable::FindStored(std::int32_t column, std::int32_t row) {
    const std::size_t slot = FindSlot(Key(column, row));
    return slot == capacity_ ? nullptr : &slots_[slot].text;
}

namespace {

// A table as large as a few huge pages lies in huge pages: its look-ups land all over
// it, and with small pages nearly each one would miss the address translation cache.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void* CellTable::AllocateSlots(std::size_t bytes) {
    // Aligned to the cache line at least, so that no slot straddles two lines: its key
    // and its text come in together.
    const bool huge = bytes >= 4 * kHugePage;
    void* slots = huge ? std::aligned_alloc(kHugePage, (bytes + kHugePage - 1) / kHugePage * kHugePage)
                       : std::aligned_alloc(kLineSize, bytes);
    if (slots == nullptr) throw std::bad_alloc();
    // Only a request: the table works the same where the system has no huge pages to give.
    if (huge) madvise(slots, bytes, MADV_HUGEPAGE);
    return slots;
}

CellTable::Room::Room(Room&& other) noexcept
    : slots_(std::exchange(other.slots_, nullptr)), capacity_(std::exchange(other.capacity_, 0)) {}

CellTable::Room& CellTable::Room::operator=(Room&& other) noexcept {
    std::swap(slots_, other.slots_);
    std::swap(capacity_, other.capacity_);
    return *this;
}

// Its slots are all empty: there is no text to free.
CellTable::Room::~Room() { std::free(slots_); }

CellTable::Room CellTable::EmptySlots(std::size_t capacity) {
    Room room;
    room.slots_ = static_cast<Slot*>(AllocateSlots(capacity * sizeof(Slot)));
    room.capacity_ = capacity;
    for (std::size_t i = 0; i < capacity; ++i) room.slots_[i].key = kEmptyKey;
    return room;
}

// The capacity that keeps this many cells at most three quarters full.
CellTable::Room CellTable::MakeRoom(std::size_t cells) {
    std::size_t capacity = 16;
    while (4 * cells > 3 * capacity) capacity *= 2;
    return EmptySlots(capacity);
}

void CellTable::TakeRoom(Room room) {
    if (room.capacity_ <= capacity_ || 4 * size_ > 3 * room.capacity_) return;
    Slot* old = std::exchange(slots_, std::exchange(room.slots_, nullptr));
    const std::size_t oldCapacity = std::exchange(capacity_, room.capacity_);
    shift_ = 64 - std::countr_zero(capacity_);
    const std::size_t mask = capacity_ - 1;
    for (std::size_t j = 0; j < oldCapacity; ++j) {
        if (old[j].key == kEmptyKey) continue;
        std::size_t i = Home(old[j].key);
        while (slots_[i].key != kEmptyKey) i = (i + 1) & mask;
        slots_[i] = old[j];
    }
    std::free(old);
}

void CellTable::Rehash(std::size_t capacity) { TakeRoom(EmptySlots(capacity)); }

void CellTable::Reserve(std::size_t cells) {
    std::size_t capacity = capacity_ == 0 ? 16 : capacity_;
    while (4 * cells > 3 * capacity) capacity *= 2;
    if (capacity != capacity_) Rehash(capacity);
}

void CellTable::Set(std::int32_t column, std::int32_t row, std::string_view text) {
    const std::uint64_t key = Key(column, row);
    const std::size_t found = FindSlot(key);
    if (found != capacity_) {
        const CellText replacement = CellText::Make(text);
        slots_[found].text.Free();
        slots_[found].text = replacement;
        return;
    }
    // The copy comes first: the text may be a view into this table, which growing moves.
    const CellText stored = CellText::Make(text);
    // At most three quarters full, so that probe sequences stay short.
    if (4 * (size_ + 1) > 3 * capacity_) {
        try {
            Rehash(capacity_ == 0 ? 16 : capacity_ * 2);
        } catch (...) {
            CellText(stored).Free();
            throw;
        }
    }
    const std::size_t mask = capacity_ - 1;
    std::size_t i = Home(key);
    while (slots_[i].key != kEmptyKey) i = (i + 1) & mask;
    slots_[i] = Slot{key, stored};
    ++size_;
}

bool CellTable::Erase(std::int32_t column, std::int32_t row) {
    std::size_t hole = FindSlot(Key(column, row));
    if (hole == capacity_) return false;
    slots_[hole].text.Free();
    --size_;
    // Backward-shift deletion: move up every later entry of the probe sequence whose
    // home does not lie between the hole and its own slot, so no tombstones are needed.
    const std::size_t mask = capacity_ - 1;
    for (std::size_t i = (hole + 1) & mask; slots_[i].key != kEmptyKey; i = (i + 1) & mask) {
        const std::size_t home = Home(slots_[i].key);
        const bool homeInGap = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
        if (homeInGap) continue;
        slots_[hole] = slots_[i];
        hole = i;
    }
    slots_[hole].key = kEmptyKey;
    return true;
}

}  // namespace kvento
