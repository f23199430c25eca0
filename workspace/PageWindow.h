#pragma once

// Loads of a few bytes around a short text, for scans that look at the whole text at
// once instead of byte by byte.
//
// A load never faults within a memory page that holds at least one byte of the text,
// so the bytes before and after it inside that page can be loaded too; the scans mask
// them away and their values never matter. The loads are written in assembly: to the
// compiler, and to the sanitizers, a text is only its own bytes.

#include <cstdint>
#include <emmintrin.h>

namespace kvento::detail {

inline constexpr std::uintptr_t kPageSize = 4096;  // the smallest page on x86-64

// Whether the bytes from before to after (excluded) around address lie in one page.
inline bool InOnePage(const char* address, std::uintptr_t before, std::uintptr_t after) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    return ((at - before) ^ (at + after - 1)) < kPageSize;
}

inline __m128i LoadSixteen(const char* address) {
    __m128i bytes;
    asm("movdqu (%1), %0" : "=x"(bytes) : "r"(address), "m"(*address));
    return bytes;
}

// Eight bytes, the first in the lowest.
inline std::uint64_t LoadEight(const char* address) {
    std::uint64_t bytes;
    asm("movq (%1), %0" : "=r"(bytes) : "r"(address), "m"(*address));
    return bytes;
}

inline char LoadByte(const char* address) {
    char byte;
    asm("movb (%1), %0" : "=q"(byte) : "r"(address), "m"(*address));
    return byte;
}

// Four bytes, the first in the lowest.
inline std::uint32_t LoadFour(const char* address) {
    std::uint32_t bytes;
    asm("movl (%1), %0" : "=r"(bytes) : "r"(address), "m"(*address));
    return bytes;
}

}  // namespace kvento::detail
