#include "pilot/parallel_jobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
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
  std::vector<char> jobDone(count, 0);  // each written only by the thread that ran the job
  // A job that fails stops the rest, and its failure reaches the caller on
  // the calling thread rather than ending the process.
  std::mutex failing;
  std::exception_ptr failure;
  auto work = [&](bool tells) {
    try {
      for (std::size_t i = next++; i < count; i = next++) {
        job(i);
        jobDone[i] = 1;
        const std::size_t n = ++finished;
        if (tells && done) done(static_cast<double>(n) / static_cast<double>(count));
      }
    } catch (...) {
      next = count;
      const std::lock_guard<std::mutex> lock(failing);
      if (!failure) failure = std::current_exception();
    }
  };
  // A thread that cannot start (no memory for its stack, too many threads)
  // leaves its share to those that could.
  std::vector<std::thread> pool;
  try {
    if (workers > 1) pool.reserve(workers - 1);
    for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(work, false);
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
  }
  work(true);
  for (std::thread& t : pool) t.join();
  if (!failure) return;
  // Out of memory with several threads: their stacks and work are given
  // back now, so the calling thread alone flies what is left. Each job
  // writes only its own result, so the answer is the same.
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    if (pool.empty()) throw;
  }
  pool.clear();
  for (std::size_t i = 0; i < count; ++i) {
    if (jobDone[i]) continue;
    job(i);
    const std::size_t n = ++finished;
    if (done) done(static_cast<double>(n) / static_cast<double>(count));
  }
}
