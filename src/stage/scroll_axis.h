#pragma once
#include <cstdint>

namespace vex {

class cStateHasher;

// The lines of one axis that moves are held to or reported against, in map
// dots: the stage area inside its margin of 10 empty blocks, the outer edge of
// the map, and the window's limits.
struct cAxisBounds {
  double stageStart = 320;  // first dot of the stage area
  double stageEnd = 320;    // first dot after it
  double mapExtent = 640;   // outer edge of the map
  double minPos = 320;      // smallest window position
  double maxEnd = 320;      // largest window position + screen size

  // `viewExtend` is the stage's stored extent beyond the screen; one that
  // would put the map's edge inside the stage area is raised to the map's
  // own edge.
  static cAxisBounds FromStage(std::int32_t sizeBlocks, std::int32_t viewExtend,
                               std::int32_t startOn, std::int32_t startBlock, std::int32_t endOn,
                               std::int32_t endBlock);
  // The window's limits, in blocks of the stage.
  void SetLimits(std::int32_t startBlock, std::int32_t endBlock, bool startOn, bool endOn);
};

// The map's outer edge on an axis of `sizeBlocks` with the stored extent
// `viewExtend` (see cAxisBounds::FromStage).
double MapExtentOf(std::int32_t sizeBlocks, std::int32_t viewExtend);

// One axis of the play window: where it shows the map, and whether it
// follows the hero or scrolls by itself.
class cScrollAxis : public cAxisBounds {
 public:
  void SetUp(const cAxisBounds& lines, double screen) {
    static_cast<cAxisBounds&>(*this) = lines;
    screenSize = screen;
  }
  // `speedValue` in tenths of a dot per frame.
  void SetAuto(bool on, std::int32_t speedValue, std::int32_t subSteps);
  // One sub-step of the auto-scroll, held by the limits.
  void Advance();
  // Holds the window inside its limits; the start limit wins when the window
  // does not fit between them.
  void Clamp();
  // Centres the window on the hero's span [start, start + size).
  void Follow(double start, std::int32_t size);
  // The velocity characters moving with the auto-scroll take on this axis.
  double SyncSpeed() const { return atLimit ? 0.0 : autoSpeed; }

  void AddToHash(cStateHasher& hash) const;

  double position = 0;  // map dot at the window's left (top) edge
  std::int32_t atLimit = 0;
  double screenSize = 640;
  std::int32_t autoOn = 0;
  double autoSpeed = 0;  // dots per sub-step
};

}  // namespace vex
