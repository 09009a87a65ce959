/*
 * Sets the limits of one scroll axis and moves the play window within them. The stage's blocks
 * become map dots behind a margin of 10 blocks, and the window then either centres on a span
 * through Follow or advances by the auto-scroll speed. Advance clamps after its step, which also
 * refreshes the mark that makes SyncSpeed zero at a limit.
 */
#include "stage/scroll_axis.h"

#include <algorithm>

#include "core/state_hash.h"

namespace vex {

namespace {
constexpr double kBlock = 32;
constexpr double kMarginDots = 10 * kBlock;
constexpr double kScreenW = 640;
}  // namespace

double MapExtentOf(std::int32_t sizeBlocks, std::int32_t viewExtend) {
  const double size = std::max(sizeBlocks, 0);
  // For 20 blocks the stage ends at 960, so a viewExtend of 0 (640 stored) is replaced by 40
  // blocks, 1280 dots.
  const double stored = static_cast<double>(viewExtend) + kScreenW;
  // An edge inside the stage area would throw away what the author placed.
  if (stored < (size + 10) * kBlock) return (size + 20) * kBlock;
  return stored;
}

cAxisBounds cAxisBounds::FromStage(std::int32_t sizeBlocks, std::int32_t viewExtend,
                                   std::int32_t startOn, std::int32_t startBlock,
                                   std::int32_t endOn, std::int32_t endBlock) {
  cAxisBounds b;
  const double size = std::max(sizeBlocks, 0);
  b.stageStart = kMarginDots;
  b.stageEnd = (size + 10) * kBlock;
  b.mapExtent = MapExtentOf(sizeBlocks, viewExtend);
  b.SetLimits(startBlock, endBlock, startOn != 0, endOn != 0);
  return b;
}

void cAxisBounds::SetLimits(std::int32_t startBlock, std::int32_t endBlock, bool startOn,
                            bool endOn) {
  minPos = startOn ? kMarginDots + kBlock * startBlock : kMarginDots;
  // The end block itself is included, hence the extra block: end block 19 gives 320 + 608 + 32 =
  // 960. An end before the start is raised to minPos.
  maxEnd = endOn ? std::max(kMarginDots + kBlock * endBlock + kBlock, minPos) : stageEnd;
}

void cScrollAxis::SetAuto(bool on, std::int32_t speedValue, std::int32_t subSteps) {
  autoOn = on ? 1 : 0;
  // A speed value of 10 is one dot a frame, or 0.25 per sub-step at four sub-steps.
  autoSpeed = on ? speedValue * 0.1 / std::max(subSteps, 1) : 0.0;
}

void cScrollAxis::Advance() {
  position += autoSpeed;
  Clamp();
}

void cScrollAxis::Clamp() {
  // Both comparisons are strict, so a window standing exactly on a limit counts as being at it.
  if (position > minPos && position + screenSize < maxEnd) {
    atLimit = 0;
    return;
  }
  atLimit = 1;
  if (position > minPos) {
    position = maxEnd - screenSize;
    // A window too large for its limits fails this test and falls through to the start limit.
    if (position >= minPos) return;
  }
  position = minPos;
}

void cScrollAxis::Follow(double start, std::int32_t size) {
  position = start - (screenSize / 2 - size / 2);
  if (position < minPos)
    position = minPos;
  else if (position + screenSize >= maxEnd)
    position = maxEnd - screenSize;
}

void cScrollAxis::AddToHash(cStateHasher& hash) const {
  for (double v :
       {stageStart, stageEnd, mapExtent, minPos, maxEnd, position, screenSize, autoSpeed})
    hash.AddDouble(v);
  hash.AddInt(atLimit);
  hash.AddInt(autoOn);
}

}  // namespace vex
