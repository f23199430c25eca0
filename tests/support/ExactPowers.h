// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exact powers of ten as big integers, rounded to the extended format without any
// floating-point arithmetic: the reference for the scaling constants.

#include <cstdint>
#include <vector>

#include "Extended.h"

namespace kvento::test {

// An unsigned integer of any size, as 32-bit limbs, least significant first.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint32_t value = 0) : limbs_{value} {}

    static BigUnsigned PowerOfTen(int k) {
        BigUnsigned power(1);
        for (int i = 0; i < k; ++i) power.MultiplyBy(10);
        return power;
    }

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }

    int BitLength() const {
        int top = static_cast<int>(limbs_.size()) - 1;
        while (top > 0 && limbs_[top] == 0) --top;
        int bits = 32 * top;
        for (std::uint32_t t = limbs_[top]; t != 0; t >>= 1) ++bits;
        return bits;
    }

    bool Bit(int index) const {
        const auto limb = static_cast<std::size_t>(index / 32);
        return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1) != 0;
    }

    bool AnyBitBelow(int index) const {
        for (int i = 0; i < index; ++i)
            if (Bit(i)) return true;
        return false;
    }

private:
    std::vector<std::uint32_t> limbs_;
};

// A positive integer rounded to the nearest extended value, ties to even.
inline long double RoundToExtended(const BigUnsigned& value) {
    const int bits = value.BitLength();
    int exponent = bits - 1;
    // The 64 leading bits, the highest one becoming the integer bit.
    std::uint64_t significand = 0;
    for (int i = 0; i < 64; ++i) {
        const int position = bits - 1 - i;
        significand = significand << 1 | (position >= 0 && value.Bit(position) ? 1 : 0);
    }
    const int dropped = bits - 64;
    if (dropped > 0 && value.Bit(dropped - 1)) {
        const bool aboveHalf = value.AnyBitBelow(dropped - 1);
        if (aboveHalf || (significand & 1) != 0) {
            if (++significand == 0) {
                significand = kIntegerBit;
                ++exponent;
            }
        }
    }
    return ExtendedFromBits(static_cast<std::uint16_t>(exponent + kExponentBias), significand);
}

}  // namespace kvento::test
