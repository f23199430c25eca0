// SPDX-License-Identifier: GPL-3.0-or-later
#include "FloatEnvironment.h"

#include <cfenv>
#include <cstdint>

#include "Errors.h"

namespace kvento {

void SetArithmeticEnvironment() {
    // x87 control word: every exception masked (bits 0-5), precision control 11
    // (64-bit significand), rounding control 00 (to nearest).
    const std::uint16_t controlWord = 0x037F;
    asm volatile("fnclex\n\tfldcw %0" : : "m"(controlWord) : "memory");
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}

namespace detail {

void RaiseArithmeticError(unsigned raised) {
    std::feclearexcept(FE_ALL_EXCEPT);
    if (raised & kInvalidFlag) throw EInvalidOp();
    if (raised & kZeroDivideFlag) throw EZeroDivide();
    throw EOverflow();
}

}  // namespace detail
}  // namespace kvento
