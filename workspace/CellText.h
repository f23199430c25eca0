// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text of one stored cell in 24 bytes: up to 23 bytes inline, which holds every
// text a number or an integer is written as, and longer texts on the heap.
//
// A CellText is trivially copyable, so the stores that hold it may move it with
// memmove and realloc; the store that owns one calls Free when it lets it go.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace kvento {

class CellText {
public:
    static constexpr std::size_t kInlineCapacity = 23;

    // A copy of the text; allocates when it is longer than kInlineCapacity.
    static CellText Make(std::string_view text) {
        CellText cell;
        if (text.size() <= kInlineCapacity) {
            std::memcpy(cell.bytes_, text.data(), text.size());
            cell.bytes_[kTagByte] = static_cast<char>(text.size());
        } else {
            char* heap = new char[text.size()];
            std::memcpy(heap, text.data(), text.size());
            const std::uint64_t size = text.size();
            std::memcpy(cell.bytes_, &heap, sizeof heap);
            std::memcpy(cell.bytes_ + sizeof heap, &size, sizeof size);
            cell.bytes_[kTagByte] = static_cast<char>(kHeapTag);
        }
        return cell;
    }

    // Becomes a copy of the text, written where it lies (a short text is not built
    // apart and copied in); what it held before is left to the caller.
    void Assign(std::string_view text) {
        if (text.size() <= kInlineCapacity) {
            std::memcpy(bytes_, text.data(), text.size());
            bytes_[kTagByte] = static_cast<char>(text.size());
        } else {
            *this = Make(text);
        }
    }

    void Free() {
        if (OnHeap()) delete[] HeapData();
    }

    std::string_view View() const {
        if (!OnHeap()) return {bytes_, static_cast<std::size_t>(static_cast<unsigned char>(bytes_[kTagByte]))};
        std::uint64_t size = 0;
        std::memcpy(&size, bytes_ + sizeof(char*), sizeof size);
        return {HeapData(), static_cast<std::size_t>(size)};
    }

    bool OnHeap() const { return static_cast<unsigned char>(bytes_[kTagByte]) == kHeapTag; }

private:
    static constexpr std::size_t kTagByte = 23;
    static constexpr unsigned char kHeapTag = 0xFF;

    char* HeapData() const {
        char* heap = nullptr;
        std::memcpy(&heap, bytes_, sizeof heap);
        return heap;
    }

    char bytes_[24];
};

static_assert(sizeof(CellText) == 24);

}  // namespace kvento
