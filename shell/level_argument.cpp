/*
 * Reads a starting level number from text, saturating where the digits run past the int32 range.
 */
#include "shell/level_argument.h"

#include <limits>

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::int32_t leadingInteger(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (isBlank(*p)) ++p;
  bool negative = false;
  // At most one sign is taken: "+-5" stops at the minus and gives 0.
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // The magnitude stops growing one past the int32 range, so it never
  // overflows however many digits follow.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    magnitude = magnitude * 10 + (*p - '0');
    if (magnitude > kLimit) magnitude = kLimit;
  }
  // The cap is 2147483648, whose negative is exactly the int32 minimum, so only the positive side
  // needs clamping.
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

std::int32_t firstLevelNumber(const char* argumentText) {
  const std::int32_t value = leadingInteger(argumentText);
  // Null or digitless text gives 1 too; negative numbers pass through.
  return value == 0 ? 1 : value;
}
