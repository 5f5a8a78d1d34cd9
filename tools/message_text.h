// The words of the commands' messages and tables, apart from the command
// line, so that what the browser's studio shares of them needs no CLI11.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The message as it reaches a terminal: control bytes as \xNN, and cut with
// "..." past 10,000 bytes, so that no input can flood or steer it.
std::string printableMessage(std::string_view message);

// A count with its noun, singular for one: "1 level", "2 levels".
std::string counted(std::size_t count, std::string_view noun);
