// The level tool's words, file names among them, are UTF-8. A Windows
// console shows bytes in its own code page unless told otherwise.
#pragma once

// Has the console, if the process writes to one, show UTF-8; does nothing
// where terminals take UTF-8 already.
void useUtf8Console();
