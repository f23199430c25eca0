#include <gtest/gtest.h>

#include "MessageOf.h"
#include "SystemText.h"

namespace kvento {
namespace {

using test::MessageOf;

const InputBound kNoBound([] { return ~std::uint64_t{0}; });

TextRows ReadRows(std::string_view text) { return ReadSystemText(text, kNoBound).Rows(); }

struct ReadCase {
    const char* name;
    std::string text;
    TextRows rows;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadingSystems : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadingSystems, GivesTheRowsInAnyForm) { EXPECT_EQ(ReadRows(GetParam().text), GetParam().rows); }

INSTANTIATE_TEST_SUITE_P(Table, ReadingSystems, testing::Values(
    ReadCase{"tab-separated", "2\t1\t5\n1\t3\t10\n", {{"2", "1", "5"}, {"1", "3", "10"}}},
    ReadCase{"semicolons with decimal commas", "2,5;1;5\r\n1;3;10\r\n", {{"2,5", "1", "5"}, {"1", "3", "10"}}},
    ReadCase{"commas, quoted", "\"2,5\",1,5\n1,3,10\n", {{"2,5", "1", "5"}, {"1", "3", "10"}}},
    // A spreadsheet's export begins with one; the first cell would otherwise hold it.
    ReadCase{"a byte-order mark", "\xEF\xBB\xBF" "7;8\n", {{"7", "8"}}},
    ReadCase{"a byte-order mark before a tab", "\xEF\xBB\xBF" "7\t8\n", {{"7", "8"}}},
    ReadCase{"texts as they stand", "x\t \n", {{"x", " "}}}
));

struct ShapeCase {
    const char* name;
    std::string text;
    std::string message;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class RefusingSystems : public testing::TestWithParam<ShapeCase> {};

TEST_P(RefusingSystems, SaysWhy) {
    EXPECT_EQ(MessageOf<EMalformedText>([] { ReadRows(GetParam().text); }), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusingSystems, testing::Values(
    ShapeCase{"nothing", "", "the input holds no equations"},
    ShapeCase{"only a byte-order mark and empty lines", "\xEF\xBB\xBF\n\n", "the input holds no equations"},
    ShapeCase{"a short line", "1;2;3\n4;5\n", "line 2 has 2 fields; 2 lines need 3 fields each"},
    ShapeCase{"a long line", "1\t2\t3\n", "line 1 has 3 fields; 1 lines need 2 fields each"},
    ShapeCase{"a quoting error comes first", "1;2;3\n\"4;5\n", "line 2: unclosed quote"}
));

// Only a quoted field with a doubled quote is a copy; every other cell is a view into
// the text, so reading takes no second copy of a large input.
TEST(ReadingSystems, KeepsViewsIntoTheText) {
    const std::string text = "\"a\"\"b\";\"c\";d\n1;2;3\n";
    const SystemCells system = ReadSystemText(text, kNoBound);
    const auto inText = [&](std::string_view cell) {
        return cell.data() >= text.data() && cell.data() + cell.size() <= text.data() + text.size();
    };
    EXPECT_EQ(system.Cell(0, 0), "a\"b");
    EXPECT_FALSE(inText(system.Cell(0, 0)));
    EXPECT_EQ(system.Cell(0, 1), "c");
    EXPECT_TRUE(inText(system.Cell(0, 1)));
    EXPECT_TRUE(inText(system.Cell(1, 2)));
}

// The bound is asked once the shape is known and before any cell is stored.
TEST(ReadingSystems, AsksTheBoundForTheCells) {
    const InputBound small([] { return std::uint64_t{6 * InputBound::kBytesPerCell - 1}; });
    const InputBound enough([] { return std::uint64_t{6 * InputBound::kBytesPerCell}; });
    for (const char* text : {"1\t2\t3\n4\t5\t6\n", "1;2;3\n4;5;6\n"}) {
        EXPECT_THROW(ReadSystemText(text, small), EInputTooLarge) << text;
        EXPECT_EQ(ReadSystemText(text, enough).n, 2) << text;
    }
    // A wrong shape is told first.
    EXPECT_EQ(MessageOf<EMalformedText>([&] { ReadSystemText("1;2;3\n4;5\n", small); }),
              "line 2 has 2 fields; 2 lines need 3 fields each");
}

TEST(WritingSystems, ReadsBackAsTheSameCells) {
    const TextRows rows{{"2,5", "\"1\"", " -3 "}, {"", "1;2", "x"}};
    for (const TextForm form : {TextForm::TabSeparated, TextForm::Semicolons}) {
        const std::string text = WriteSystemText(rows, form);
        EXPECT_TRUE(text.ends_with('\n'));
        EXPECT_EQ(DetectForm(text), form);
        EXPECT_EQ(ReadRows(text), rows);
    }
    EXPECT_EQ(WriteSystemText({{"1", "2"}}, TextForm::TabSeparated), "1\t2\n");
    EXPECT_EQ(WriteSystemText({{"1", "2"}}, TextForm::Semicolons), "1;2\n");
}

TEST(WritingSystems, RefusesWhatTheFileCannotKeep) {
    EXPECT_EQ(MessageOf<EMalformedText>([] { WriteSystemText({{"1", "2"}, {"a\tb", "4"}}, TextForm::TabSeparated); }),
              "cell 1, 2 holds a tab or a line break, which the file cannot keep");
    EXPECT_EQ(MessageOf<EMalformedText>([] { WriteSystemText({{"1", "2\n"}}, TextForm::Semicolons); }),
              "cell 2, 1 holds a line break, which the file cannot keep");
    // Quoted, a tab is kept by the delimited form.
    EXPECT_EQ(ReadRows(WriteSystemText({{"a\tb", "4"}}, TextForm::Semicolons)), (TextRows{{"a\tb", "4"}}));
}

// A block of a grid, away from its corner, written line by line as its rows would be
// written whole; a cell the form cannot keep stops the writing at its line.
TEST(WritingSystems, GridBlocksLineByLineAsTheirRows) {
    const TextRows rows{{"2,5", "\"1\"", " -3 "}, {"", "1;2", "x"}};
    CellGrid grid(6, 5);
    grid.SetCell(0, 0, "outside");
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.SetCell(static_cast<std::int32_t>(c + 2), static_cast<std::int32_t>(r + 1), rows[r][c]);
    const CellBlock block{2, 1, 4, 2};
    for (const TextForm form : {TextForm::TabSeparated, TextForm::Semicolons}) {
        std::vector<std::string> lines;
        WriteSystemText(BlockOf(grid, block), form, [&lines](std::string_view line) { lines.emplace_back(line); });
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0] + lines[1], WriteSystemText(rows, form));
        EXPECT_TRUE(lines[0].ends_with('\n') && lines[0].find('\n') == lines[0].size() - 1) << lines[0];
    }
    grid.SetCell(3, 2, "a\nb");
    std::string written;
    EXPECT_EQ(MessageOf<EMalformedText>([&] {
                  WriteSystemText(BlockOf(grid, block), TextForm::Semicolons,
                                  [&written](std::string_view line) { written += line; });
              }),
              "cell 2, 2 holds a line break, which the file cannot keep");
    EXPECT_EQ(written, "2,5;\"\"\"1\"\"\";\" -3 \"\n");
}

}  // namespace
}  // namespace kvento
