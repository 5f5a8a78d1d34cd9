// File names as the programs hold them: UTF-8 text, on every system. On
// Windows the system's own names are UTF-16 and the C runtime's narrow calls
// read bytes in the local code page, so every file is opened, and every
// std::filesystem path is made, through these: any name, in any script,
// then works in both programs.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// The path a UTF-8 name stands for (on Windows, its UTF-16 form).
std::filesystem::path pathOf(std::string_view utf8Name);

// The UTF-8 name of a path, as messages and the other calls here take it.
std::string nameOf(const std::filesystem::path& path);

// std::fopen for a UTF-8 name; null with errno set when it cannot be opened.
std::FILE* openFile(const std::string& utf8Name, const char* mode);
