// A word of a file as a message shows it: quoted, cut to 40 bytes (marked
// "..."), with unprintable bytes as \xNN and quotes and backslashes escaped,
// so that no file can flood a message or send bytes to a terminal.
#pragma once

#include <string>
#include <string_view>

std::string quotedWord(std::string_view word);
