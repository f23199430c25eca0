// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "DecimalSeparator.h"
#include "SeparatorScope.h"

namespace kvento {
namespace {

// Switches the C library's numeric locale for one test and puts the previous one back.
class NumericLocaleScope {
public:
    // The string that setlocale returns may be overwritten by its next call, so the name is copied
    // before the body switches the locale.
    explicit NumericLocaleScope(const char* name) : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
        // Null means the system lacks the locale; the numeric locale then stays as it was.
        available_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~NumericLocaleScope() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    bool available() const { return available_; }

private:
    std::string previous_;
    bool available_;
};

TEST(DecimalSeparator, FollowsTheLocale) {
    test::SeparatorScope restore('.');
    {
        NumericLocaleScope locale("ru_RU.UTF-8");
        ASSERT_TRUE(locale.available()) << "ru_RU.UTF-8 is missing; scripts/install-deps generates it";
        // The read comes first: it also sets what DecimalSeparator() gives.
        EXPECT_EQ(ReadDecimalSeparatorFromLocale(), ',');
        EXPECT_EQ(DecimalSeparator(), ',');
    }
    {
        // Going from ',' back to '.' shows that a second read replaces the first. Every C library
        // has this locale, so its availability is not checked.
        NumericLocaleScope locale("C");
        EXPECT_EQ(ReadDecimalSeparatorFromLocale(), '.');
        EXPECT_EQ(DecimalSeparator(), '.');
    }
}

TEST(DecimalSeparator, OnlyCharactersWithoutAnotherMeaning) {
    test::SeparatorScope restore(',');
    for (const char c : {'0', '9', '+', '-', 'E', 'e', ' ', '\t', '\n', '\r', '\0', '\x7F', '\xD0'}) {
        // Shown as a number on failure, since several of these characters are invisible.
        EXPECT_FALSE(IsAllowedSeparator(c)) << int(c);
        EXPECT_FALSE(SetDecimalSeparator(c));
        // A refused character leaves the earlier ',' in place.
        EXPECT_EQ(DecimalSeparator(), ',');
    }
    for (const char c : {',', '.', '/', ';', '\'', 'x', '_'}) EXPECT_TRUE(IsAllowedSeparator(c)) << c;
}

}  // namespace
}  // namespace kvento
