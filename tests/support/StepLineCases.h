// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Systems whose pivot steps are told in words, with the lines written out: the same
// table checks the lines of the record, of kvento-solve --explain and of the view of
// the steps. No text holds a decimal separator, so the table holds in any locale.

#include <ostream>
#include <string>
#include <vector>

namespace kvento::test {

struct StepLinesCase {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    struct Step {
        std::string exchanges;           // the exchanges line, "" for none
        std::vector<std::string> lines;  // the rest of the step's lines
    };
    std::vector<Step> steps;              // pivot steps 1, 2, … completed
    std::vector<std::string> failedStep;  // the lines of the step an error stopped
};

inline void PrintTo(const StepLinesCase& c, std::ostream* os) { *os << c.name; }

inline const std::vector<StepLinesCase>& StepLinesCases() {
    static const std::vector<StepLinesCase> cases = {
        {"the README example", {{"2", "1", "5"}, {"1", "3", "10"}},
         {{"", {"Строка 2 = 1 × строка 1 − 2 × строка 2"}}}, {}},
        // 16777217 is held as 16777216 in single, so the row keeps "-4" below the diagonal.
        {"a residue below the diagonal", {{"3", "1", "1"}, {"16777217", "1", "1"}},
         {{"", {"Строка 2 = 16777217 × строка 1 − 3 × строка 2 (множитель 16777217 взят как 16777216)"}}}, {}},
        // The pass exchanges at every diagonal position: rows 1 and 2, then 2 and 3.
        {"a row exchange", {{"0", "0", "2", "2"}, {"1", "1", "0", "2"}, {"2", "2", "1", "1"}},
         {{"Строки 1 и 2 переставлены; строки 2 и 3 переставлены",
           {"Строка 2 = 2 × строка 1 − 1 × строка 2", "Строка 3 не изменилась: в столбце 1 у неё 0"}},
          {"", {"Строка 3 не изменилась: в столбце 2 у неё 0"}}},
         {}},
        // Rows 2 and 3 lie between the pivot row and a combined row: named once, together.
        {"skipped rows", {{"1", "1", "1", "1", "4"}, {"0", "1", "1", "1", "3"}, {"0", "2", "1", "1", "4"}, {"2", "1", "1", "1", "5"}},
         {{"", {"Строка 4 = 2 × строка 1 − 1 × строка 4", "Строки 2, 3 не изменились: в столбце 1 у них 0"}},
          {"", {"Строка 3 = 2 × строка 2 − 1 × строка 3", "Строка 4 = 1 × строка 2 − 1 × строка 4"}},
          {"", {"Строка 4 не изменилась: в столбце 3 у неё 0"}}},
         {}},
        // Step 2 combines row 3, leaves row 4, and fails in row 5 at its "x", after it
        // wrote the row's first two cells: the row is named by where it stopped.
        {"a failure in step 2",
         {{"1", "0", "0", "0", "0", "1"}, {"0", "1", "1", "1", "1", "2"}, {"0", "1", "1", "1", "2", "3"},
          {"0", "0", "1", "1", "1", "4"}, {"0", "2", "x", "1", "1", "5"}},
         {{"", {"Строки 2, 3, 4, 5 не изменились: в столбце 1 у них 0"}}},
         {"Шаг 2:", "Строка 3 = 1 × строка 2 − 1 × строка 3", "Строка 4 не изменилась: в столбце 2 у неё 0",
          "На строке 5 шаг прервала ошибка"}},
        // A text of the pivot row that is no number fails at the first row combined
        // with it, with no row done before.
        {"a failure in the pivot row", {{"1", "0", "0", "1"}, {"0", "1", "x", "1"}, {"0", "2", "1", "1"}},
         {{"", {"Строки 2, 3 не изменились: в столбце 1 у них 0"}}},
         {"Шаг 2:", "На строке 3 шаг прервала ошибка"}},
        // Step 1 exchanges rows 1 and 2 and stops at its first combined row, on the "x"
        // of its pivot row: the lines follow the copy, the exchanges among them.
        {"a failure in step 1 after an exchange", {{"0", "1", "1", "1"}, {"1", "x", "1", "2"}, {"1", "1", "1", "3"}},
         {},
         {"Шаг 1:", "Строки 1 и 2 переставлены", "Строка 2 не изменилась: в столбце 1 у неё 0",
          "На строке 3 шаг прервала ошибка"}},
        {"no solution", {{"1", "1", "2"}, {"2", "2", "5"}}, {{"", {"Строка 2 = 2 × строка 1 − 1 × строка 2"}}}, {}},
    };
    return cases;
}

}  // namespace kvento::test
