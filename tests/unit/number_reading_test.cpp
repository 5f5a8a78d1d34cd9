// The number forms of the content files: decimals come out bit for bit as
// strtod gives them, and only the decimal form is taken.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include "content/decimal_number.h"

namespace {

// Holds readDecimal and readInteger32 to one contract: success stores the value and moves the
// pointer past the number, while a fault changes neither. Accepted decimals come from a table of
// edge cases and from seeded random text, and strtod is the reference for both. OutOfRange is for
// well-formed numbers too large for the type, Malformed for text that is not in the accepted form.
std::uint64_t bits(double v) { return std::bit_cast<std::uint64_t>(v); }

// Reads `text` whole as a decimal and checks it against strtod.
void expectSameAsStrtod(const std::string& text) {
  const char* p = text.data();
  // A start value that no row of the table yields, so a reader that reports None without storing
  // is caught.
  double value = -12345;
  ASSERT_EQ(readDecimal(p, text.data() + text.size(), value), NumberFault::None) << text;
  EXPECT_EQ(p, text.data() + text.size()) << text;
  // Bits tell -0 from 0, so "-1e-400" must underflow to a zero that keeps its sign.
  EXPECT_EQ(bits(value), bits(std::strtod(text.c_str(), nullptr))) << text;
}

TEST(NumberReading, DecimalsMatchStrtodBitForBit) {
  // Underflow is no fault, even where the exponent itself is too long for a 64-bit integer, and a
  // zero with a huge exponent is still zero. The pair ending in 404 and 405 lies on either side of
  // 1 + 2^-53, halfway between 1 and the next double: the first rounds down to 1, the second up,
  // so the last digit decides.
  const char* const table[] = {
      "0",
      "-0",
      "+0",
      "0.",
      ".0",
      "-.5",
      "+.5",
      "1",
      "+1",
      "-1",
      "7.",
      "0.1",
      "0.2",
      "0.3",
      "1.1",
      "3.1415926",
      "2.718281828459045235360287471352662497757",
      "1e0",
      "1E+0",
      "1e-0",
      "123456789012345678901234567890",
      "9007199254740993",  // 2^53 + 1: ties to even
      "9007199254740995",
      "1.7976931348623157e308",   // the largest double
      "1.7976931348623158e308",   // still rounds to it
      "2.2250738585072014e-308",  // the least normal
      "2.2250738585072011e-308",
      "4.9406564584124654e-324",  // the least subnormal
      "2.4703282292062328e-324",  // just above half of it: rounds up
      "2.4703282292062327e-324",  // just below: rounds to 0
      "1e-400",
      "-1e-400",
      "1e-320",
      "0.000000000000000000000000000001e-290",
      "00000000000000000000000000000000000000001.5",
      "1.00000000000000011102230246251565404",
      "1.00000000000000011102230246251565405",
      "5e-324",
      "123.456e-7",
      "-98765.4321E+12",
      "0e99999999999999999999",
      "1e-99999999999999999999",
      "-1e-99999999999999999999",
  };
  for (const char* text : table) expectSameAsStrtod(text);
}

// Random decimals of up to `maxWhole` + `maxFraction` digits with exponents
// up to `maxExponent` either way, checked against strtod.
void checkRandomDecimals(std::uint64_t seed, int maxWhole, int maxFraction, int maxExponent) {
  // The fixed seed gives the same sequence on every run, so a failure can be repeated.
  std::mt19937_64 random(seed);
  auto digits = [&](int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>('0' + random() % 10);
    return out;
  };
  for (int n = 0; n < 200000; ++n) {
    std::string text;
    switch (random() % 3) {
      case 0:
        text += "-";
        break;
      case 1:
        text += "+";
        break;
      default:
        break;
    }
    const int whole = static_cast<int>(random() % (maxWhole + 1));
    const int fraction = static_cast<int>(random() % (maxFraction + 1));
    // With both counts zero one digit is forced, because an empty text or a lone "." is malformed.
    // With whole 0 and fraction 3 the text starts at the point, as in ".123".
    text += digits(whole == 0 && fraction == 0 ? 1 : whole);
    // Without fraction digits, about one text in four still gets its point, which covers forms
    // like "7.".
    if (fraction > 0 || random() % 4 == 0) {
      text += '.';
      text += digits(fraction);
    }
    if (random() % 2 == 0) {
      text += random() % 2 ? "e" : "E";
      // For a maxExponent of 350 the remainder runs from 0 to 700, so the exponent runs from -350
      // to 350.
      const int exponent = static_cast<int>(random() % (2 * maxExponent + 1)) - maxExponent;
      // to_string writes the minus itself; a plus is optional in the format, so it is added only
      // some of the time.
      if (exponent >= 0 && random() % 2) text += "+";
      text += std::to_string(exponent);
    }
    const double reference = std::strtod(text.c_str(), nullptr);
    // strtod returns HUGE_VAL with the sign on overflow, where readDecimal reports a fault, and
    // expectSameAsStrtod would fail on that.
    if (reference == HUGE_VAL || reference == -HUGE_VAL) continue;  // overflow: below
    expectSameAsStrtod(text);
    // An ASSERT in the helper returns only from the helper, so the loop has to stop itself or one
    // fault could be reported for thousands of texts.
    if (testing::Test::HasFailure()) return;
  }
}

TEST(NumberReading, RandomDecimalsMatchStrtodBitForBit) {
  // Anything, up to the ends of the double range.
  checkRandomDecimals(20240611, 19, 25, 350);
  // Around the limits of the exact short path: 2^53 and 10^22 either way.
  checkRandomDecimals(7, 17, 8, 30);
}

TEST(NumberReading, OverflowIsOutOfRangeAndLeavesTheValue) {
  // The third case is one step in the last digit above 1.7976931348623158e308, which still rounds
  // to the largest double. The last is a 1 with 309 zeros, so it overflows with no exponent at
  // all.
  const std::string cases[] = {"1e999", "-1e999", "1.7976931348623159e308",
                               "0.1e99999999999999999999", std::string("1").append(309, '0')};
  for (const std::string& s : cases) {
    const char* p = s.data();
    double value = 42;
    EXPECT_EQ(readDecimal(p, s.data() + s.size(), value), NumberFault::OutOfRange) << s;
    EXPECT_EQ(value, 42);
    EXPECT_EQ(p, s.data());
  }
}

TEST(NumberReading, OnlyTheDecimalFormIsANumber) {
  // Each of these, standing alone, is not a number of the files.
  for (const char* text :
       {"",    "+",   "-",   ".",     "+.",       "-.e1",  "e5",  "+-1",   "-+1",
        "++1", "--1", "inf", "-inf",  "infinity", "nan",   "NaN", "0x10",  "0X1p3",
        "1e",  "1e+", "1E-", "1.5.5", "1,5",      "1_000", "5x",  "1e5e5", "1.e"}) {
    const std::string s = text;
    const char* p = s.data();
    double value = 42;
    // strtod would take the 1 from "1e" and the 5 from "5x"; here a bad tail rejects the whole
    // text instead of ending the number early.
    EXPECT_EQ(readDecimal(p, s.data() + s.size(), value), NumberFault::Malformed) << s;
    EXPECT_EQ(value, 42);
    EXPECT_EQ(p, s.data());
  }
}

TEST(NumberReading, ANumberEndsAtWhitespaceOrTheSignOfTheNext) {
  // The sign after 1 and after 2 starts a new number, but the one in "e-1" belongs to the
  // exponent, so the five values are 1, -2, 30, -0.05 and 4.
  const std::string s = "1-2+3e1\t-.5e-1\r\n4";
  const char* p = s.data();
  const char* end = s.data() + s.size();
  double values[5] = {};
  for (double& v : values) {
    while (p != end && (*p == '\t' || *p == '\r' || *p == '\n')) ++p;
    ASSERT_EQ(readDecimal(p, end, v), NumberFault::None) << p;
  }
  EXPECT_EQ(p, end);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(values[1], -2);
  EXPECT_EQ(values[2], 30);
  EXPECT_EQ(values[3], -0.05);
  EXPECT_EQ(values[4], 4);
}

TEST(NumberReading, IntegersAreSigned32Bit) {
  struct Case {
    const char* text;
    NumberFault fault;
    std::int32_t value;
  };
  // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int. In the
  // rows with a fault the value is not looked at. "1.5" must fail as a whole, not read as 1 and
  // stop at the point.
  const Case cases[] = {
      {"0", NumberFault::None, 0},
      {"+7", NumberFault::None, 7},
      {"-7", NumberFault::None, -7},
      {"007", NumberFault::None, 7},
      {"2147483647", NumberFault::None, 2147483647},
      {"-2147483648", NumberFault::None, -2147483647 - 1},
      {"2147483648", NumberFault::OutOfRange, 0},
      {"-2147483649", NumberFault::OutOfRange, 0},
      {"99999999999999999999999999999", NumberFault::OutOfRange, 0},
      {"", NumberFault::Malformed, 0},
      {"-", NumberFault::Malformed, 0},
      {"+-1", NumberFault::Malformed, 0},
      {"1.5", NumberFault::Malformed, 0},
      {"1.", NumberFault::Malformed, 0},
      {"1e3", NumberFault::Malformed, 0},
      {"0x10", NumberFault::Malformed, 0},
      {"12abc", NumberFault::Malformed, 0},
  };
  for (const Case& c : cases) {
    const std::string s = c.text;
    const char* p = s.data();
    // No row expects 99, so it shows both a success that stored nothing and a fault that stored
    // something.
    std::int32_t value = 99;
    EXPECT_EQ(readInteger32(p, s.data() + s.size(), value), c.fault) << s;
    if (c.fault == NumberFault::None) {
      EXPECT_EQ(value, c.value) << s;
      EXPECT_EQ(p, s.data() + s.size()) << s;
    } else {
      EXPECT_EQ(value, 99) << s;
      EXPECT_EQ(p, s.data()) << s;
    }
  }
}

}  // namespace
