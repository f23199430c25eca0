#include <gtest/gtest.h>

#include "MessageOf.h"
#include "SystemText.h"

namespace kvento {
namespace {

using test::MessageOf;

struct ReadCase {
    const char* name;
    std::string text;
    TextRows rows;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadingSystems : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadingSystems, GivesTheRowsInAnyForm) { EXPECT_EQ(ReadSystemText(GetParam().text), GetParam().rows); }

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
    EXPECT_EQ(MessageOf<EMalformedText>([] { ReadSystemText(GetParam().text); }), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusingSystems, testing::Values(
    ShapeCase{"nothing", "", "the input holds no equations"},
    ShapeCase{"only a byte-order mark and empty lines", "\xEF\xBB\xBF\n\n", "the input holds no equations"},
    ShapeCase{"a short line", "1;2;3\n4;5\n", "line 2 has 2 fields; 2 lines need 3 fields each"},
    ShapeCase{"a long line", "1\t2\t3\n", "line 1 has 3 fields; 1 lines need 2 fields each"},
    ShapeCase{"a quoting error comes first", "1;2;3\n\"4;5\n", "line 2: unclosed quote"}
));

TEST(WritingSystems, ReadsBackAsTheSameCells) {
    const TextRows rows{{"2,5", "\"1\"", " -3 "}, {"", "1;2", "x"}};
    for (const TextForm form : {TextForm::TabSeparated, TextForm::Semicolons}) {
        const std::string text = WriteSystemText(rows, form);
        EXPECT_TRUE(text.ends_with('\n'));
        EXPECT_EQ(DetectForm(text), form);
        EXPECT_EQ(ReadSystemText(text), rows);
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
    EXPECT_EQ(ReadSystemText(WriteSystemText({{"a\tb", "4"}}, TextForm::Semicolons)), (TextRows{{"a\tb", "4"}}));
}

}  // namespace
}  // namespace kvento
