// The two number forms of the content files, read from a buffer: decimal
// numbers into doubles (bit for bit what strtod gives for the same text) and
// signed 32-bit integers.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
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

// The end of the decimal at p: optional sign, digits with an optional point
// and at least one digit, then an optional exponent. nullptr if there is none.
inline const char* scanDecimal(const char* p, const char* end) {
  if (p != end && (*p == '+' || *p == '-')) ++p;
  const char* digitsStart = p;
  while (p != end && isDigit(*p)) ++p;
  bool anyDigit = p != digitsStart;
  if (p != end && *p == '.') {
    ++p;
    const char* fractionStart = p;
    while (p != end && isDigit(*p)) ++p;
    anyDigit = anyDigit || p != fractionStart;
  }
  if (!anyDigit) return nullptr;
  // An exponent counts only when digits follow it, as with strtod; a bare
  // "e" is then glued junk.
  if (p != end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != end && (*q == '+' || *q == '-')) ++q;
    if (q != end && isDigit(*q)) {
      while (q != end && isDigit(*q)) ++q;
      p = q;
    }
  }
  return p;
}

// Rare path: from_chars reports over- and underflow alike; strtod tells them
// apart and gives the underflowed value (a subnormal or a signed zero).
inline NumberFault decimalOutOfRange(const char* first, const char* last, double& out) {
  const std::string copy(first, last);
  const double value = std::strtod(copy.c_str(), nullptr);
  if (value == HUGE_VAL || value == -HUGE_VAL) return NumberFault::OutOfRange;
  out = value;
  return NumberFault::None;
}

}  // namespace decimal_detail

// Reads a decimal at p. On success p moves past it; otherwise p and out stay.
inline NumberFault readDecimal(const char*& p, const char* end, double& out) {
  const char* last = decimal_detail::scanDecimal(p, end);
  if (last == nullptr || !decimal_detail::endsNumber(last, end)) return NumberFault::Malformed;
  // from_chars takes no leading "+"; scanDecimal allows only one sign.
  const char* first = *p == '+' ? p + 1 : p;
  double value;
  const std::from_chars_result r = std::from_chars(first, last, value);
  if (r.ec == std::errc::result_out_of_range) {
    if (decimal_detail::decimalOutOfRange(p, last, value) != NumberFault::None) {
      return NumberFault::OutOfRange;
    }
  } else if (r.ec != std::errc() || r.ptr != last) {
    return NumberFault::Malformed;  // not reached: the form was checked above
  }
  out = value;
  p = last;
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
