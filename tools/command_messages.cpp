/*
 * Builds the text a command shows its user. failWith passes its message to tellUser and hands the
 * exit code back, so a caller can report and return in one statement; the other functions only
 * build strings.
 */
#include "tools/command_messages.h"

#include <iomanip>
#include <iostream>
#include <sstream>

#include "tools/tool_exit.h"

// The loop body runs before its test, so an empty message still gives one prefixed line, and a
// newline at the very end adds none.
void tellUser(std::string_view command, std::string_view message) {
  std::string prefix = "glidrax-level";
  if (!command.empty()) (prefix += ' ') += command;
  std::ostringstream lines;
  std::string_view rest = message;
  do {
    const std::size_t end = rest.find('\n');
    lines << prefix << ": " << printableMessage(rest.substr(0, end)) << "\n";
    // npos + 1 wraps to 0, so without this case the last line would repeat forever.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  } while (!rest.empty());
  std::cerr << lines.str() << std::flush;
}

int failWith(std::string_view command, int exitCode, std::string_view message) {
  tellUser(command, message);
  return exitCode;
}

std::string decimals(double value, int decimals) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(decimals) << value;
  return text.str();
}

std::string exitCodeFooter(std::string_view yes, std::string_view no, std::string_view cannotHere) {
  std::ostringstream text;
  text << "Exit status:\n"
       << "  " << kExitYes << "  " << yes << "\n";
  if (!no.empty()) text << "  " << kExitNo << "  " << no << "\n";
  text << "  " << kExitBadInput << "  an input or the command line cannot be used\n";
  if (!cannotHere.empty()) text << "  " << kExitCannotHere << "  " << cannotHere << "\n";
  return text.str();
}

std::string inputName(const std::string& path) { return path == "-" ? "<stdin>" : path; }
