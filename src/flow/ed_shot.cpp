#include "flow/ed_shot.h"

namespace vex {

namespace {

// Applied in this order to records of files older than `below`.
struct cShotUpgrade {
  int below;
  void (*apply)(cEdShot&);
};

constexpr cShotUpgrade kShotUpgrades[] = {
    {158, [](cEdShot& s) { s.mirrorAngle = 0; }},
    {197, [](cEdShot& s) { s.noSummonOnChara = s.noSummonOnHero; }},
    // Shots of the homing movement kinds used to follow the auto-scroll.
    {212, [](cEdShot& s) { s.syncScroll = (s.movementKind >= 4 && s.movementKind <= 7) ? 1 : 0; }},
    {213,
     [](cEdShot& s) {
       s.accelerating = 0;
       s.accel = 0;
       s.accelPerClone = 0;
     }},
    {636, [](cEdShot& s) { s.pierceBlockChara = s.pierceChara; }},
    {671, [](cEdShot& s) { s.formationReference = 0; }},
};

}  // namespace

void cEdShot::AfterLoad(const cReadContext& ctx) {
  for (const cShotUpgrade& u : kShotUpgrades)
    if (ctx.version < u.below) u.apply(*this);
}

}  // namespace vex
