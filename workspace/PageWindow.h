#pragma once

// A load of a whole word from a text of at most a word, for readings that look at all
// of its bytes at once instead of one by one.
//
// A load never faults within a memory page that holds at least one byte of the text,
// so the bytes after it inside that page can be loaded too; the readings mask them
// away and their values never matter. The load is written in assembly: to the
// compiler, and to the sanitizers, a text is only its own bytes.

#include <cstdint>

namespace kvento::detail {

inline constexpr std::uintptr_t kPageSize = 4096;  // the smallest page on x86-64

// Whether the bytes from `before` ahead of address to `after` past it (excluded) lie in
// one page.
inline bool InOnePage(const char* address, std::uintptr_t before, std::uintptr_t after) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    return ((at - before) ^ (at + after - 1)) < kPageSize;
}

// Eight bytes, the first in the lowest.
inline std::uint64_t LoadEight(const char* address) {
    std::uint64_t bytes;
    asm("movq (%1), %0" : "=r"(bytes) : "r"(address), "m"(*address));
    return bytes;
}

}  // namespace kvento::detail
