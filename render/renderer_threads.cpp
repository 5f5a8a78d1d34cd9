#include "render/renderer_threads.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

#ifndef _WIN32
#include <sys/resource.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

RendererThreads rendererThreadsFor(std::uint64_t limit, unsigned cores) {
  if (limit == 0) return {};
  if (limit < kRendererLeastMemory) return {false, 0};
  if (limit <= kRendererThreadsFrom) return {true, 0};
  const std::uint64_t room = (limit - kRendererThreadsFrom) / kMemoryPerRendererThread;
  return {true, static_cast<int>(std::min<std::uint64_t>(room, std::max(cores, 1u)))};
}

std::uint64_t processMemoryLimit() {
#ifdef _WIN32
  return 0;
#else
  std::uint64_t lowest = 0;
  for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    struct rlimit limit {};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) continue;
    const auto value = static_cast<std::uint64_t>(limit.rlim_cur);
    lowest = lowest == 0 ? value : std::min(lowest, value);
  }
  return lowest;
#endif
}

std::string chooseRendererThreads() {
  const std::uint64_t limit = processMemoryLimit();
  const RendererThreads plan = rendererThreadsFor(limit, std::thread::hardware_concurrency());
  if (!plan.fits) {
    return "a memory limit of " + std::to_string(limit / kMiB) +
           " MiB is too little for the software renderer, which needs " +
           std::to_string(kRendererLeastMemory / kMiB) + " MiB";
  }
#ifndef _WIN32
  // Read by Mesa when EGL starts its driver, so it must be set before.
  if (plan.threads >= 0) setenv("LP_NUM_THREADS", std::to_string(plan.threads).c_str(), 0);
#endif
#ifdef __GLIBC__
  // glibc gives a thread that meets a busy heap a heap of its own, 64 MiB
  // of address space each: under a limit, the few the threads need.
  if (plan.threads >= 0) mallopt(M_ARENA_MAX, plan.threads + 2);
#endif
  return {};
}
