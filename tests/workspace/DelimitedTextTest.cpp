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
    // Tab-separated fields are taken as they stand, quotes and all.
    SplitCase{"tab-separated quotes stay", "\"5\"\t\"a\"\"\n", TextForm::TabSeparated, {{"\"5\"", "\"a\"\""}}}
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
    ErrorCase{"a line break inside quotes", "\"1\n2\";3\n", "line 1: unclosed quote"},
    ErrorCase{"text after the closing quote", "1;2\n3;4\n\"5\"x;6\n", "line 3: text after a closing quote"},
    ErrorCase{"a quote inside an unquoted field", "1;2\"3\n", "line 1: quote inside an unquoted field"},
    // Lines count from 1, the empty ones included.
    ErrorCase{"after an empty line", "1;2\n\n\"3\n", "line 3: unclosed quote"}
));

TEST(JoiningSemicolons, QuotesOnlyWhatMustBeQuoted) {
    EXPECT_EQ(JoinSemicolonSeparated({{"1", "2,5"}, {"", "-3E4"}}), "1;2,5\n;-3E4\n");
    EXPECT_EQ(JoinSemicolonSeparated({{"a;b", "say \"x\"", "t\tab"}}), "\"a;b\";\"say \"\"x\"\"\";\"t\tab\"\n");
    EXPECT_EQ(JoinSemicolonSeparated({{" 1", "2 ", "3"}}), "\" 1\";\"2 \";3\n");
}

// Whatever a cell holds but a line break comes back as the same text.
TEST(JoiningSemicolons, ReadsBackAsTheSameFields) {
    const TextRows rows{{"1", "\"", ";"}, {"", "a\tb", " x "}, {"\r", "1,5", "\"\""}};
    const std::string text = JoinSemicolonSeparated(rows);
    ASSERT_EQ(DetectForm(text), TextForm::Semicolons);
    EXPECT_EQ(SplitText(text, TextForm::Semicolons), rows);
}

}  // namespace
}  // namespace kvento
