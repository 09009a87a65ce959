#pragma once
#include <cstdint>

namespace vex {

class cChara;
class cHero;

// What a collision step reports.
inline constexpr std::int32_t kCollideOk = 0;
inline constexpr std::int32_t kCollideFatal = 2;

// Touch-effect results: the stage ends, or the hero dies.
inline constexpr std::int32_t kTouchStageEnd = 1;
inline constexpr std::int32_t kTouchHeroDies = 2;

// The characters against the terrain: blocks, block characters and, for the
// hero, the screen's edges. The world calls these steps in the order a
// sub-step runs them; the terrain is not built yet, so nothing stands in a
// character's way: every step leaves it as it is and reports no harm.
class cBlockCollision {
 public:
  // The standing block's touch effect for the hero (spring, speed, push).
  std::int32_t TouchEffects(cHero& hero);
  // A rider moves with the block character it stands on.
  void RideMove(cChara& c);
  std::int32_t CollideX(cChara& c);
  std::int32_t CollideY(cChara& c);
  // The screen's edges hold the hero while an axis scrolls by itself or the hero flies.
  std::int32_t ClampToScreenX(cHero& hero);
  std::int32_t ClampToScreenY(cHero& hero);
  std::int32_t BlockCharaContacts(cChara& c);
  // After the contacts: the edges tested again at the present position.
  std::int32_t RecheckX(cChara& c);
  std::int32_t RecheckY(cChara& c);
};

}  // namespace vex
