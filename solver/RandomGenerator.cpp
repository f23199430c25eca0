// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomGenerator.h"

namespace kvento {
namespace {

constexpr std::uint64_t kMultiplier = 0x0000015A00004E35ULL;
constexpr std::uint32_t kStartMultiplier = 22695477;

}  // namespace

RandomGenerator::RandomGenerator() {
    std::uint32_t low = 1;
    low = low * kStartMultiplier + 1;
    state_ = low;
}

std::int32_t RandomGenerator::Draw() {
    state_ = state_ * kMultiplier + 1;
    // With the top bit cleared the draw lies in 0 to 2^31 - 1, so the remainder in RandomBelow is
    // never negative.
    return static_cast<std::int32_t>((state_ >> 32) & 0x7FFFFFFF);
}

std::int32_t RandomGenerator::RandomBelow(std::int32_t n) {
    // Returns before Draw, so the state does not advance; a remainder by 0 would be undefined.
    if (n == 0) return 0;
    return Draw() % n;
}

}  // namespace kvento
