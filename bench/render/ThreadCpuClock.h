#pragma once

#include <ctime>

namespace gv::bench {

/// CPU seconds the calling thread has used: the main thread's share of a frame, whatever the
/// driver's own threads do meanwhile.
inline double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace gv::bench
