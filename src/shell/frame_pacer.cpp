#include "shell/frame_pacer.h"

namespace vex {

bool cFramePacer::TryBegin(std::uint64_t now, int fps) {
  if (fps <= 0) fps = 60;
  const double t = static_cast<double>(now);
  if (!started || fps != windowFps) {
    started = true;
    windowFps = fps;
    windowStart = t;
    framesInWindow = 0;
  }
  if (t - windowStart >= 1000.0 + 1000.0 / fps) {
    // A stall longer than the window (inactive window, dialog) must not turn into
    // a burst of catch-up frames.
    windowStart = t;
    framesInWindow = 0;
  }
  if (windowStart + framesInWindow * (1000.0 / fps) > t) return false;
  if (++framesInWindow >= fps) {
    // The next window starts where this one's schedule ends, so a second holds
    // exactly fps frames; a window that ended late restarts now (no debt carried).
    framesInWindow = 0;
    windowStart += 1000.0;
    if (windowStart < t) windowStart = t;
  }
  return true;
}

void cFramePacer::WaitUntilDue(Clock& clock, int fps) {
  while (!TryBegin(clock.Milliseconds(), fps))
    clock.Sleep(1);
}

int cFrameStopwatch::MeasureFps(std::uint64_t now) {
  if (!started) {
    started = true;
    windowStart = now;
  }
  ++framesInWindow;
  if (now - windowStart >= 1000) {
    lastFps = framesInWindow;
    framesInWindow = 0;
    windowStart = now;
  }
  return lastFps;
}

void cFrameTimeRing::Add(std::uint32_t sample) {
  samples[static_cast<std::size_t>(position)] = sample;
  if (++position == 16) {
    position = 0;
    std::uint32_t sum = 0;
    for (std::uint32_t s : samples)
      sum += s;
    average = sum >> 4;
  }
}

}  // namespace vex
