// Reads a file whole into memory, by its name in the current folder.
#pragma once

#include <string>

// 0 with the bytes in `text`, or the errno that opening or reading gave
// (ENOENT when there is no such file); `text` is then empty.
int readWholeFile(const std::string& name, std::string& text);
