#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless_platform.h"
#include "shell/frame_pacer.h"

namespace vex {
namespace {

// Presentation times of `frames` frames at the given rate, each frame doing
// `workMs` of work before it waits.
std::vector<std::uint64_t> Schedule(cFramePacer& pacer, cVirtualClock& clock, int fps, int frames,
                                    int workMs = 0) {
  std::vector<std::uint64_t> times;
  for (int i = 0; i < frames; ++i) {
    clock.Advance(static_cast<std::uint64_t>(workMs));
    pacer.WaitUntilDue(clock, fps);
    times.push_back(clock.Milliseconds());
  }
  return times;
}

TEST(FramePacer, SixtyFramesInEachSecondAtSixty) {
  cFramePacer pacer;
  cVirtualClock clock;
  auto times = Schedule(pacer, clock, 60, 180);
  for (int second = 0; second < 3; ++second) {
    int inSecond = 0;
    for (auto t : times)
      inSecond += (t >= second * 1000u && t < (second + 1) * 1000u);
    EXPECT_EQ(inSecond, 60) << "second " << second;
  }
  EXPECT_EQ(times[1], 17u);  // 16.67 ms steps, rounded up by the 1 ms polling
  EXPECT_EQ(times[3], 50u);
}

TEST(FramePacer, LateFramesCatchUpWithoutSkippingAndCarryNoDebtAcrossWindows) {
  cFramePacer pacer;
  cVirtualClock clock;
  Schedule(pacer, clock, 60, 1);
  clock.Advance(110);  // a stall of 110 ms
  auto burst = Schedule(pacer, clock, 60, 6);
  // The frames due during the stall are presented at once, then the schedule resumes.
  EXPECT_EQ(burst.front(), 110u);
  EXPECT_EQ(burst[5], 110u);
  auto next = Schedule(pacer, clock, 60, 1);
  EXPECT_EQ(next[0], 117u);
  // A stall past the end of the window restarts the schedule at once.
  clock.Advance(3000);
  auto after = Schedule(pacer, clock, 60, 2);
  EXPECT_EQ(after[1] - after[0], 17u);
}

TEST(FramePacer, RateChangesNeitherStallNorBurst) {
  cFramePacer pacer;
  cVirtualClock clock;
  auto at60 = Schedule(pacer, clock, 60, 30);
  auto at30 = Schedule(pacer, clock, 30, 4);
  // The first frame at the new rate comes at once, the next ones 33.3 ms apart.
  EXPECT_EQ(at30[0], at60.back());
  EXPECT_EQ(at30[1] - at30[0], 34u);
  EXPECT_EQ(at30[3] - at30[0], 100u);
  auto at120 = Schedule(pacer, clock, 120, 13);
  EXPECT_EQ(at120[12] - at120[0], 100u);
}

TEST(FramePacer, NonPositiveRatesPaceAtSixty) {
  cFramePacer pacer;
  cVirtualClock clock;
  auto times = Schedule(pacer, clock, 0, 61);
  EXPECT_EQ(times[60], 1000u);
  cFramePacer negative;
  cVirtualClock clock2;
  EXPECT_EQ(Schedule(negative, clock2, -5, 61)[60], 1000u);
}

TEST(FrameTimeRing, AverageChangesOnlyEverySixteenthSample) {
  cFrameTimeRing ring;
  for (int i = 0; i < 15; ++i) {
    ring.Add(8);
    EXPECT_EQ(ring.Average(), 0u);
  }
  ring.Add(8);
  EXPECT_EQ(ring.Average(), 8u);
  for (int i = 0; i < 15; ++i)
    ring.Add(40);
  EXPECT_EQ(ring.Average(), 8u);
  ring.Add(40);
  EXPECT_EQ(ring.Average(), 40u);
}

TEST(FrameStopwatch, MeasuresFramesOfTheLastCompletedSecond) {
  cFrameStopwatch watch;
  int fps = 0;
  for (int i = 0; i <= 60; ++i)
    fps = watch.MeasureFps(static_cast<std::uint64_t>(i) * 1000 / 60);
  EXPECT_EQ(fps, 61);  // frames 0..60 fall in the first window of >= 1000 ms
  for (int i = 61; i <= 120; ++i)
    fps = watch.MeasureFps(static_cast<std::uint64_t>(i) * 1000 / 60);
  EXPECT_EQ(fps, 60);
}

}  // namespace
}  // namespace vex
