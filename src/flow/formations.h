#pragma once
// Formations: where the objects of a "ショット" command (and of the summons)
// appear, how many there are, and how fast and which way each starts. Plain
// values in; each object goes out through a placer, which makes of it a shot,
// a block, a character or an item.
#include <cstdint>

namespace vex {

class cEdShot;
class cExecContext;

// A character's picture rectangle on the screen, whole dots; not present for
// an empty slot.
struct cFormationChara {
  bool present = false;
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  bool syncScroll = false;  // moves with the auto-scroll

  std::int32_t Right() const { return left + width - 1; }
  std::int32_t Bottom() const { return top + height - 1; }
};

// What a formation reads of the world around the acting character.
struct cFormationScene {
  cFormationChara self;
  bool facesRight = false;
  // The map dot at the screen's top-left corner, cut to whole dots.
  std::int32_t scrollX = 0, scrollY = 0;
  cFormationChara target;  // in the command's formationTargetSlot
  cFormationChara hero;
  int inputDirection = 0;  // remembered by the acting flow (0..9)
  std::int32_t subSteps = 1;
  // Auto-scroll per sub-step of each axis, 0 when off or at its limit.
  double scrollSpeedX = 0, scrollSpeedY = 0;
  bool scrollForFlyingHero = false;   // sysFlag214
  bool lightningWithoutGaps = false;  // sysFlag555
};

// One clone's values while its formation places objects.
struct cFormationWork {
  std::int32_t clone = 0;
  double speed = 0;        // dots per frame
  std::int32_t angle = 0;  // degrees added to the base angle
  std::int32_t range = 0;  // 飛距離, half blocks
  std::int32_t life = 0;   // 存在時間, tenths of a second
  double vx = 0, vy = 0;   // of the object being placed, dots per frame
  double x = 0, y = 0;     // where it goes, map dots (cut to whole dots by the placer)
  double baseX = 0, baseY = 0;
  double stepX = 0, stepY = 0;
  double rowStepX = 0, rowStepY = 0;
  std::int32_t width = 16, height = 16;
  std::int32_t offsetX = 0, offsetY = 0;
  int code = 0;  // the resolved direction code
};

// Makes one object of the formation at (work.x, work.y), starting at
// (work.vx, work.vy).
class cFormationPlacer {
 public:
  virtual void Place(const cFormationWork& work) = 0;

 protected:
  cFormationPlacer() = default;
  cFormationPlacer(const cFormationPlacer&) = default;
  cFormationPlacer& operator=(const cFormationPlacer&) = default;
  ~cFormationPlacer() = default;
};

// Formation numbers (cEdShot::formation).
enum FormationKind : int {
  kFormationLineA = 0,  // 直進A
  kFormationLineB = 1,  // 直進B
  kFormationFan = 2,    // 拡散
  kFormationRain = 3,   // 落雷
  kFormationBurst = 4,  // 爆発
  kFormationRing = 5,   // 包囲
};

// Every clone of a "ショット" command, each placing its formation. The spread
// draws one random number per clone from `context`.
void FireShots(const cEdShot& shot, const cFormationScene& scene, cExecContext& context,
               cFormationPlacer& placer);

// A summon's work record: clone 0 at speed 1 with no angle, the offsets of
// clone 0, objects `size` dots a side.
cFormationWork SummonWork(const cEdShot& shot, const cFormationScene& scene, std::int32_t size);

// The command's formation for one clone whose values `work` holds (speed,
// angle, offsets, size, code). An aim that leads an auto-scrolling target
// changes work.speed.
void RunFormation(const cEdShot& shot, const cFormationScene& scene, cFormationWork& work,
                  cFormationPlacer& placer);

// The angle toward the centre of the scene's target from (px, py), map dots,
// cut to whole degrees; with no target the way the character faces. A shot
// that does not move with the auto-scroll aiming at a target that does leads
// it, and `speed` (dots per frame) becomes the speed of that lead.
std::int32_t FormationAimAngle(const cEdShot& shot, const cFormationScene& scene, double px,
                               double py, double& speed);

}  // namespace vex
