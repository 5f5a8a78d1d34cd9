// How far a long command has come, on the terminal: one line on standard
// error, and only when standard error is a terminal, redrawn in place at
// most five times a second and wiped when the command is done, so that
// nothing of it is left between the lines the command prints. A command
// hands progress() to the search it runs.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "pilot/search_progress.h"

class TerminalProgress {
 public:
  // `command` starts the line: "glidrax-level route".
  explicit TerminalProgress(std::string command);
  ~TerminalProgress();  // wipes the line
  TerminalProgress(const TerminalProgress&) = delete;
  TerminalProgress& operator=(const TerminalProgress&) = delete;

  // What a search calls; empty when standard error is no terminal, so that
  // the search does not even ask the time.
  SearchProgress progress();

  // Redraws the line: the share done (0 to 1) and what is being done.
  void show(double done, std::string_view stage);
  // Wipes the line, before the command prints.
  void clear();

 private:
  std::string command_;
  bool terminal_ = false;
  std::size_t shown_ = 0;  // the length of the line on the terminal
  std::chrono::steady_clock::time_point last_;
};
