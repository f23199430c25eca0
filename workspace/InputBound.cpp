// SPDX-License-Identifier: GPL-3.0-or-later
#include "InputBound.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace kvento {

InputBound::InputBound(Budget available) : available_(std::move(available)) {}

bool InputBound::AdmitsToRead(std::uint64_t bytes) const { return bytes <= available_() / kReadingMultiple; }

void InputBound::RequireRoomToRead(std::uint64_t bytesRead, const std::string& inputName) const {
    if (AdmitsToRead(bytesRead)) return;
    throw EInputTooLarge(inputName + " is too large for the memory available: reading stopped after " +
                         std::to_string(bytesRead) + " bytes");
}

void InputBound::RequireRoomForCells(std::uint64_t fieldsOfLine1) const {
    const std::uint64_t n = fieldsOfLine1 - 1;
    if (n == 0) return;
    // n(n + 1) * kBytesPerCell > available, without forming the product: n is bounded only
    // by the length of line 1.
    const std::uint64_t available = available_();
    // Rounding down twice loses nothing here: 4 fields make 12 cells or 3072 bytes, and with 3072
    // available 12 / 3 admits 4, while 3071 gives 11 / 3 = 3 and refuses.
    if (fieldsOfLine1 <= available / kBytesPerCell / n) return;
    // Computed in double, as the product may not fit 64 bits.
    const double megabytes =
        std::ceil(static_cast<double>(n) * static_cast<double>(fieldsOfLine1) * static_cast<double>(kBytesPerCell) /
                  static_cast<double>(1 << 20));
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.0f", megabytes);
    throw EInputTooLarge("line 1 has " + std::to_string(fieldsOfLine1) + " fields: a system of " + std::to_string(n) +
                         (n == 1 ? " equation" : " equations") + " needs about " + shown + " MB for its cells, more than the memory available");
}

}  // namespace kvento
