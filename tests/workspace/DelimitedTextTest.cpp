// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "DelimitedText.h"
#include "MessageOf.h"

namespace kvento {
namespace {

struct FormCase {
    const char* name;
    std::string text;
    TextForm form;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class Detecting : public testing::TestWithParam<FormCase> {};

TEST_P(Detecting, TellsTheFormByTheFirstNonEmptyLine) { EXPECT_EQ(DetectForm(GetParam().text), GetParam().form); }

INSTANTIATE_TEST_SUITE_P(Table, Detecting, testing::Values(
    FormCase{"a tab", "1\t2\n", TextForm::TabSeparated},
    FormCase{"a tab wins over a semicolon", "1;2\t3\n", TextForm::TabSeparated},
    FormCase{"a semicolon", "1;2\n", TextForm::Semicolons},
    FormCase{"a semicolon wins over a comma", "1,5;2\n", TextForm::Semicolons},
    FormCase{"neither: commas", "1,2\n", TextForm::Commas},
    FormCase{"one field: commas", "1\n", TextForm::Commas},
    // Delimiters inside quotes do not count.
    FormCase{"a quoted tab", "\"1\t2\";3\n", TextForm::Semicolons},
    FormCase{"a quoted semicolon", "\"1;2\",3\n", TextForm::Commas},
    FormCase{"a doubled quote closes nothing", "\"a\"\"\t\",b\n", TextForm::Commas},
    // A quote inside a field opens nothing, as a tab-separated export has them.
    FormCase{"a quote inside a field", "5\"\t1\n", TextForm::TabSeparated},
    FormCase{"a quote after a delimiter opens", "1,\"2;3\"\n", TextForm::Commas},
    // A tab-separated save quotes a cell that begins with a quote: its tabs still tell.
    FormCase{"a quoted quote before a tab", "\"\"\"x\"\ty\n", TextForm::TabSeparated},
    FormCase{"empty lines before the first are skipped", "\n\r\n1;2\n3\t4\n", TextForm::Semicolons},
    FormCase{"only later lines have tabs", "1;2\n3\t4\n", TextForm::Semicolons},
    FormCase{"nothing", "", TextForm::TabSeparated}
));

struct SplitCase {
    const char* name;
    std::string text;
    TextForm form;
    TextRows rows;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplittingDelimited : public testing::TestWithParam<SplitCase> {};

TEST_P(SplittingDelimited, GivesTheFields) { EXPECT_EQ(SplitText(GetParam().text, GetParam().form), GetParam().rows); }

INSTANTIATE_TEST_SUITE_P(Table, SplittingDelimited, testing::Values(
    SplitCase{"semicolons", "1;2\n3;4\n", TextForm::Semicolons, {{"1", "2"}, {"3", "4"}}},
    SplitCase{"commas", "1,2\n3,4", TextForm::Commas, {{"1", "2"}, {"3", "4"}}},
    SplitCase{"CR LF", "1;2\r\n3;4\r\n", TextForm::Semicolons, {{"1", "2"}, {"3", "4"}}},
    SplitCase{"a quoted delimiter", "\"1,5\",2\n", TextForm::Commas, {{"1,5", "2"}}},
    SplitCase{"a doubled quote", "\"a\"\"b\";\"\"\"\"\n", TextForm::Semicolons, {{"a\"b", "\""}}},
    SplitCase{"an empty quoted field", "\"\";x\n", TextForm::Semicolons, {{"", "x"}}},
    SplitCase{"a quoted field before CR LF", "\"1\";\"2\"\r\n", TextForm::Semicolons, {{"1", "2"}}},
    SplitCase{"spaces are kept", " 1 ; 2\n", TextForm::Semicolons, {{" 1 ", " 2"}}},
    SplitCase{"empty fields", ";;\n", TextForm::Semicolons, {{"", "", ""}}},
    SplitCase{"an empty line before the last is one empty field", "1;2\n\n3;4\n", TextForm::Semicolons,
              {{"1", "2"}, {""}, {"3", "4"}}},
    SplitCase{"empty lines at the end", "1;2\n\n\r\n", TextForm::Semicolons, {{"1", "2"}}},
    SplitCase{"a tab is a character of a delimited field", "a\tb;c\n", TextForm::Semicolons, {{"a\tb", "c"}}},
    // A spreadsheet's tab-separated export quotes its text cells.
    SplitCase{"tab-separated quoted fields", "2,5\t\"2,5\"\t\"a;b\"\t\"say \"\"x\"\"\"\n", TextForm::TabSeparated,
              {{"2,5", "2,5", "a;b", "say \"x\""}}},
    SplitCase{"a quoted tab", "\"a\tb\"\tc\n", TextForm::TabSeparated, {{"a\tb", "c"}}},
    // Only a field that begins with a quote is quoted: elsewhere it is a character.
    SplitCase{"a tab-separated quote inside a field", "5\"\ta\"b\" \n", TextForm::TabSeparated, {{"5\"", "a\"b\" "}}}
));

struct ErrorCase {
    const char* name;
    std::string text;
    std::string message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class Refusing : public testing::TestWithParam<ErrorCase> {};

TEST_P(Refusing, NamesTheLine) {
    EXPECT_EQ(test::MessageOf<EMalformedText>([] { SplitText(GetParam().text, TextForm::Semicolons); }),
              GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Table, Refusing, testing::Values(
    ErrorCase{"a quote never closed", "1;2\n\"3;4\n", "line 2: unclosed quote"},
    // Closed on a later line, the quote holds a line break, which no cell keeps.
    ErrorCase{"a line break inside quotes", "\"1\n2\";3\n",
              "line 1: the quoted field of cell 1, 1 holds a line break, which a cell cannot keep"},
    ErrorCase{"a line break inside the quotes of a later cell", "1;2\n3;\"4\r\n\"\"5\"\"\"\n",
              "line 2: the quoted field of cell 2, 2 holds a line break, which a cell cannot keep"},
    ErrorCase{"a quote on a later line that closes nothing", "1;\"2\n\"x;3\n", "line 1: unclosed quote"},
    ErrorCase{"text after the closing quote", "1;2\n3;4\n\"5\"x;6\n", "line 3: text after a closing quote"},
    ErrorCase{"a quote inside an unquoted field", "1;2\"3\n", "line 1: quote inside an unquoted field"},
    // Lines count from 1, the empty ones included.
    ErrorCase{"after an empty line", "1;2\n\n\"3\n", "line 3: unclosed quote"}
));

// The tab-separated form keeps the quoting rules of a quoted field.
TEST(RefusingTabSeparated, AQuotedFieldBreakingTheRules) {
    EXPECT_EQ(test::MessageOf<EMalformedText>([] { SplitText("1\t\"2\"x\n", TextForm::TabSeparated); }),
              "line 1: text after a closing quote");
    EXPECT_EQ(test::MessageOf<EMalformedText>([] { SplitText("\"1\t2\n", TextForm::TabSeparated); }),
              "line 1: unclosed quote");
}

struct AllowedCase {
    const char* name;
    std::string text;
    std::size_t line;
    std::vector<TextForm> forms;
    std::size_t leastFields;  // of the first line
};

void PrintTo(const AllowedCase& c, std::ostream* os) { *os << c.name; }

class FormsAllowed : public testing::TestWithParam<AllowedCase> {};

// Where the first line holds more than one delimiter, the reader tries each form it allows;
// the early size check of kvento-solve takes the fewest fields any of them gives.
TEST_P(FormsAllowed, ByTheFirstNonEmptyLine) {
    const FirstLineForms first = FormsOfFirstLine(GetParam().text);
    EXPECT_EQ(first.line, GetParam().line);
    EXPECT_EQ(first.forms, GetParam().forms);
    TabSeparatedLines lines(GetParam().text);
    std::string_view line;
    for (std::size_t i = 0; i < GetParam().line; ++i) ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(first.text, line);
    EXPECT_EQ(LeastFieldCount(line), GetParam().leastFields);
}

INSTANTIATE_TEST_SUITE_P(Table, FormsAllowed, testing::Values(
    AllowedCase{"tabs alone", "1\t2\t3\n", 1, {TextForm::TabSeparated}, 3},
    AllowedCase{"decimal commas between semicolons", "2,5;1;5\n", 1, {TextForm::Semicolons, TextForm::Commas}, 2},
    AllowedCase{"every delimiter", "1,2;3\t4,5\n", 1,
                {TextForm::TabSeparated, TextForm::Semicolons, TextForm::Commas}, 2},
    AllowedCase{"none", "\n\n12\n", 3, {TextForm::Commas}, 1},
    // 12,000 tabs in quotes are one field: a system of two equations, not of 12,000.
    AllowedCase{"a quoted run of tabs", "\"" + std::string(12000, '\t') + "\";1\n", 1, {TextForm::Semicolons}, 2},
    AllowedCase{"a quoted semicolon", "\"a;b\",1,2\n", 1, {TextForm::Commas}, 3}
));

}  // namespace
}  // namespace kvento
