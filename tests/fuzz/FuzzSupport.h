// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every fuzz target shares: stopping on a broken rule with a readable report, and
// reading the input bytes as a stream of small decisions.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kvento::fuzz {

// The text with every byte outside printable ASCII as \xNN, so that a report shows
// exactly what the cell held.
inline std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            out += escape;
        }
    }
    return out + "\"";
}

// A broken rule is a finding: libFuzzer saves the input when the process aborts.
[[noreturn]] inline void Finding(const std::string& what) {
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void Require(bool holds, const std::string& what) {
    if (!holds) Finding(what);
}

// The input read from the front, one decision at a time; past the end every byte reads
// as 0, so that any prefix of an input is itself a complete input.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return position_ >= size_; }

    std::uint8_t Byte() { return AtEnd() ? 0 : data_[position_++]; }

    // Four bytes, least significant first.
    std::uint32_t Word() {
        std::uint32_t word = 0;
        for (int i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return word;
    }

    // Up to count raw bytes, fewer at the end of the input.
    std::string_view Bytes(std::size_t count) {
        const std::size_t available = AtEnd() ? 0 : size_ - position_;
        if (count > available) count = available;
        const std::string_view bytes(reinterpret_cast<const char*>(data_ + position_), count);
        position_ += count;
        return bytes;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// The separator an input byte selects: "." for the byte ".", "," for any other, so that
// a seed reads as its separator followed by its text.
inline char SeparatorFromByte(std::uint8_t byte) { return byte == '.' ? '.' : ','; }

}  // namespace kvento::fuzz
