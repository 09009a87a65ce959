#pragma once
#include <cstdint>

#include "stage/block_map.h"
#include "stage/move_env.h"

namespace vex {

class cChara;
class cExecContext;
class cHero;

// What a collision step reports.
inline constexpr std::int32_t kCollideOk = 0;
inline constexpr std::int32_t kCollideFatal = 2;

// The most severe block found by a sample, and where.
struct cBlockSample {
  std::int32_t cell = kNoBlock;
  std::int32_t type = kBlockNone;
};

// The characters against the terrain of blocks, one axis at a time: the
// samples along a character's edges, the push-out to the block boundary,
// landing, head hits, and for the hero the screen's edges as walls.
class cBlockCollision {
 public:
  cBlockCollision(const cBlockMap& map, const cMoveEnv& env, cExecContext& context);
  cBlockCollision(const cBlockCollision&) = delete;
  cBlockCollision& operator=(const cBlockCollision&) = delete;

  std::int32_t TypeFor(std::int32_t cell, std::int32_t force) const;
  // The block a sample of cells finds along a vertical edge at x from y1 down
  // (x1 == x2) or along a horizontal edge at y1 from x1 to x2.
  cBlockSample SampleEdge(const cChara& c, double x1, double y1, double x2, double y2) const;
  // The hero's wider sample along its bottom edge: the block it stands on.
  cBlockSample SampleFeet(const cChara& c) const;
  // The most severe block under the four corners of a rectangle for `force`.
  std::int32_t SolidAt(double left, double top, double right, double bottom,
                       std::int32_t force) const;

  std::int32_t CollideX(cChara& c);
  std::int32_t CollideY(cChara& c);
  // The screen's edges hold the hero while an axis scrolls by itself or the hero flies.
  std::int32_t ClampToScreenX(cHero& hero);
  std::int32_t ClampToScreenY(cHero& hero);
  // After the contacts: the edges tested again at the present position.
  std::int32_t RecheckX(cChara& c);
  std::int32_t RecheckY(cChara& c);

  const cBlockMap& Map() const { return map; }

 private:
  bool Passes(const cChara& c) const;
  // No block near enough to any sample of the character's edges: every edge
  // test finds nothing, so one look answers them all.
  bool Clear(const cChara& c) const;
  // What a vertical test that found nothing under the character does.
  void NothingBelow(cChara& c) const;
  std::int32_t LeftEdge(cChara& c);
  std::int32_t RightEdge(cChara& c);
  // `recheck`: a solid bottom under a rising character ends the test.
  std::int32_t BottomEdge(cChara& c, bool recheck, bool& stop);
  std::int32_t TopEdge(cChara& c);
  void Land(cChara& c, const cBlockSample& bottom);

  const cBlockMap& map;
  const cMoveEnv& env;
  cExecContext& context;
  // The last answer of Clear and what it depends on: a character is asked
  // up to four times a sub-step, mostly from where it was asked before.
  struct cClearMemo {
    double left = 0, top = 0, right = -1, bottom = -1;
    std::int32_t sizeFactor = -1, baseWidth = -1, baseHeight = -1;
    std::uint32_t version = 0;
    bool clear = false;
    bool valid = false;
  };
  mutable cClearMemo lastClear;
};

}  // namespace vex
