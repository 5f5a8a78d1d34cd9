#include "tools/message_text.h"

namespace {

// Long enough for any message of the readers (their words are cut at 40
// bytes) with two of the longest file names; a longer one came from
// something unbounded.
constexpr std::size_t kLongestMessage = 10000;

}  // namespace

std::string printableMessage(std::string_view message) {
  std::string out;
  const bool cut = message.size() > kLongestMessage;
  if (cut) message = message.substr(0, kLongestMessage);
  for (const char c : message) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  if (cut) out += "...";
  return out;
}

std::string counted(std::size_t count, std::string_view noun) {
  return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}
