// SPDX-License-Identifier: GPL-3.0-or-later
#include "StepLines.h"

#include <cstdio>

#include "Errors.h"
#include "FloatEnvironment.h"
#include "IntegerText.h"
#include "NumberRead.h"
#include "NumberWrite.h"
#include "SafeText.h"

namespace kvento {
namespace {

// AsHeld returns the cell's text unaltered, while Visible passes it through SafeText.
std::string Shown(std::string_view text, LineTexts texts) {
    return texts == LineTexts::Visible ? SafeText(text) : std::string(text);
}

std::string Number(std::int32_t value) { return IntegerToText(value); }

// Commas only, "3, 4, 5": a reader that splits the list finds every row.
std::string RowList(const std::vector<std::int32_t>& rows) {
    std::string list;
    for (const std::int32_t row : rows) {
        if (!list.empty()) list += ", ";
        list += Number(row);
    }
    return list;
}

// Both rows on the right of the equals sign are meant as they stood after the step's exchanges, as
// are the two quoted factors. heldAs is appended without Shown, since it is a number written by
// NumberToText and not a quoted cell.
std::string CombinationLine(const StepAccount& account, const RowCombination& combination, LineTexts texts) {
    const std::string row = Number(combination.row);
    const std::string multiplier = Shown(combination.multiplier, texts);
    std::string line = "Строка " + row + " = " + multiplier + " × строка " + Number(account.k) + " − " +
                       Shown(account.pivot, texts) + " × строка " + row;
    if (!combination.heldAs.empty())
        line += " (множитель " + multiplier + " взят как " + std::string(combination.heldAs) + ")";
    return line;
}

// Expects at least one unchanged row, which StepLines checks; the two wordings are the Russian
// singular and plural.
std::string UnchangedLine(const StepAccount& account) {
    const std::string column = Number(account.k);
    if (account.unchanged.size() == 1)
        return "Строка " + RowList(account.unchanged) + " не изменилась: в столбце " + column + " у неё 0";
    return "Строки " + RowList(account.unchanged) + " не изменились: в столбце " + column + " у них 0";
}

// Eight significant digits, rounded as printf rounds: the same for both values compared.
std::string EightDigits(long double value) {
    char digits[64];
    // One digit before the point and seven after it make eight. 16777217 gives 1.6777217e+07 and
    // 16777216 gives 1.6777216e+07, so these two compare as different.
    std::snprintf(digits, sizeof digits, "%.7Le", value);
    return digits;
}

}  // namespace

std::optional<std::string> MultiplierHeldAs(std::string_view text) {
    try {
        const long double value = TextToNumber(text);
        // 16777217 has no exact single and becomes 16777216, which differs in the eighth digit, so
        // "16777216" is returned. The value 0.1 becomes about 0.1000000015; both print as
        // 1.0000000e-01, so there is no note.
        const float single = RoundToSingle(value);
        // Held exactly, as small integers are: nothing to compare.
        if (static_cast<long double>(single) == value || EightDigits(value) == EightDigits(single)) return std::nullopt;
        return NumberToText(single);
    } catch (const Exception&) {
        // The row failed on this text; its line says so.
        return std::nullopt;
    }
}

std::string ExchangesText(std::span<const RowExchange> exchanges) {
    std::string line;
    for (const RowExchange& exchange : exchanges) {
        // An empty line marks the first exchange, which gets the capital letter; later ones follow
        // a semicolon.
        line += line.empty() ? "Строки " : "; строки ";
        line += Number(exchange.upper) + " и " + Number(exchange.lower) + " переставлены";
    }
    return line;
}

// Lines are grouped by kind and not by row: with rows 2 and 4 combined and 3 and 5 unchanged, the
// order is 2, 4, then one line for 3 and 5.
std::vector<std::string> StepLines(const StepAccount& account, LineTexts texts, bool withExchanges) {
    std::vector<std::string> lines;
    if (account.failed) lines.push_back("Шаг " + Number(account.k) + ":");
    if ((withExchanges || account.failed) && !account.exchanges.empty()) lines.push_back(ExchangesText(account.exchanges));
    for (const RowCombination& combination : account.combined)
        lines.push_back(CombinationLine(account, combination, texts));
    if (!account.unchanged.empty()) lines.push_back(UnchangedLine(account));
    // stoppedIn is 0 when no row could be named, and the closing line then reports the error
    // without a row number.
    if (account.failed)
        lines.push_back(account.stoppedIn != 0 ? "На строке " + Number(account.stoppedIn) + " шаг прервала ошибка"
                                               : std::string("Шаг прервала ошибка"));
    return lines;
}

}  // namespace kvento
