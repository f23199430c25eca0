// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>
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

// Storing as many cells as were reserved never moves the table: a stored text stays
// where it was, all the cells are found, and a table that already has room is left.
TEST(CellTable, StoresWhatWasReservedWithoutGrowing) {
    CellTable table;
    table.Set(1, 1, "first");
    table.Reserve(1000);
    const CellText* first = table.FindStored(1, 1);
    for (std::int32_t i = 2; i <= 1000; ++i) table.Set(i, 7, std::to_string(i));
    EXPECT_EQ(table.FindStored(1, 1), first);
    EXPECT_EQ(table.Size(), 1000u);
    EXPECT_EQ(table.Find(1000, 7)->View(), "1000");
    table.Reserve(10);
    EXPECT_EQ(table.FindStored(1, 1), first);
    // Without the reservation the same cells move it.
    CellTable grown;
    grown.Set(1, 1, "first");
    const CellText* before = grown.FindStored(1, 1);
    for (std::int32_t i = 2; i <= 1000; ++i) grown.Set(i, 7, std::to_string(i));
    EXPECT_NE(grown.FindStored(1, 1), before);
    EXPECT_EQ(grown.Find(1, 1)->View(), "first");
}

// Room made apart is taken in with the cells already stored, and then holds as many
// as it was made for without moving; room no larger than the table's is dropped.
TEST(CellTable, TakesRoomMadeApart) {
    CellTable table;
    for (std::int32_t i = 1; i <= 20; ++i) table.Set(i, 1, std::to_string(i));
    table.TakeRoom(CellTable::MakeRoom(1000));
    const CellText* first = table.FindStored(1, 1);
    for (std::int32_t i = 21; i <= 1000; ++i) table.Set(i, 1, std::to_string(i));
    EXPECT_EQ(table.FindStored(1, 1), first);
    for (std::int32_t i = 1; i <= 1000; ++i) ASSERT_EQ(table.Find(i, 1)->View(), std::to_string(i));
    table.TakeRoom(CellTable::MakeRoom(16));
    EXPECT_EQ(table.FindStored(1, 1), first);
    EXPECT_EQ(table.Size(), 1000u);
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

// The rows of a pivot step are rewritten in place and told of afterwards, as one block:
// the observer hears of every cell, row by row, only then.
TEST(CellGrid, RowsRewrittenInPlaceAreToldOfAfterwards) {
    CellGrid grid(5, 4);
    const std::string longText(40, 'L');  // kept on the heap
    for (std::int32_t c = 1; c <= 3; ++c) grid.SetCell(c, 2, "old" + std::to_string(c));
    grid.SetCell(2, 2, longText);
    RecordingObserver observer;
    grid.SetObserver(&observer);

    std::vector<StoredCell> cells(3);
    ASSERT_TRUE(grid.FindStoredRow(2, 1, cells));
    EXPECT_EQ(cells[1].Text(), longText);
    std::vector<ReplacedText> replaced;
    for (std::size_t c = 0; c < cells.size(); ++c)
        replaced.push_back(grid.ReplaceInPlace(cells[c], c == 2 ? std::string(30, 'N') : "new" + std::to_string(c)));
    EXPECT_EQ(grid.GetCell(1, 2), "new0");
    EXPECT_EQ(grid.GetCell(3, 2), std::string(30, 'N'));
    EXPECT_EQ(grid.BodyCellCount(), 3u);
    EXPECT_TRUE(observer.events.empty());
    EXPECT_EQ(std::vector<bool>({replaced[0].NeedsRelease(), replaced[1].NeedsRelease()}),
              std::vector<bool>({false, true}));

    grid.AnnounceChanged({1, 2, 3, 3});
    EXPECT_EQ(observer.events, (std::vector<std::string>{"cell 1,2", "cell 2,2", "cell 3,2", "cell 1,3", "cell 2,3",
                                                         "cell 3,3"}));
    for (ReplacedText& old : replaced) grid.Release(old);
}

// A row that is undone holds its old texts again, long ones included; the texts put in
// meanwhile are freed (the sanitizer build finds a leak or a double free).
TEST(CellGrid, RowsRewrittenInPlaceCanBeUndone) {
    CellGrid grid(5, 4);
    const std::string longText(40, 'L');
    grid.SetCell(1, 3, longText);
    grid.SetCell(2, 3, "short");
    std::vector<StoredCell> cells(2);
    ASSERT_TRUE(grid.FindStoredRow(3, 1, cells));
    const ReplacedText first = grid.ReplaceInPlace(cells[0], std::string(50, 'N'));
    const ReplacedText second = grid.ReplaceInPlace(cells[1], "x");
    grid.RestoreInPlace(cells[0], first);
    grid.RestoreInPlace(cells[1], second);
    EXPECT_EQ(grid.GetCell(1, 3), longText);
    EXPECT_EQ(grid.GetCell(2, 3), "short");
}

// A row with a cell that holds no text is not found; nothing is added.
TEST(CellGrid, StoredRowsHaveEveryCell) {
    CellGrid grid(5, 4);
    grid.SetCell(1, 1, "a");
    grid.SetCell(3, 1, "c");
    std::vector<StoredCell> cells(3);
    EXPECT_FALSE(grid.FindStoredRow(1, 1, cells));
    EXPECT_TRUE(grid.FindStoredRow(1, 3, std::span(cells).first(1)));
    EXPECT_EQ(cells[0].Text(), "c");
    EXPECT_FALSE(grid.FindStoredRow(2, 1, std::span(cells).first(1)));
    EXPECT_EQ(grid.BodyCellCount(), 2u);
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

// The cells a block visit gives, sorted: (column, row, text).
using VisitedCells = std::vector<std::tuple<std::int32_t, std::int32_t, std::string>>;

VisitedCells VisitedIn(const CellGrid& grid, const CellBlock& block) {
    VisitedCells visited;
    EXPECT_TRUE(grid.VisitBlock(block, [&](std::int32_t column, std::int32_t row, std::string_view text) {
        visited.emplace_back(column, row, std::string(text));
        return true;
    }));
    std::sort(visited.begin(), visited.end());
    return visited;
}

struct BlockCase {
    const char* name;
    CellBlock block;
    VisitedCells expected;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class BlockVisit : public testing::TestWithParam<BlockCase> {};

// Cells in row 0, in column 0 and in the body, around and inside the blocks; a few
// hundred far-off cells make the table larger than the small blocks, so these are looked
// up cell by cell, while the wide blocks pass over the table.
TEST_P(BlockVisit, GivesTheStoredCellsOfTheBlockOnly) {
    CellGrid grid(9, 4);
    grid.SetCell(0, 0, "corner");
    grid.SetCell(2, 0, "X2");
    grid.SetCell(5, 0, "X5");
    grid.SetCell(0, 2, "2");
    grid.SetCell(0, 7, "7");
    grid.SetCell(1, 1, "a");
    grid.SetCell(3, 2, "b");
    grid.SetCell(4, 4, "c");
    grid.SetCell(2147483647, 2147483647, "far");
    for (std::int32_t i = 0; i < 300; ++i) grid.SetCell(1000 + i, 1000, "x");
    for (std::int32_t i = 0; i < 300; ++i) grid.SetCell(1000 + i, 1000, "");
    grid.SetCell(1000, 1000, "x");
    EXPECT_EQ(VisitedIn(grid, GetParam().block), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, BlockVisit, testing::Values(
    BlockCase{"one stored body cell", {3, 2, 3, 2}, {{3, 2, "b"}}},
    BlockCase{"one empty cell", {2, 2, 2, 2}, {}},
    BlockCase{"the body below and right of the fixed lines", {1, 1, 4, 4}, {{1, 1, "a"}, {3, 2, "b"}, {4, 4, "c"}}},
    BlockCase{"edges included", {3, 2, 4, 4}, {{3, 2, "b"}, {4, 4, "c"}}},
    BlockCase{"row 0 within the columns", {1, 0, 5, 0}, {{2, 0, "X2"}, {5, 0, "X5"}}},
    BlockCase{"row 0 from the corner", {0, 0, 2, 0}, {{0, 0, "corner"}, {2, 0, "X2"}}},
    BlockCase{"column 0 within the rows", {0, 1, 0, 7}, {{0, 2, "2"}, {0, 7, "7"}}},
    BlockCase{"all three stores", {0, 0, 3, 2},
              {{0, 0, "corner"}, {0, 2, "2"}, {1, 1, "a"}, {2, 0, "X2"}, {3, 2, "b"}}},
    // Larger than the table: a pass over it, which must still keep to the block.
    BlockCase{"a wide block without row 0 and column 0", {2, 1, 2147483646, 2147483646}, {{3, 2, "b"}, {4, 4, "c"},
              {1000, 1000, "x"}}},
    BlockCase{"wide and short", {1, 1, 2147483647, 3}, {{1, 1, "a"}, {3, 2, "b"}}},
    BlockCase{"narrow and tall", {2, 3, 4, 2147483647}, {{4, 4, "c"}}},
    BlockCase{"every index", {0, 0, 2147483647, 2147483647},
              {{0, 0, "corner"}, {0, 2, "2"}, {0, 7, "7"}, {1, 1, "a"}, {2, 0, "X2"}, {3, 2, "b"}, {4, 4, "c"},
               {5, 0, "X5"}, {1000, 1000, "x"}, {2147483647, 2147483647, "far"}}},
    BlockCase{"the last cell alone", {2147483647, 2147483647, 2147483647, 2147483647},
              {{2147483647, 2147483647, "far"}}}
));

TEST(CellGrid, BlockVisitStopsWhenAsked) {
    CellGrid grid(9, 4);
    grid.SetCell(1, 0, "X1");
    grid.SetCell(0, 1, "1");
    for (std::int32_t i = 1; i <= 5; ++i) grid.SetCell(i, i, "d");
    for (const CellBlock block : {CellBlock{0, 0, 5, 5}, CellBlock{1, 1, 5, 5}, CellBlock{1, 1, 100000, 100000}}) {
        int visits = 0;
        const auto twice = [&](std::int32_t, std::int32_t, std::string_view) { return ++visits < 2; };
        EXPECT_FALSE(grid.VisitBlock(block, twice));
        EXPECT_EQ(visits, 2);
    }
}

TEST(IsZeroText, OnlyTheOneCharacterZero) {
    EXPECT_TRUE(IsZeroText("0"));
    for (const char* text : {"", "00", "-0", "+0", "0.0", "0,0", " 0", "0 ", "O"}) EXPECT_FALSE(IsZeroText(text)) << text;
}

}  // namespace
}  // namespace kvento
