/*
 * One thread sleeps until it is armed, then waits up to the bound for a disarm, a new arm or the
 * stop; only when none of them comes does it call the stalled function, once.
 */
#include "render/stall_watchdog.h"

StallWatchdog::StallWatchdog(std::chrono::milliseconds bound, Stalled stalled)
    : bound_(bound), stalled_(stalled), thread_([this] { watch(); }) {}

StallWatchdog::~StallWatchdog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void StallWatchdog::arm() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = true;
    ++arming_;
  }
  changed_.notify_all();
}

void StallWatchdog::disarm() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = false;
  }
  changed_.notify_all();
}

void StallWatchdog::watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return armed_ || stopping_; });
    if (stopping_) return;
    // A disarm and a new arm can both happen before this thread wakes. armed_ then reads true as
    // before, and only the changed count restarts the bound.
    const unsigned long long arming = arming_;
    const bool changed = changed_.wait_for(
        lock, bound_, [this, arming] { return stopping_ || !armed_ || arming_ != arming; });
    if (!changed) {
      lock.unlock();
      stalled_();
      return;
    }
  }
}
