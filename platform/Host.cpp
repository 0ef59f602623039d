// The host's defaults that ask the operating system: the cores the process may run on, and
// huge pages for large blocks.
#include "platform/Host.h"

#include <cerrno>
#include <cstdint>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#include <sys/mman.h>
#endif

int Host::allowed_cores() {
#if defined(__linux__)
  // The set grows until it holds the kernel's mask: machines with over 1024 cores exist.
  for (int nCpu = CPU_SETSIZE; nCpu <= (1 << 16); nCpu *= 2) {
    cpu_set_t* set = CPU_ALLOC(nCpu);
    if (!set) break;
    const size_t size = CPU_ALLOC_SIZE(nCpu);
    CPU_ZERO_S(size, set);
    const int rc = sched_getaffinity(0, size, set);
    const int n = rc == 0 ? CPU_COUNT_S(size, set) : 0;
    CPU_FREE(set);
    if (rc == 0) return n > 0 ? n : 1;
    if (errno != EINVAL) break;
  }
#endif
  const unsigned hw = std::thread::hardware_concurrency();
  return hw > 0 ? static_cast<int>(hw) : 1;
}

// Transparent huge pages for the 2 MB-aligned inside of blocks of 8 MB or more.
void Host::advise_bigBlock(void* p, long long bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (!p || bytes < (8LL << 20)) return;
  const uintptr_t huge = uintptr_t(2) << 20;
  uintptr_t a = (reinterpret_cast<uintptr_t>(p) + huge - 1) & ~(huge - 1);
  uintptr_t e = (reinterpret_cast<uintptr_t>(p) + static_cast<uintptr_t>(bytes)) & ~(huge - 1);
  if (e > a) madvise(reinterpret_cast<void*>(a), e - a, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
#endif
}
