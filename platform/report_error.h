// Tells the player why the game cannot go on. Each platform decides where a
// message can be seen: standard error, or a message box for a GUI program
// that has neither a console nor a redirected standard error.
#pragma once

// Shows one line of text; `message` has no trailing newline.
void reportError(const char* message);
