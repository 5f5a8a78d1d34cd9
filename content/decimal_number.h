// The two number forms of the content files, read from a buffer: decimal
// numbers into doubles (bit for bit what strtod gives for the same text) and
// signed 32-bit integers.
#pragma once

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdint>
#include <system_error>

enum class NumberFault {
  None,
  Malformed,   // the text there is not a number of the form the files use
  OutOfRange,  // too large for its type (a decimal that would be infinite)
};

namespace decimal_detail {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whitespace and signs may follow a number directly ("1-2" is two numbers);
// anything else glued to it ("0x10", "1.5" where an integer is due, "2abc")
// makes the number malformed.
inline bool endsNumber(const char* p, const char* end) {
  if (p == end) return true;
  switch (*p) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '\v':
    case '\f':
    case '+':
    case '-':
      return true;
    default:
      return false;
  }
}

// The decimal at p: optional sign, digits with an optional point and at
// least one digit, then an optional exponent. Its digits are gathered on the
// way for the exact fast conversion below.
struct DecimalScan {
  const char* end = nullptr;   // nullptr: no decimal here
  std::uint64_t mantissa = 0;  // the digits, while there are at most 19
  std::int64_t digits = 0;     // all digits before the exponent, counted in 64 bits
                               // so that no text of any length wraps it
  std::int64_t exponent = 0;   // of ten, applied to the mantissa
  bool negative = false;
};

inline DecimalScan scanDecimal(const char* p, const char* end) {
  // Kept in locals, not in the result, so that they stay in registers.
  std::uint64_t mantissa = 0;
  std::int64_t digits = 0;
  std::int64_t exponent = 0;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  for (; p != end && isDigit(*p); ++p, ++digits) {
    if (digits < 19) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  }
  bool anyDigit = digits != 0;
  if (p != end && *p == '.') {
    ++p;
    const std::int64_t before = digits;
    for (; p != end && isDigit(*p); ++p, ++digits) {
      if (digits < 19) mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    }
    exponent -= digits - before;
    anyDigit = digits != 0;
  }
  if (!anyDigit) return {};
  // An exponent counts only when digits follow it, as with strtod; a bare
  // "e" is then glued junk.
  if (p != end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool negativeExponent = false;
    if (q != end && (*q == '+' || *q == '-')) negativeExponent = *q++ == '-';
    if (q != end && isDigit(*q)) {
      std::int64_t e = 0;
      for (; q != end && isDigit(*q); ++q) {
        if (e < 100000) e = e * 10 + (*q - '0');  // far beyond any double already
      }
      exponent += negativeExponent ? -e : e;
      p = q;
    }
  }
  return {p, mantissa, digits, exponent, negative};
}

// Exact when the digits and the power of ten are both exact doubles: one
// correctly rounded operation gives the correctly rounded result, as strtod.
inline bool fastDecimal(const DecimalScan& d, double& out) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (d.digits > 19 || d.mantissa > (std::uint64_t{1} << 53) || d.exponent < -22 ||
      d.exponent > 22) {
    return false;
  }
  const double m = static_cast<double>(d.mantissa);
  const double v = d.exponent < 0 ? m / kPowers[-d.exponent] : m * kPowers[d.exponent];
  out = d.negative ? -v : v;
  return true;
}

}  // namespace decimal_detail

// Reads a decimal at p. On success p moves past it; otherwise p and out stay.
inline NumberFault readDecimal(const char*& p, const char* end, double& out) {
  const decimal_detail::DecimalScan d = decimal_detail::scanDecimal(p, end);
  if (d.end == nullptr || !decimal_detail::endsNumber(d.end, end)) return NumberFault::Malformed;
  double value;
  if (!decimal_detail::fastDecimal(d, value)) {
    // The parser takes no leading "+"; scanDecimal allows only one sign.
    const char* first = *p == '+' ? p + 1 : p;
    const fast_float::from_chars_result r = fast_float::from_chars(first, d.end, value);
    if (r.ec != std::errc() || r.ptr != d.end) return NumberFault::Malformed;  // not reached
    // It rounds like strtod, underflow included; overflow gives infinity.
    if (value == HUGE_VAL || value == -HUGE_VAL) return NumberFault::OutOfRange;
  }
  out = value;
  p = d.end;
  return NumberFault::None;
}

// Reads an optional sign and decimal digits into a signed 32-bit integer.
// On success p moves past it; otherwise p and out stay.
inline NumberFault readInteger32(const char*& p, const char* end, std::int32_t& out) {
  const char* q = p;
  bool negative = false;
  if (q != end && (*q == '+' || *q == '-')) negative = *q++ == '-';
  const char* digitsStart = q;
  // Accumulate in 64 bits, stopping early once past the 32-bit range so
  // that any run of digits is safe.
  std::int64_t magnitude = 0;
  bool tooLarge = false;
  for (; q != end && decimal_detail::isDigit(*q); ++q) {
    if (!tooLarge) {
      magnitude = magnitude * 10 + (*q - '0');
      tooLarge = magnitude > std::int64_t{1} << 31;
    }
  }
  if (q == digitsStart || !decimal_detail::endsNumber(q, end)) return NumberFault::Malformed;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (tooLarge || value > INT32_MAX) return NumberFault::OutOfRange;
  out = static_cast<std::int32_t>(value);
  p = q;
  return NumberFault::None;
}
