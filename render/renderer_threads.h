// How many drawing threads Mesa's software renderer (llvmpipe) may start
// under the process's memory limit. Each of its threads takes a stack and a
// malloc arena of address space; when one cannot get them the renderer does
// not notice, and crashes or waits for ever. Under a limit it is given no
// more threads than the limit holds with room to spare (0: it draws on the
// calling thread), and below what it needs at all it is not started.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
// Measured with prlimit --as on Mesa 22: the renderer, LLVM and a frame,
// drawn on the calling thread, take up to 360 MiB of address space at their
// peak; under 300 MiB some runs of twelve side by side crashed, from 350 none.
inline constexpr std::uint64_t kRendererLeastMemory = 384 * kMiB;
// Drawing threads are given only beyond this much, one for each further
// kMemoryPerRendererThread.
inline constexpr std::uint64_t kRendererThreadsFrom = 1024 * kMiB;
inline constexpr std::uint64_t kMemoryPerRendererThread = 256 * kMiB;

struct RendererThreads {
  bool fits = true;  // false: the limit is below kRendererLeastMemory
  int threads = -1;  // -1: as the renderer chooses (no limit)
};

// `limit` is the address space the process may take, 0 for no limit.
RendererThreads rendererThreadsFor(std::uint64_t limit, unsigned cores);

// The process's own limit: the lower of its address-space and data limits,
// 0 when neither is set.
std::uint64_t processMemoryLimit();

// Sets LP_NUM_THREADS for the limit, unless the user has set it, and as
// few malloc arenas as the threads need. Answers an empty string, or why the
// renderer cannot start under the limit.
std::string chooseRendererThreads();
