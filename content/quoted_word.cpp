#include "content/quoted_word.h"

#include <cstdio>

namespace {

// Enough of a word to recognise it; longer ones are cut and marked "...".
constexpr std::size_t kShownBytes = 40;

}  // namespace

std::string quotedWord(std::string_view word) {
  const bool shortened = word.size() > kShownBytes;
  if (shortened) word = word.substr(0, kShownBytes);
  std::string out = "\"";
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += shortened ? "...\"" : "\"";
  return out;
}
