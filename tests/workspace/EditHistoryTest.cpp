// SPDX-License-Identifier: GPL-3.0-or-later
// A grid's undo history with the changes it records: each undone and redone cell by cell,
// the records kept within a quarter of the memory budget, and a step or a change that
// fails on the way, which passes its error on and leaves no history behind.

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "CellGrid.h"
#include "EditHistory.h"
#include "GridEdits.h"

namespace kvento {
namespace {

using Texts = std::vector<std::string>;

// A grid of two unknowns' shape whose body holds
//     a  b  c
//        e  f
// with a history of it and a budget the test sets.
struct GridHistory : testing::Test {
    CellGrid grid{4, 3};
    std::uint64_t available = std::uint64_t{1} << 30;
    EditHistory history{grid, [this] { return available; }};

    GridHistory() {
        const Texts texts{"a", "b", "c", "", "e", "f"};
        for (int i = 0; i < 6; ++i) grid.SetCell(1 + i % 3, 1 + i / 3, texts[static_cast<std::size_t>(i)]);
    }

    Texts Block() const {
        Texts texts;
        for (int row = 1; row <= 2; ++row)
            for (int column = 1; column <= 3; ++column) texts.emplace_back(grid.GetCell(column, row));
        return texts;
    }
};

const Texts kBefore{"a", "b", "c", "", "e", "f"};

// Hears of each write once the grid has stored it; after so many, every write fails as
// memory running out would.
class FailingWrites : public CellGridObserver {
public:
    explicit FailingWrites(int writesLeft) : writesLeft_(writesLeft) {}
    void CellChanged(std::int32_t, std::int32_t) override {
        if (writesLeft_-- <= 0) throw std::bad_alloc();
    }
    void SizeChanging(std::int32_t, std::int32_t) override {}
    void SizeChanged() override {}

private:
    int writesLeft_;
};

enum class Change { Paste, PasteOfCellsWithTabsAndLineBreaks, PasteBeyondTheGrid, Clear, Edit };

struct ChangeCase {
    const char* name;
    Change change;
    Texts changed;  // the block after the change
    CellBlock cells;  // the cells it wrote, given back by each step
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// The case's name in the test's name.
template <typename Case>
std::string NameOf(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

void Make(Change change, EditHistory& history) {
    switch (change) {
        case Change::Paste:
            // The empty cell empties b.
            PasteCells(history, 1, 1, {{"p", ""}, {"q", "r"}});
            break;
        case Change::PasteOfCellsWithTabsAndLineBreaks:
            PasteCells(history, 2, 1, {{"1\t2", "x\ny"}, {"\r\n"}});
            break;
        case Change::PasteBeyondTheGrid:
            // Clipped at the grid's size: column 4 and row 3 are not the grid's.
            PasteCells(history, 3, 2, {{"u", "v"}, {"w"}});
            break;
        case Change::Clear:
            ClearCells(history, CellBlock{2, 1, 3, 2});
            break;
        case Change::Edit: {
            std::optional<std::string> before = TextBeforeEdit(history, 2, 1);
            history.Grid().SetCell(2, 1, "bxy");
            RecordCellEdit(history, 2, 1, std::move(before));
            break;
        }
    }
}

class ChangeUndone : public GridHistory, public testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeUndone, CellByCellAndRedoneAgain) {
    const ChangeCase& c = GetParam();
    Make(c.change, history);
    ASSERT_EQ(Block(), c.changed);
    ASSERT_TRUE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Count(), 1u);

    EXPECT_EQ(history.Undo(), c.cells);
    EXPECT_EQ(Block(), kBefore);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(history.Undo(), std::nullopt);

    EXPECT_EQ(history.Redo(), c.cells);
    EXPECT_EQ(Block(), c.changed);
    EXPECT_EQ(history.Redo(), std::nullopt);
    EXPECT_EQ(history.Count(), 1u);
    // Nothing beyond the grid's size was written, even by a step.
    EXPECT_EQ(grid.GetCell(4, 2), "");
    EXPECT_EQ(grid.GetCell(3, 3), "");
}

INSTANTIATE_TEST_SUITE_P(Table, ChangeUndone, testing::Values(
    ChangeCase{"Paste", Change::Paste, {"p", "", "c", "q", "r", "f"}, CellBlock{1, 1, 2, 2}},
    // Cells are kept as cells: a tab or a line break in them is text like any other.
    ChangeCase{"PasteOfCellsWithTabsAndLineBreaks", Change::PasteOfCellsWithTabsAndLineBreaks,
               {"a", "1\t2", "x\ny", "", "\r\n", "f"}, CellBlock{2, 1, 3, 2}},
    ChangeCase{"PasteBeyondTheGrid", Change::PasteBeyondTheGrid, {"a", "b", "c", "", "e", "u"}, CellBlock{3, 2, 3, 2}},
    ChangeCase{"Clear", Change::Clear, {"a", "", "", "", "", ""}, CellBlock{2, 1, 3, 2}},
    ChangeCase{"Edit", Change::Edit, {"a", "bxy", "c", "", "e", "f"}, CellBlock{2, 1, 2, 1}}
), NameOf<ChangeCase>);

TEST_F(GridHistory, AChangeAfterAnUndoTakesThePlaceOfTheChangesUndone) {
    PasteCells(history, 1, 1, {{"1"}});
    PasteCells(history, 1, 1, {{"2"}});
    history.Undo();
    history.Undo();
    ClearCells(history, CellBlock{3, 1, 3, 1});
    EXPECT_EQ(history.Count(), 1u);
    EXPECT_FALSE(history.CanRedo());
    history.Undo();
    EXPECT_EQ(Block(), kBefore);
}

TEST_F(GridHistory, WhatChangesNothingIsNoRecord) {
    PasteCells(history, 1, 1, {{"1"}});
    // Nothing of the rows within the grid, nothing to clear, an edit back to the same text.
    EXPECT_EQ(PasteCells(history, 4, 1, {{"x"}}), std::nullopt);
    EXPECT_EQ(PasteCells(history, 1, 1, {}), std::nullopt);
    ClearCells(history, CellBlock{1, 2, 1, 2});
    std::optional<std::string> before = TextBeforeEdit(history, 2, 1);
    grid.SetCell(2, 1, "z");
    grid.SetCell(2, 1, "b");
    RecordCellEdit(history, 2, 1, std::move(before));
    EXPECT_EQ(history.Count(), 1u);
    EXPECT_EQ(grid.GetCell(4, 1), "");
    history.Undo();
    EXPECT_EQ(Block(), kBefore);
}

TEST(UnrecordedPaste, WritesTheRowsWithinTheGrid) {
    CellGrid grid(3, 3);
    EXPECT_EQ(PasteCells(grid, 1, 1, {{"1", "2", "3"}, {"4"}, {"5"}}), (CellBlock{1, 1, 2, 2}));
    EXPECT_EQ(grid.GetCell(1, 1), "1");
    EXPECT_EQ(grid.GetCell(2, 1), "2");
    EXPECT_EQ(grid.GetCell(1, 2), "4");
    EXPECT_EQ(grid.StoredCellCount(), 3u);
}

struct BudgetCase {
    const char* name;
    Change change;
    std::size_t megabytes;  // of the text the record keeps
    bool recorded;
};

void PrintTo(const BudgetCase& c, std::ostream* os) { *os << c.name; }

class RecordWithinBudget : public GridHistory, public testing::WithParamInterface<BudgetCase> {};

// With 64 MB left a record may take 16; one that would take more clears the history, an
// earlier edit with it, and its change is made all the same.
TEST_P(RecordWithinBudget, OrTheHistoryIsCleared) {
    const BudgetCase& c = GetParam();
    PasteCells(history, 2, 1, {{"q"}});
    const std::string text(c.megabytes << 20, 'x');
    available = std::uint64_t{64} << 20;
    switch (c.change) {
        case Change::Clear:
            grid.SetCell(1, 1, text);
            ClearCells(history, CellBlock{1, 1, 1, 1});
            break;
        case Change::Edit: {
            grid.SetCell(1, 1, text);
            std::optional<std::string> before = TextBeforeEdit(history, 1, 1);
            EXPECT_EQ(before.has_value(), c.recorded);
            grid.SetCell(1, 1, text + "y");
            RecordCellEdit(history, 1, 1, std::move(before));
            break;
        }
        default:
            PasteCells(history, 1, 1, {{text}});
            break;
    }
    EXPECT_EQ(history.Count(), c.recorded ? 2u : 0u);
    const std::string after = c.change == Change::Clear ? "" : c.change == Change::Edit ? text + "y" : text;
    EXPECT_EQ(grid.GetCell(1, 1), after);
    history.Undo();
    EXPECT_EQ(grid.GetCell(1, 1), c.recorded ? (c.change == Change::Paste ? "a" : text) : after);
    EXPECT_EQ(grid.GetCell(2, 1), "q");
}

INSTANTIATE_TEST_SUITE_P(Table, RecordWithinBudget, testing::Values(
    BudgetCase{"ASmallClear", Change::Clear, 1, true},
    BudgetCase{"AClearOf32MB", Change::Clear, 32, false},
    BudgetCase{"ASmallPaste", Change::Paste, 1, true},
    BudgetCase{"APasteOf32MB", Change::Paste, 32, false},
    // The text before and after: about twice the cell's text.
    BudgetCase{"AnEditOf4MB", Change::Edit, 4, true},
    BudgetCase{"AnEditOf12MB", Change::Edit, 12, false}
), NameOf<BudgetCase>);

// Whether a paste of the rows into a fresh grid holding "a" and "b" is recorded when a
// quarter of the budget is so many bytes.
bool RecordedWithin(std::uint64_t quarter, const TextRows& rows) {
    CellGrid grid(4, 3);
    grid.SetCell(1, 1, "a");
    grid.SetCell(2, 1, "b");
    EditHistory history(grid, [quarter] { return quarter * 4; });
    PasteCells(history, 1, 1, rows);
    return history.Count() == 1;
}

// A paste's record is admitted by the rows' length as tab-separated text, separators
// included, beside the texts it replaces: one byte more in a field, or one more field,
// asks one byte more of the budget's quarter.
TEST(PasteRecord, IsAdmittedByTheRowsTabSeparatedLength) {
    const TextRows rows{{"12", "3"}, {"45"}};
    std::uint64_t least = 0;
    while (!RecordedWithin(least, rows)) ASSERT_LT(++least, 100'000u);
    EXPECT_GT(least, 7u);  // "12\t3\n45" and the record itself
    for (const TextRows& longer : {TextRows{{"123", "3"}, {"45"}}, TextRows{{"12", "3", ""}, {"45"}},
                                   TextRows{{"12", "3"}, {"45"}, {}}}) {
        EXPECT_FALSE(RecordedWithin(least, longer));
        EXPECT_TRUE(RecordedWithin(least + 1, longer));
    }
}

TEST_F(GridHistory, TheBudgetIsAskedAtEveryChange) {
    available = 0;
    PasteCells(history, 1, 1, {{"1"}});
    EXPECT_EQ(history.Count(), 0u);
    available = std::uint64_t{1} << 20;
    PasteCells(history, 1, 1, {{"2"}});
    EXPECT_EQ(history.Count(), 1u);
}

struct FailureCase {
    const char* name;
    bool undo;  // else redo
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class StepThatFails : public GridHistory, public testing::WithParamInterface<FailureCase> {};

// Half-way through the four cells of a paste the grid runs out of memory: the error
// reaches the caller, the cells written so far stay written, and the history, which
// matches the grid on neither side, is gone.
TEST_P(StepThatFails, PassesItsErrorOnAndClearsTheHistory) {
    PasteCells(history, 1, 2, {{"0"}});
    PasteCells(history, 1, 1, {{"p", ""}, {"q", "r"}});
    if (!GetParam().undo) history.Undo();
    const Texts before = Block();
    FailingWrites failing(2);
    grid.SetObserver(&failing);
    EXPECT_THROW(GetParam().undo ? history.Undo() : history.Redo(), std::bad_alloc);
    grid.SetObserver(nullptr);
    EXPECT_EQ(history.Count(), 0u);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    const Texts undone{"a", "b", "c", "0", "e", "f"};
    const Texts done{"p", "", "c", "q", "r", "f"};
    // Rows from the top, each from the left: the third write, (1, 2), failed once stored.
    const Texts& to = GetParam().undo ? undone : done;
    const Texts halfWay{to[0], to[1], before[2], to[3], before[4], before[5]};
    EXPECT_EQ(Block(), halfWay);
}

INSTANTIATE_TEST_SUITE_P(Table, StepThatFails, testing::Values(FailureCase{"Undo", true}, FailureCase{"Redo", false}),
                         NameOf<FailureCase>);

TEST_F(GridHistory, AChangeThatFailsHalfWayLeavesNoHistory) {
    PasteCells(history, 1, 1, {{"1"}});
    FailingWrites failing(1);
    grid.SetObserver(&failing);
    EXPECT_THROW(PasteCells(history, 1, 1, {{"p", "q"}}), std::bad_alloc);
    grid.SetObserver(nullptr);
    EXPECT_EQ(history.Count(), 0u);
    EXPECT_EQ(Block(), (Texts{"p", "q", "c", "", "e", "f"}));
}

// A long paste lets its caller have turns while the cells go in, not only before.
TEST(LongPaste, GivesTurnsWhileItWrites) {
    CellGrid grid(4, 40'001);
    EditHistory history(grid, [] { return std::uint64_t{1} << 30; });
    TextRows rows(40'000, std::vector<std::string>{"1", "2", "3"});
    std::vector<std::size_t> storedAtTurns;
    PasteCells(history, 1, 1, std::move(rows), [&] { storedAtTurns.push_back(grid.BodyCellCount()); });
    EXPECT_EQ(grid.BodyCellCount(), 120'000u);
    ASSERT_FALSE(storedAtTurns.empty());
    // At most kCellsBetweenTurns cells written between two turns, and some turns in the writing.
    std::size_t before = 0;
    bool inTheWriting = false;
    for (const std::size_t stored : storedAtTurns) {
        EXPECT_LE(stored - before, kCellsBetweenTurns);
        inTheWriting = inTheWriting || (stored > 0 && stored < 120'000u);
        before = stored;
    }
    EXPECT_TRUE(inTheWriting);
    EXPECT_EQ(history.Count(), 1u);
}

// Every cell of the area the changes below can reach, and a little beyond.
Texts Snapshot(const CellGrid& grid) {
    Texts texts;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 8; ++column) texts.emplace_back(grid.GetCell(column, row));
    return texts;
}

// Random pastes, clears and edits, undone and redone at random, against the grid's
// whole content after each change: every undo and redo gives back the content the
// position stands for, and a change after undos drops the changes undone.
TEST(GridHistoryModel, EachStepGivesBackTheContentOfItsPosition) {
    std::mt19937 random(20261225);
    const Texts texts{"", "1", "x", "\t", "a line\nbreak", std::string(40, 'L')};
    const auto text = [&] { return texts[random() % texts.size()]; };
    const auto below = [&](int bound) { return static_cast<std::int32_t>(random() % static_cast<unsigned>(bound)); };
    CellGrid grid(5, 4);
    EditHistory history(grid, [] { return std::uint64_t{1} << 30; });
    std::vector<Texts> contents{Snapshot(grid)};
    std::size_t position = 0;
    for (int step = 0; step < 4000; ++step) {
        const Texts before = Snapshot(grid);
        bool recorded = false;
        switch (random() % 5) {
            case 0: {
                TextRows rows(static_cast<std::size_t>(below(4)));
                for (auto& fields : rows)
                    for (int c = below(4); c > 0; --c) fields.push_back(text());
                recorded = PasteCells(history, below(6), below(5), std::move(rows)).has_value();
                break;
            }
            case 1: {
                const std::int32_t left = below(5), top = below(4);
                ClearCells(history, CellBlock{left, top, left + below(3), top + below(3)});
                recorded = Snapshot(grid) != before;
                break;
            }
            case 2: {
                const std::int32_t column = below(5), row = below(4);
                std::optional<std::string> textBefore = TextBeforeEdit(history, column, row);
                grid.SetCell(column, row, text());
                recorded = Snapshot(grid) != before;
                RecordCellEdit(history, column, row, std::move(textBefore));
                break;
            }
            case 3:
                ASSERT_EQ(history.Undo().has_value(), position > 0);
                if (position > 0) --position;
                break;
            default:
                ASSERT_EQ(history.Redo().has_value(), position + 1 < contents.size());
                if (position + 1 < contents.size()) ++position;
                break;
        }
        if (recorded) {
            contents.resize(position + 1);
            contents.push_back(Snapshot(grid));
            ++position;
        }
        ASSERT_EQ(Snapshot(grid), contents[position]) << "step " << step;
        ASSERT_EQ(history.Count() + 1, contents.size()) << "step " << step;
    }
}

}  // namespace
}  // namespace kvento
