// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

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
    ReadCase{"texts as they stand", "x\t \n", {{"x", " "}}},
    // A spreadsheet's tab-separated export quotes its text cells; the cells are the texts shown.
    ReadCase{"a spreadsheet's tab export", "2,5\t\"2,5\"\t\"a;b\"\n1\t\"say \"\"x\"\"\"\t3\n",
             {{"2,5", "2,5", "a;b"}, {"1", "say \"x\"", "3"}}},
    ReadCase{"a tab-separated quote inside a field", "5\"\t1\n", {{"5\"", "1"}}},
    // Where line 1 allows more than one form, the one giving n lines of n + 1 fields wins.
    ReadCase{"commas with an unquoted semicolon", "1,2,a;b\n4,5,6\n", {{"1", "2", "a;b"}, {"4", "5", "6"}}},
    ReadCase{"semicolons with a tab in a cell", "1;2\t3;4\n5;6;7\n", {{"1", "2\t3", "4"}, {"5", "6", "7"}}},
    ReadCase{"a tab wins where both fit", "1;2\t3\n", {{"1;2", "3"}}},
    // The early size check of kvento-solve must not refuse it either (FormsAllowed).
    ReadCase{"a quoted run of 12,000 tabs", "\"" + std::string(12000, '\t') + "\";1;2\n3;4;5\n",
             {{std::string(12000, '\t'), "1", "2"}, {"3", "4", "5"}}}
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
    ShapeCase{"a short line", "1;2;3\n4;5\n",
              "line 2 has 2 fields; 2 lines need 3 fields each: spreadsheets drop empty last cells "
              "(read as ';'-separated: line 1 has ';' outside quotes)"},
    ShapeCase{"a long line", "1\t2\t3\n",
              "line 1 has 3 fields; 1 line needs 2 fields (read as tab-separated: line 1 has a tab outside quotes)"},
    ShapeCase{"a quoting error comes first", "1;2;3\n\"4;5\n",
              "line 2: unclosed quote (read as ';'-separated: line 1 has ';' outside quotes)"},
    // "10;" saved back by a spreadsheet that drops an empty last column.
    ShapeCase{"a dropped empty last column", "10\n",
              "line 1 has 1 field; 1 line needs 2 fields: spreadsheets drop empty last cells "
              "(read as ','-separated: line 1 has no tab, ';' or ',' outside quotes)"},
    ShapeCase{"commas", "\n1,2\n",
              "line 1 has 1 field; 2 lines need 3 fields each: spreadsheets drop empty last cells "
              "(read as ','-separated: line 2 has ',' outside quotes and no tab or ';')"},
    ShapeCase{"a quoted line break", "1;\"a\nb\";3\n4;5;6\n",
              "line 1: the quoted field of cell 2, 1 holds a line break, which a cell cannot keep "
              "(read as ';'-separated: line 1 has ';' outside quotes)"},
    ShapeCase{"no form the first line allows fits", "1,2,a;b\n4,5\n",
              "line 1 has 2 fields; 2 lines need 3 fields each: spreadsheets drop empty last cells "
              "(read as ';'-separated: line 1 has ';' outside quotes, and no form it allows gives 2 lines of 3 fields)"}
));

// Only a quoted field with a doubled quote is a copy; every other cell is a view into
// the text, so reading takes no second copy of a large input.
TEST(ReadingSystems, KeepsViewsIntoTheText) {
    for (const char delimiter : {';', '\t'}) {
        std::string text = "\"a\"\"b\";\"c\";d\n1;2;3\n";
        std::replace(text.begin(), text.end(), ';', delimiter);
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
    EXPECT_TRUE(MessageOf<EMalformedText>([&] { ReadSystemText("1;2;3\n4;5\n", small); })
                    .starts_with("line 2 has 2 fields; 2 lines need 3 fields each"));
}

struct WriteCase {
    const char* name;
    TextRows rows;
    TextForm form;
    std::string text;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class WritingSystems : public testing::TestWithParam<WriteCase> {};

// The bytes of each form, and that they read back as the same cells.
TEST_P(WritingSystems, QuotesWhatMustBeQuoted) {
    const std::string text = WriteSystemText(GetParam().rows, GetParam().form);
    EXPECT_EQ(text, GetParam().text);
    EXPECT_EQ(ReadRows(text), GetParam().rows);
}

const std::string kByteOrderMark = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(Table, WritingSystems, testing::Values(
    WriteCase{"tab-separated", {{"1", "2,5", "x"}, {"", "-3E4", ""}}, TextForm::TabSeparated, "1\t2,5\tx\n\t-3E4\t\n"},
    // Read as a quoted field, it would lose its quote or fail to read.
    WriteCase{"a cell that starts with a quote", {{"\"x", "y", "1"}, {"z", "2", "3"}}, TextForm::TabSeparated,
              "\"\"\"x\"\ty\t1\nz\t2\t3\n"},
    WriteCase{"a tab and a quote inside", {{"a\tb", "say \"x\""}}, TextForm::TabSeparated,
              "\"a\tb\"\t\"say \"\"x\"\"\"\n"},
    // The carriage return before a line break belongs to the line break.
    WriteCase{"a carriage return", {{"1", "a\r", "b"}, {"\r", "2", "\r"}}, TextForm::TabSeparated,
              "1\t\"a\r\"\tb\n\"\r\"\t2\t\"\r\"\n"},
    WriteCase{"spaces and separators stay bare", {{" 1", "2 ", "a;b"}, {"c,d", "", " "}}, TextForm::TabSeparated,
              " 1\t2 \ta;b\nc,d\t\t \n"},
    WriteCase{"a byte-order mark first", {{kByteOrderMark + "1", "2"}}, TextForm::TabSeparated,
              "\"" + kByteOrderMark + "1\"\t2\n"},
    // A spreadsheet's stock import splits at "," as well as ";".
    WriteCase{"semicolons with decimal commas", {{"1", "2,5", "3"}, {"", "-3E4", ""}}, TextForm::Semicolons,
              "1;\"2,5\";3\n;-3E4;\n"},
    WriteCase{"semicolons, quotes and tabs", {{"a;b", "say \"x\"", "t\tab"}, {"1", "2", "3"}}, TextForm::Semicolons,
              "\"a;b\";\"say \"\"x\"\"\";\"t\tab\"\n1;2;3\n"},
    WriteCase{"spaces at the ends", {{" 1", "2 "}}, TextForm::Semicolons, "\" 1\";\"2 \"\n"},
    WriteCase{"a quote alone, a carriage return", {{"\"", "\r", "\"\""}, {"1", "", "2"}}, TextForm::Semicolons,
              "\"\"\"\";\"\r\";\"\"\"\"\"\"\n1;;2\n"},
    WriteCase{"a byte-order mark first, semicolons", {{kByteOrderMark, "2"}}, TextForm::Semicolons,
              "\"" + kByteOrderMark + "\";2\n"}
));

TEST(WritingSystems, RefusesALineBreakInEitherForm) {
    for (const TextForm form : {TextForm::TabSeparated, TextForm::Semicolons}) {
        EXPECT_EQ(MessageOf<EMalformedText>([form] { WriteSystemText({{"1", "2"}, {"a\nb", "4"}}, form); }),
                  "cell 1, 2 holds a line break, which the file cannot keep");
        EXPECT_EQ(MessageOf<EMalformedText>([form] { WriteSystemText({{"1", "2\r\n"}}, form); }),
                  "cell 2, 1 holds a line break, which the file cannot keep");
    }
}

// A save hands its text over in bounded pieces; a long cell goes in a piece of its own,
// not copied into one.
TEST(WritingSystems, InPiecesOfBoundedSize) {
    const std::string longCell(3 * kWritePiece, 'x');
    TextRows rows(300, std::vector<std::string>(301, "1,5"));
    rows[150][7] = longCell;
    const SavedCells block = BlockOf(rows);
    std::string text;
    std::size_t pieces = 0;
    WriteSystemText(block, TextForm::Semicolons, [&](std::string_view piece) {
        ++pieces;
        EXPECT_FALSE(piece.empty());
        if (piece.size() >= 2 * kWritePiece) {
            EXPECT_EQ(piece.data(), rows[150][7].data());
        }
        text += piece;
    });
    EXPECT_GT(pieces, std::size_t{2});
    EXPECT_EQ(text, WriteSystemText(rows, TextForm::Semicolons));
    EXPECT_EQ(ReadRows(text), rows);
}

// Random cells of the characters that matter to the forms, saved in both and read back:
// the same cells, or the refusal of a line break.
TEST(WritingSystems, RandomCellsReadBackAsTheSameCells) {
    const std::vector<std::string> pieces{"\"", ";", ",", "\t", " ", "\r", "\n", "1", "x", "2,5", "\"\"",
                                          kByteOrderMark, "\xEF", "E"};
    std::mt19937 random(19);
    for (int round = 0; round < 3000; ++round) {
        const std::size_t n = 1 + random() % 3;
        TextRows rows(n, std::vector<std::string>(n + 1));
        bool lineBreak = false;
        for (std::vector<std::string>& row : rows)
            for (std::string& cell : row) {
                for (std::size_t k = random() % 5; k > 0; --k) cell += pieces[random() % pieces.size()];
                lineBreak = lineBreak || cell.find('\n') != std::string::npos;
            }
        for (const TextForm form : {TextForm::TabSeparated, TextForm::Semicolons}) {
            SCOPED_TRACE(testing::PrintToString(rows) + (form == TextForm::TabSeparated ? " tabs" : " semicolons"));
            if (lineBreak) {
                EXPECT_THROW(WriteSystemText(rows, form), EMalformedText);
                continue;
            }
            const std::string text = WriteSystemText(rows, form);
            ASSERT_EQ(ReadRows(text), rows) << testing::PrintToString(text);
            // kvento-solve's early check of line 1 counts no more fields than there are.
            EXPECT_LE(LeastFieldCount(text.substr(0, text.find('\n'))), n + 1);
        }
    }
}

// A block of a grid, away from its corner, read a cell at a time: written as its rows
// would be written whole, and refused as they would be, its cells counted from the
// block's first.
TEST(WritingSystems, GridBlocksAsTheirRows) {
    const TextRows rows{{"2,5", "\"1\"", " -3 "}, {"", "1;2", "x"}};
    CellGrid grid(6, 5);
    grid.SetCell(0, 0, "outside");
    grid.SetCell(5, 1, "beside");
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            grid.SetCell(static_cast<std::int32_t>(c + 2), static_cast<std::int32_t>(r + 1), rows[r][c]);
    const CellBlock block{2, 1, 4, 2};
    for (const TextForm form : {TextForm::TabSeparated, TextForm::Semicolons}) {
        std::string written;
        WriteSystemText(BlockOf(grid, block), form, [&written](std::string_view piece) { written += piece; });
        EXPECT_EQ(written, WriteSystemText(rows, form));
    }
    grid.SetCell(3, 2, "a\nb");
    EXPECT_EQ(MessageOf<EMalformedText>([&] { RequireKeepable(BlockOf(grid, block)); }),
              "cell 2, 2 holds a line break, which the file cannot keep");
}

}  // namespace
}  // namespace kvento
