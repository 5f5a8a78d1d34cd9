// Jobs spread over threads: every job runs once whatever the threads do; a
// worker that runs out of memory leaves its jobs to the calling thread, and
// any other failure reaches the caller instead of ending the process.
#include "pilot/parallel_jobs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ParallelJobs, AWorkerOutOfMemoryLeavesItsJobsToTheCallingThread) {
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<int> runs(200, 0);
  std::atomic<int> refused{0};
  runJobs(runs.size(), 4, [&](std::size_t i) {
    if (std::this_thread::get_id() != caller) {
      ++refused;
      throw std::bad_alloc();
    }
    // The first job waits for a worker to fail, so that some do.
    for (int wait = 0; i == 0 && refused == 0 && wait < 5000; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++runs[i];
  });
  EXPECT_GT(refused.load(), 0) << "no worker started, so nothing was left over";
  for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << "job " << i;
}

TEST(ParallelJobs, AnyOtherFailureReachesTheCaller) {
  for (const unsigned threads : {1u, 4u}) {
    EXPECT_THROW(runJobs(50, threads,
                         [](std::size_t i) {
                           if (i == 7) throw std::runtime_error("job 7 failed");
                         }),
                 std::runtime_error)
        << threads << " threads";
  }
  // Out of memory on the calling thread alone: nothing is left to fall back on.
  EXPECT_THROW(runJobs(3, 1, [](std::size_t) { throw std::bad_alloc(); }), std::bad_alloc);
}

}  // namespace
