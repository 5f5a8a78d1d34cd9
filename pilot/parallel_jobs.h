// Runs independent jobs on several threads. Each job writes only its own
// result, so what comes out is the same for any number of threads.
#pragma once

#include <cstddef>
#include <functional>

// The threads to use when asked for `wanted`: every processor for 0.
unsigned threadsFor(unsigned wanted);

// Calls job(i) once for each i in [0, count), on up to `threads` threads
// (0: every processor; fewer when no more can start, down to the calling
// thread alone), and returns when all are done. `done`, when given,
// is told the share of the jobs finished, on the calling thread only, after
// each job that thread runs.
void runJobs(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& job,
             const std::function<void(double)>& done = {});
