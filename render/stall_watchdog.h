// A bound on a wait that cannot be interrupted: the read of a picture back
// from the renderer waits for the renderer's own threads, and a renderer
// whose thread died waits for ever. While armed for longer than its bound,
// the watchdog calls its `stalled` function on a thread of its own; that
// function ends the process.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class StallWatchdog {
 public:
  using Stalled = void (*)();
  StallWatchdog(std::chrono::milliseconds bound, Stalled stalled);
  ~StallWatchdog();
  StallWatchdog(const StallWatchdog&) = delete;
  StallWatchdog& operator=(const StallWatchdog&) = delete;

  void arm();
  void disarm();

 private:
  void watch();

  std::chrono::milliseconds bound_;
  Stalled stalled_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool armed_ = false;
  bool stopping_ = false;
  unsigned long long arming_ = 0;  // counts the arms, so that a new one starts a new bound
  std::thread thread_;
};

// Arms the watchdog for the life of the guard.
class ArmedWatchdog {
 public:
  explicit ArmedWatchdog(StallWatchdog* watchdog) : watchdog_(watchdog) {
    if (watchdog_ != nullptr) watchdog_->arm();
  }
  ~ArmedWatchdog() {
    if (watchdog_ != nullptr) watchdog_->disarm();
  }
  ArmedWatchdog(const ArmedWatchdog&) = delete;
  ArmedWatchdog& operator=(const ArmedWatchdog&) = delete;

 private:
  StallWatchdog* watchdog_;
};
