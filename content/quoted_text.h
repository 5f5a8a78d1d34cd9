// Text from a file as a message shows it: quoted, cut short, with
// unprintable bytes, quotes and backslashes escaped, so that no message
// grows with the file or carries its control bytes to a terminal.
#pragma once

#include <string>
#include <string_view>

// Enough of a word to recognise it; longer text is cut and marked "...".
inline constexpr std::size_t kShownBytes = 40;

std::string quotedText(std::string_view text);
