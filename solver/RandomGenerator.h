// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pseudo-random integers that free unknowns receive: a 64-bit linear congruential
// generator, state := state * 0x0000015A00004E35 + 1 mod 2^64, drawing bits 32 to 62.

#include <cstdint>

namespace kvento {

class RandomGenerator {
public:
    // The start state of the program: low half 1, advanced once by the 32-bit step,
    // high half 0, so that the first draw starts from 22695478.
    RandomGenerator();

    // One step, then the high 32 bits of the new state with the top bit cleared.
    std::int32_t Draw();

    // 0 for n = 0, else the remainder of one draw divided by n.
    std::int32_t RandomBelow(std::int32_t n);

private:
    std::uint64_t state_;
};

}  // namespace kvento
