// SPDX-License-Identifier: GPL-3.0-or-later
// The values a recorded solve found, kept in its record for the document of the steps:
// as the results grid shows them, and none where the solve found none.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Errors.h"
#include "RecordingDisplay.h"
#include "RecordingWindow.h"
#include "SeparatorScope.h"
#include "Workbench.h"

namespace kvento {
namespace {

struct ValuesCase {
    const char* name;
    TextRows rows;
    std::vector<std::string> values;
};

void PrintTo(const ValuesCase& c, std::ostream* os) { *os << c.name; }

class RecordedValues : public testing::TestWithParam<ValuesCase> {};

TEST_P(RecordedValues, AreTheResultsGridsTexts) {
    const test::SeparatorScope separator(',');
    test::RecordingWindow window;
    test::RecordingDisplay display;
    Workbench bench;
    window.edit1 = std::to_string(GetParam().rows.size());
    bench.SetUp(window);
    bench.EnterRows(GridRole::Source, 1, 1, GetParam().rows);
    try {
        bench.SolveRecorded(display);
    } catch (const Exception&) {
    }
    ASSERT_NE(bench.Record(), nullptr);
    EXPECT_EQ(bench.Record()->Values(), GetParam().values);
}

INSTANTIATE_TEST_SUITE_P(Table, RecordedValues, testing::Values(
    ValuesCase{"the README example", {{"2", "1", "5"}, {"1", "3", "10"}}, {"1", "3"}},
    // Written with the separator of the run.
    ValuesCase{"one unknown, a fraction", {{"2", "1"}}, {"0,5"}},
    // The first free unknown after the program starts draws -1.
    ValuesCase{"a free unknown", {{"1", "1", "2"}, {"2", "2", "4"}}, {"3", "-1"}},
    ValuesCase{"no solution", {{"1", "1", "2"}, {"2", "2", "5"}}, {}},
    // 0 / 0 in the back substitution: the solve found no values, whatever it wrote.
    ValuesCase{"a failure after the steps", {{"00", "1", "2"}, {"3", "4", "5"}}, {}}
));

}  // namespace
}  // namespace kvento
