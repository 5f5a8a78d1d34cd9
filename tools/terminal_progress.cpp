/*
 * Draws one progress line on standard error, going back to its start with a carriage return and
 * writing over it. show and clear share shown_, the length last drawn, which tells how much to
 * blank out.
 */
#include "tools/terminal_progress.h"

#include <cmath>
#include <cstdio>
#include <utility>

#ifdef _WIN32
#include <io.h>
#define GLIDRAX_IS_TERMINAL(f) _isatty(_fileno(f))
#else
#include <unistd.h>
#define GLIDRAX_IS_TERMINAL(f) isatty(fileno(f))
#endif

namespace {

constexpr std::chrono::milliseconds kRedrawEvery{200};

}  // namespace

TerminalProgress::TerminalProgress(std::string command)
    : command_(std::move(command)), terminal_(GLIDRAX_IS_TERMINAL(stderr) != 0) {}

TerminalProgress::~TerminalProgress() { clear(); }

SearchProgress TerminalProgress::progress() {
  if (!terminal_) return {};
  // The function keeps a pointer to this object, which must outlive it.
  return [this](double done, std::string_view stage) { show(done, stage); };
}

void TerminalProgress::show(double done, std::string_view stage) {
  if (!terminal_) return;
  const auto now = std::chrono::steady_clock::now();
  if (shown_ > 0 && now - last_ < kRedrawEvery) return;
  last_ = now;
  // Held to 0 to 100: 1.7 gives 100, and NaN gives 0.
  const int percent =
      std::isfinite(done) ? static_cast<int>(std::fmin(std::fmax(done, 0), 1) * 100) : 0;
  std::string line = command_ + ": " + std::string(stage) + " " + std::to_string(percent) + "%";
  // Blanks over what is left of a longer line before.
  const std::size_t length = line.size();
  if (length < shown_) line.append(shown_ - length, ' ');
  std::fprintf(stderr, "\r%s", line.c_str());
  std::fflush(stderr);
  // The length without the blanks added, as those need no wiping later.
  shown_ = length;
}

void TerminalProgress::clear() {
  if (shown_ == 0) return;
  std::fprintf(stderr, "\r%s\r", std::string(shown_, ' ').c_str());
  std::fflush(stderr);
  shown_ = 0;
}
