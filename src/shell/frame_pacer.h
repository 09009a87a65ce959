#pragma once
#include <array>
#include <cstdint>

#include "platform/host.h"

namespace vex {

// Paces presentation by timer on a floating one-second schedule: frame g of the
// current window is due at windowStart + g * 1000 / fps. A late frame is not
// skipped; the following ones catch up with the window's schedule. The window
// restarts when the rate changes, so a change never stalls or bursts.
class cFramePacer {
 public:
  // True when the frame may be presented now; advances the schedule if so.
  bool TryBegin(std::uint64_t now, int fps);
  // Sleeps in 1 ms steps until the frame is due.
  void WaitUntilDue(Clock& clock, int fps);

 private:
  bool started = false;
  int windowFps = 0;
  double windowStart = 0;
  int framesInWindow = 0;
};

// Frame-time stopwatch and frames-per-second measurement.
class cFrameStopwatch {
 public:
  void FrameStart(std::uint64_t now) { frameStart = now; }
  std::uint32_t FrameElapsed(std::uint64_t now) {
    lastElapsed = static_cast<std::uint32_t>(now - frameStart);
    return lastElapsed;
  }
  // Counts this frame and returns the frames of the last completed window of >= 1000 ms.
  int MeasureFps(std::uint64_t now);

 private:
  std::uint64_t frameStart = 0;
  std::uint32_t lastElapsed = 0;
  bool started = false;
  std::uint64_t windowStart = 0;
  int framesInWindow = 0;
  int lastFps = 0;
};

// The 16-sample ring behind the frame-time average of the FPS display.
class cFrameTimeRing {
 public:
  void Add(std::uint32_t sample);
  std::uint32_t Average() const { return average; }

 private:
  std::array<std::uint32_t, 16> samples{};
  int position = 0;
  std::uint32_t average = 0;
};

}  // namespace vex
