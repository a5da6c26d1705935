/*
 * Checks that ErrorBoxText adds a full stop only when the last byte of the message has a higher
 * code than the full stop, and leaves an empty message empty.
 */
#include "common/error_text.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

struct FullStopCase {
  const char* message;
  const char* shown;
};

class FullStopRule : public testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopRule, AppendsAFullStopOnlyAfterCharactersAboveTheFullStop) {
  EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

// The rule goes by code, not by kind of character: a slash (0x2F) lies just above the full stop
// (0x2E) and gets one, while blank, quote, exclamation mark and closing parenthesis lie below it.
INSTANTIATE_TEST_SUITE_P(
    Messages, FullStopRule,
    testing::Values(FullStopCase{"", ""},
                    FullStopCase{"Cannot open file /x", "Cannot open file /x."},
                    FullStopCase{"404 Not Found", "404 Not Found."},
                    FullStopCase{"value 7", "value 7."}, FullStopCase{"done.", "done."},
                    FullStopCase{"stop!", "stop!"}, FullStopCase{"(x)", "(x)"},
                    FullStopCase{"ends with blank ", "ends with blank "},
                    FullStopCase{"\"quoted\"", "\"quoted\""}, FullStopCase{"path/", "path/."},
                    // A Windows-1251 letter (a byte above 0x7F) counts as a letter.
                    FullStopCase{"\xC4\xE0", "\xC4\xE0."}));

}  // namespace
}  // namespace fw
