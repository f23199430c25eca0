#include <gtest/gtest.h>

#include "CellGrid.h"
#include "Errors.h"
#include "SumColumn.h"

namespace kvento {
namespace {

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

TEST(FindSumColumn, ComparesWholeTexts) {
    CellGrid grid(5, 4);
    grid.SetCell(1, 0, "Сумма ");
    grid.SetCell(2, 0, "сумма");
    grid.SetCell(3, 1, "Сумма");  // not in row 0
    grid.SetCell(4, 0, "Сумма");
    EXPECT_EQ(FindSumColumn(grid), 4);
}

TEST(FindSumColumn, FarColumnsAreFoundWithoutVisitingEveryColumn) {
    CellGrid grid(5, 4);
    grid.SetCell(2147483647, 0, "Сумма");
    EXPECT_EQ(FindSumColumn(grid), 2147483647);
}

TEST(FindSumColumn, MissingHeaderIsAnError) {
    CellGrid grid(5, 4);
    grid.SetCell(1, 0, "X1");
    grid.SetCell(3, 0, "Сумма");
    grid.SetCell(3, 0, "");  // overwritten by the user
    try {
        FindSumColumn(grid);
        FAIL() << "no error";
    } catch (const EHeaderNotFound& error) {
        EXPECT_NE(error.Message().find("\"Сумма\""), std::string::npos) << error.Message();
    }
}

}  // namespace
}  // namespace kvento
