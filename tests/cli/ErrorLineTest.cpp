// SPDX-License-Identifier: GPL-3.0-or-later
// The lines kvento-solve writes to standard error: each message's safe text
// (workspace/SafeText.h) on a line of its own.

#include <gtest/gtest.h>

#include <new>
#include <sstream>
#include <string>

#include "CutTexts.h"
#include "ErrorLine.h"

namespace kvento::cli {
namespace {

using test::Joiner;
using test::Repeated;

TEST(WriteRefusal, WritesOneSafeLineAfterTheProgramsName) {
    std::ostringstream errors;
    WriteRefusal(errors, "cannot read a\nb\x1b: Is a directory");
    EXPECT_EQ(errors.str(), "kvento-solve: cannot read a\u240Ab\u241B: Is a directory\n");
}

TEST(WriteMessage, WritesOneSafeBoundedLine) {
    std::ostringstream errors;
    WriteMessage(errors, "'" + std::string(5000, '\n') + "'.");
    EXPECT_EQ(errors.str(), "'" + Repeated("\u240A", 2047) + Joiner(5003 - 4096) + Repeated("\u240A", 2046) + "'.\n");
}

}  // namespace
}  // namespace kvento::cli
