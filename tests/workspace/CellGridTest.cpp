#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "CellGrid.h"
#include "Errors.h"
#include "MessageOf.h"

namespace kvento {
namespace {

TEST(CellGrid, StartsWithOneFixedLineEachWay) {
    const CellGrid grid(9, 4);
    EXPECT_EQ(grid.ColCount(), 9);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
}

TEST(CellGrid, UnwrittenCellsReadEmptyAnywhere) {
    const CellGrid grid(3, 3);
    EXPECT_EQ(grid.GetCell(0, 0), "");
    EXPECT_EQ(grid.GetCell(2, 2), "");
    EXPECT_EQ(grid.GetCell(2147483647, 2147483647), "");
}

TEST(CellGrid, TextsLiveOutsideTheSizeAndSurviveResizing) {
    CellGrid grid(3, 3);
    grid.SetCell(5, 7, "a");
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.GetCell(5, 7), "a");
    grid.SetColCount(6);
    grid.SetRowCount(8);
    EXPECT_EQ(grid.GetCell(5, 7), "a");

    for (int c = 2; c <= 5; ++c) grid.SetCell(c, 1, "c" + std::to_string(c));
    grid.SetColCount(2);
    grid.SetColCount(6);
    for (int c = 2; c <= 5; ++c) EXPECT_EQ(grid.GetCell(c, 1), "c" + std::to_string(c));
}

TEST(CellGrid, EmptyTextEmptiesTheCell) {
    CellGrid grid(3, 3);
    grid.SetCell(1, 1, "5");
    EXPECT_EQ(grid.StoredCellCount(), 1u);
    grid.SetCell(1, 1, "");
    EXPECT_EQ(grid.GetCell(1, 1), "");
    EXPECT_EQ(grid.StoredCellCount(), 0u);
}

struct SizeCase {
    std::int64_t requested;
    std::int32_t count;
    std::int32_t fixed;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.requested; }

class ColumnSizeRule : public testing::TestWithParam<SizeCase> {};

TEST_P(ColumnSizeRule, GivesCountAndFixedColumns) {
    CellGrid grid(9, 4);
    grid.SetColCount(GetParam().requested);
    EXPECT_EQ(grid.ColCount(), GetParam().count);
    EXPECT_EQ(grid.FixedCols(), GetParam().fixed);
    EXPECT_EQ(grid.FixedRows(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ColumnSizeRule, testing::Values(
    SizeCase{2, 2, 1},
    SizeCase{1, 1, 0},              // reaching the fixed column takes it away
    SizeCase{0, 1, 0},              // below 1 becomes 1
    SizeCase{-5, 1, 0},
    SizeCase{-2147483648LL, 1, 0},
    SizeCase{134217725, 134217725, 1}  // the largest size; nothing is allocated for it
));

TEST(CellGrid, RowCountFollowsTheSameRule) {
    CellGrid grid(9, 4);
    grid.SetRowCount(1);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.FixedRows(), 0);
    EXPECT_EQ(grid.FixedCols(), 1);
}

TEST(CellGrid, LostFixedLinesNeverComeBack) {
    CellGrid grid(9, 4);
    grid.SetColCount(0);
    grid.SetRowCount(-1);
    grid.SetColCount(10);
    grid.SetRowCount(10);
    EXPECT_EQ(grid.FixedCols(), 0);
    EXPECT_EQ(grid.FixedRows(), 0);
}

TEST(CellGrid, SizesBeyondTheLimitFailAndChangeNothing) {
    for (const std::int64_t tooLarge : {134217726LL, 2147483647LL, 2147483649LL}) {
        CellGrid grid(9, 4);
        grid.SetColCount(1);
        EXPECT_THROW(grid.SetColCount(tooLarge), EGridTooLarge);
        EXPECT_THROW(grid.SetRowCount(tooLarge), EGridTooLarge);
        EXPECT_EQ(grid.ColCount(), 1);
        EXPECT_EQ(grid.FixedCols(), 0);
        EXPECT_EQ(grid.RowCount(), 4);
        EXPECT_EQ(grid.FixedRows(), 1);
    }
    EXPECT_EQ(EGridTooLarge().Message(), "Grid too large for operation");
}

TEST(CellGrid, NegativeIndexesFailWithTheirNumber) {
    CellGrid grid(3, 3);
    using test::MessageOf;
    EXPECT_EQ(MessageOf<EIndexOutOfBounds>([&] { grid.GetCell(0, -1); }), "List index out of bounds (-1)");
    EXPECT_EQ(MessageOf<EIndexOutOfBounds>([&] { grid.GetCell(-3, 2); }), "List index out of bounds (-3)");
    EXPECT_EQ(MessageOf<EIndexOutOfBounds>([&] { grid.GetCell(-3, -7); }),
              "List index out of bounds (-7)");  // the row is checked first
    EXPECT_EQ(MessageOf<EIndexOutOfBounds>([&] { grid.SetCell(-2147483647 - 1, 0, "x"); }),
              "List index out of bounds (-2147483648)");
    EXPECT_EQ(grid.StoredCellCount(), 0u);
}

// A view learns of every change through the observer.
class RecordingObserver : public CellGridObserver {
public:
    std::vector<std::string> events;
    void CellChanged(std::int32_t column, std::int32_t row) override {
        events.push_back("cell " + std::to_string(column) + "," + std::to_string(row));
    }
    void SizeChanging(std::int32_t newColCount, std::int32_t newRowCount) override {
        events.push_back("size to " + std::to_string(newColCount) + "x" + std::to_string(newRowCount));
    }
    void SizeChanged() override { events.push_back("size changed"); }
};

TEST(CellGrid, ObserverHearsOfCellsAndSizes) {
    CellGrid grid(3, 3);
    RecordingObserver observer;
    grid.SetObserver(&observer);
    grid.SetCell(1, 2, "x");
    grid.SetCell(1, 2, "");
    grid.SetCell(1, 2, "");   // already empty: nothing changed
    grid.SetColCount(3);      // the same size: nothing changed
    grid.SetColCount(5);
    EXPECT_THROW(grid.SetRowCount(134217726), EGridTooLarge);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"cell 1,2", "cell 1,2", "size to 5x3", "size changed"}));
}

// Random writes, overwrites and erasures over the header row, the header column and
// the body, with short texts and texts too long to keep inline, against a plain map.
TEST(CellGrid, AgreesWithASimpleMapOverRandomChanges) {
    CellGrid grid(10, 10);
    std::map<std::pair<std::int32_t, std::int32_t>, std::string> reference;
    std::mt19937 random(7);
    const auto randomText = [&] {
        switch (random() % 4) {
            case 0: return std::string();
            case 1: return std::to_string(random() % 1000);
            case 2: return std::string(23, static_cast<char>('a' + random() % 26));   // the longest inline text
            default: return std::string(24 + random() % 40, static_cast<char>('A' + random() % 26));
        }
    };
    for (int step = 0; step < 200000; ++step) {
        // A small range, so that cells are often overwritten and erased.
        const auto column = static_cast<std::int32_t>(random() % 3 == 0 ? 0 : random() % 60);
        const auto row = static_cast<std::int32_t>(random() % 3 == 0 ? 0 : random() % 60);
        const std::string text = randomText();
        grid.SetCell(column, row, text);
        if (text.empty())
            reference.erase({column, row});
        else
            reference[{column, row}] = text;
        if (step % 1000 == 0) {
            ASSERT_EQ(grid.StoredCellCount(), reference.size());
            for (std::int32_t c = 0; c < 60; ++c)
                for (std::int32_t r = 0; r < 60; ++r) {
                    const auto found = reference.find({c, r});
                    ASSERT_EQ(grid.GetCell(c, r), found == reference.end() ? "" : found->second) << c << "," << r;
                }
        }
    }
}

// A text copied from a cell of the same grid used to be read from memory that the
// store's growth had just moved.
TEST(CellGrid, RegressionCopyOfAnOwnCellWhileGrowing) {
    CellGrid grid(3, 3);
    grid.SetCell(1, 1, "seed");
    grid.SetCell(0, 1, "head");
    for (std::int32_t i = 2; i < 5000; ++i) {
        grid.SetCell(i, i, grid.GetCell(i - 1, i - 1));
        grid.SetCell(0, i, grid.GetCell(0, i - 1));
    }
    EXPECT_EQ(grid.GetCell(4999, 4999), "seed");
    EXPECT_EQ(grid.GetCell(0, 4999), "head");
}

TEST(IsZeroText, OnlyTheOneCharacterZero) {
    EXPECT_TRUE(IsZeroText("0"));
    for (const char* text : {"", "00", "-0", "+0", "0.0", "0,0", " 0", "0 ", "O"}) EXPECT_FALSE(IsZeroText(text)) << text;
}

}  // namespace
}  // namespace kvento
