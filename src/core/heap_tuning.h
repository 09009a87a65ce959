#pragma once

namespace vex {

// A stage load allocates and frees tens of megabytes in one burst. With the C
// library's defaults the heap grew a little at a time and freed memory went
// straight back to the system, so every load paid for fresh pages again (on
// virtual machines that was most of the load time). Call once at start-up.
void TuneHeapForStageLoads();

}  // namespace vex
