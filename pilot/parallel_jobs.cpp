#include "pilot/parallel_jobs.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

unsigned threadsFor(unsigned wanted) {
  if (wanted > 0) return wanted;
  return std::max(1u, std::thread::hardware_concurrency());
}

void runJobs(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& job,
             const std::function<void(double)>& done) {
  const std::size_t workers = std::min<std::size_t>(threadsFor(threads), count);
  std::atomic<std::size_t> next{0}, finished{0};
  auto work = [&](bool tells) {
    for (std::size_t i = next++; i < count; i = next++) {
      job(i);
      const std::size_t n = ++finished;
      if (tells && done) done(static_cast<double>(n) / static_cast<double>(count));
    }
  };
  if (workers <= 1) {
    work(true);
    return;
  }
  std::vector<std::thread> pool;
  pool.reserve(workers - 1);
  for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(work, false);
  work(true);
  for (std::thread& t : pool) t.join();
}
