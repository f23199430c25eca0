// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "CellGrid.h"
#include "Errors.h"
#include "MessageOf.h"
#include "SumColumn.h"

namespace kvento {
namespace {

// Each header is added to the left of the last, so the answer follows the column and not the order
// of storing. Column 0 is a valid result, not a sign of failure.
TEST(FindSumColumn, FirstSumHeaderInRowZero) {
    CellGrid grid(5, 4);
    grid.SetCell(1, 0, "X1");
    grid.SetCell(6, 0, "Сумма");  // stored beyond the width: still found
    EXPECT_EQ(FindSumColumn(grid), 6);
    grid.SetCell(4, 0, "Сумма");
    EXPECT_EQ(FindSumColumn(grid), 4);
    grid.SetCell(0, 0, "Сумма");
    EXPECT_EQ(FindSumColumn(grid), 0);
}

// A trailing space or a small first letter makes another text, so columns 1 and 2 are passed over.
TEST(FindSumColumn, ComparesWholeTexts) {
    CellGrid grid(5, 4);
    grid.SetCell(1, 0, "Сумма ");
    grid.SetCell(2, 0, "сумма");
    grid.SetCell(3, 1, "Сумма");  // not in row 0
    grid.SetCell(4, 0, "Сумма");
    EXPECT_EQ(FindSumColumn(grid), 4);
}

// This is the largest 32-bit column number.
TEST(FindSumColumn, FarColumnsAreFoundWithoutVisitingEveryColumn) {
    CellGrid grid(5, 4);
    grid.SetCell(2147483647, 0, "Сумма");
    EXPECT_EQ(FindSumColumn(grid), 2147483647);
}

// Failure comes as an exception whose message quotes the header sought.
TEST(FindSumColumn, MissingHeaderIsAnError) {
    CellGrid grid(5, 4);
    grid.SetCell(1, 0, "X1");
    grid.SetCell(3, 0, "Сумма");
    grid.SetCell(3, 0, "");  // overwritten by the user
    const std::string message = test::MessageOf<EHeaderNotFound>([&] { FindSumColumn(grid); });
    EXPECT_NE(message.find("\"Сумма\""), std::string::npos) << message;
}

}  // namespace
}  // namespace kvento
