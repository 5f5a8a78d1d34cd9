/*
 * Escapes a text for a message in one pass. The cut comes before the escaping, so 40 unprintable
 * bytes still grow to 160 characters between the quotes.
 */
#include "content/quoted_text.h"

#include <cstdio>

std::string quotedText(std::string_view text) {
  const bool shortened = text.size() > kShownBytes;
  if (shortened) text = text.substr(0, kShownBytes);
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      // Room for four characters, such as \x0a, and the closing zero.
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
