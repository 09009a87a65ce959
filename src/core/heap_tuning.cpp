#include "core/heap_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vex {

void TuneHeapForStageLoads() {
#if defined(__GLIBC__)
  constexpr int kMiB = 1024 * 1024;
  mallopt(M_TOP_PAD, 64 * kMiB);          // grow in large steps
  mallopt(M_TRIM_THRESHOLD, 256 * kMiB);  // keep a stage's worth for the next load
  mallopt(M_MMAP_THRESHOLD, 32 * kMiB);   // large lists come from the heap, and are kept too
#endif
}

}  // namespace vex
