/*
 * Pins down which texts count as a 32-bit integer and what callers get for the others. A table
 * drives ParseInt, which gives nothing for refused text; StrToInt turns that refusal into an
 * FwError quoting the text, and StrToIntDef into the caller's default. IntToStr is checked in the
 * other direction, up to both ends of the range.
 */
#include "common/int_rule.h"

#include <gtest/gtest.h>

#include "common/fw_error.h"

namespace fw {
namespace {

struct IntCase {
  const char* text;
  std::optional<std::int32_t> value;  // nothing: refused
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class IntegerRule : public testing::TestWithParam<IntCase> {};

TEST_P(IntegerRule, ReadsOrRefusesText) { EXPECT_EQ(ParseInt(GetParam().text), GetParam().value); }

constexpr std::optional<std::int32_t> kRefused;

// Decimal is bounded by the signed range, hex by 32 bits: 2147483648 is refused, yet $80000000 is
// the same bit pattern read as INT32_MIN. The value counts, not the number of digits: $000000001
// and $100000000 both have nine, but only the second needs a 33rd bit. A leading zero does not
// mean octal, and a sign goes with decimal only.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntegerRule,
    testing::Values(
        // Decimal with blanks before and an optional sign.
        IntCase{"0", 0}, IntCase{"120", 120}, IntCase{"007", 7}, IntCase{"   42", 42},
        IntCase{"+5", 5}, IntCase{"-5", -5}, IntCase{" -5", -5}, IntCase{"-0", 0},
        IntCase{"2147483647", 2147483647}, IntCase{"2147483648", kRefused},
        IntCase{"-2147483648", INT32_MIN}, IntCase{"-2147483649", kRefused},
        IntCase{"99999999999999999999", kRefused},
        // Hex prefixes, digits of either case, two's complement.
        IntCase{"$10", 16}, IntCase{"x1f", 31}, IntCase{"X1F", 31}, IntCase{"0xaB", 171},
        IntCase{"0X7fffffff", 2147483647}, IntCase{" $ff", 255}, IntCase{"$FFFFFFFF", -1},
        IntCase{"$80000000", INT32_MIN}, IntCase{"$000000001", 1}, IntCase{"$100000000", kRefused},
        IntCase{"-$10", kRefused}, IntCase{"+$10", kRefused}, IntCase{"-0x10", kRefused},
        IntCase{"$fg", kRefused},
        // Nothing after the digits, and something before them.
        IntCase{"", kRefused}, IntCase{"   ", kRefused}, IntCase{"0x", kRefused},
        IntCase{"$", kRefused}, IntCase{"x", kRefused}, IntCase{"+", kRefused},
        IntCase{"-", kRefused}, IntCase{"5 ", kRefused}, IntCase{"1 2", kRefused},
        IntCase{"abc", kRefused}, IntCase{"12a", kRefused}, IntCase{"\t5", kRefused},
        IntCase{"5\n", kRefused}, IntCase{"- 5", kRefused}, IntCase{"1.0", kRefused}));

TEST(StrToInt, RaisesTheIntegerErrorWithTheText) {
  EXPECT_EQ(StrToInt(" $10"), 16);
  try {
    StrToInt("12 ");
    FAIL() << "no error";
  } catch (const FwError& e) {
    EXPECT_STREQ(e.what(), "'12 ' is not a valid integer value");
  }
}

TEST(StrToIntDef, GivesTheDefaultOnlyForRefusedText) {
  EXPECT_EQ(StrToIntDef("abc", 120), 120);
  EXPECT_EQ(StrToIntDef("", -1), -1);
  // Zero is a valid result, so it must not be taken as the mark of a refusal.
  EXPECT_EQ(StrToIntDef("0", 120), 0);
  EXPECT_EQ(StrToIntDef("-7", 120), -7);
}

TEST(IntToStr, WritesPlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(120), "120");
  EXPECT_EQ(IntToStr(-5), "-5");
  // INT32_MIN has no positive counterpart in 32 bits, so a conversion that negates first would
  // overflow here.
  EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
  EXPECT_EQ(IntToStr(INT32_MAX), "2147483647");
}

}  // namespace
}  // namespace fw
