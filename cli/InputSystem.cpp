/*
 * Makes several passes over the same text: one counts the lines, one holds every line to the field
 * count this gives, and a last one stores the fields. The cells are views, so the caller's input
 * must outlive the system returned.
 */
#include "InputSystem.h"

#include <string>

#include "Failures.h"
#include "TabSeparated.h"

namespace kvento::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void RequireFieldCounts(std::string_view input, std::size_t n) {
    TabSeparatedLines lines(input);
    std::size_t number = 1;
    for (std::string_view line; lines.Next(line); ++number) {
        const std::size_t fields = FieldCount(line);
        // The line count alone sets the width: two lines need three fields each, so a line of two
        // is refused here with its number, counted from 1.
        if (fields != n + 1)
            throw InputError{"line " + std::to_string(number) + " has " + std::to_string(fields) + " fields; " +
                             std::to_string(n) + " lines need " + std::to_string(n + 1) + " fields each"};
    }
}

}  // namespace

InputSystem SplitInput(std::string_view input, const InputBound& bound) {
    if (input.starts_with(kByteOrderMark)) input.remove_prefix(kByteOrderMark.size());
    const std::size_t n = TabSeparatedLines(input).Count();
    if (n == 0) throw InputError{"the input holds no equations"};
    RequireFieldCounts(input, n);
    bound.RequireRoomForCells(n + 1);

    // Every line holds n tabs, so n * n bytes at least: n is far below what a grid takes.
    InputSystem system;
    system.n = static_cast<std::int32_t>(n);
    // Exact, since every line was found to have n + 1 fields: 3 lines give 12 cells.
    system.cells.reserve(n * (n + 1));
    TabSeparatedLines lines(input);
    for (std::string_view line; lines.Next(line);) AppendFields(line, system.cells);
    return system;
}

}  // namespace kvento::cli
