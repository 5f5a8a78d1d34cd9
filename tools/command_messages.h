// How every glidrax-level command speaks: each line it writes to standard
// error starts "glidrax-level COMMAND: ", whatever bytes a file or argument
// held (control bytes are escaped, an overlong message is cut), and each
// --help lists what its exit codes mean (tools/tool_exit.h).
#pragma once

#include <string>
#include <string_view>

#include "tools/message_text.h"

// Writes "glidrax-level COMMAND: message" to standard error, one line for
// each line of the message.
void tellUser(std::string_view command, std::string_view message);

// tellUser, then answers `exitCode`: `return failWith("route", kExitBadInput, error);`
int failWith(std::string_view command, int exitCode, std::string_view message);

// `value` with `decimals` digits after the point, however large it is.
std::string decimals(double value, int decimals);

// The --help footer of a command: what its exit codes 0 and 1 mean (1 left
// out when `no` is empty), that 2 is bad input or command line, and, where
// the command can answer it, what 3 (this environment cannot do it) means.
std::string exitCodeFooter(std::string_view yes, std::string_view no,
                           std::string_view cannotHere = {});

// The name of an input in messages: "<stdin>" for "-".
std::string inputName(const std::string& path);
