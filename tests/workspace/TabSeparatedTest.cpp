// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "TabSeparated.h"

namespace kvento {
namespace {

struct SplitCase {
    const char* name;
    std::string text;
    TextRows rows;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class Splitting : public testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, GivesTheRows) { EXPECT_EQ(SplitTabSeparated(GetParam().text), GetParam().rows); }

// kvento-solve counts the lines and their fields before it stores a field: the count,
// the lines read one at a time and their fields as views agree with the rows.
TEST_P(Splitting, LineByLineGivesTheSameRows) {
    TabSeparatedLines lines(GetParam().text);
    EXPECT_EQ(lines.Count(), GetParam().rows.size());
    TextRows rows;
    for (std::string_view line; lines.Next(line);) {
        std::vector<std::string_view> fields;
        AppendFields(line, fields);
        EXPECT_EQ(FieldCount(line), fields.size());
        rows.emplace_back(fields.begin(), fields.end());
    }
    EXPECT_EQ(rows, GetParam().rows);
    std::string_view line;
    EXPECT_FALSE(lines.Next(line));
}

INSTANTIATE_TEST_SUITE_P(Table, Splitting, testing::Values(
    SplitCase{"a block", "1\t2\n3\t4\n", {{"1", "2"}, {"3", "4"}}},
    SplitCase{"no final line break", "1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
    SplitCase{"carriage returns before line breaks", "1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
    SplitCase{"a carriage return elsewhere stays", "1\r2\t3\r", {{"1\r2", "3\r"}}},
    SplitCase{"empty lines at the end", "1\n\n\r\n\n", {{"1"}}},
    // The carriage return before the last line break belongs to it; one more is text.
    SplitCase{"a line of two carriage returns at the end", "1\n\r\r\n", {{"1"}, {"\r"}}},
    SplitCase{"a carriage return alone at the end", "1\n\r", {{"1"}, {"\r"}}},
    SplitCase{"an empty line before the last is one empty field", "1\n\n2\n", {{"1"}, {""}, {"2"}}},
    SplitCase{"empty fields", "\t\t\n", {{"", "", ""}}},
    SplitCase{"fields keep their spaces", " 1 \t 2\n", {{" 1 ", " 2"}}},
    SplitCase{"nothing", "", {}},
    SplitCase{"only line breaks", "\n\n", {}},
    SplitCase{"a NUL byte is a character", std::string("a\0b\tc", 5), {{std::string("a\0b", 3), "c"}}}
));

TEST(Joining, TabsAndLineBreaksWithNoneAtTheEnd) {
    EXPECT_EQ(JoinTabSeparated({{"1", "2"}, {"", "4"}}), "1\t2\n\t4");
    EXPECT_EQ(SplitTabSeparated(JoinTabSeparated({{"a", "b"}, {"c", ""}})), (TextRows{{"a", "b"}, {"c", ""}}));
}

}  // namespace
}  // namespace kvento
