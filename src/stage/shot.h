#pragma once
// Attacks as objects of their own: shots fly by themselves, swords are hit
// boxes that follow their owner through the frames of their sword type. Both
// are cShot objects.
#include <array>
#include <cstdint>
#include <vector>

#include "core/numeric.h"
#include "stage/chara.h"
#include "stage/hit_ranges.h"

namespace vex {

class cEdShot;
class cStateHasher;
struct cFormationWork;

inline constexpr std::int8_t kSwordKind = 0;
inline constexpr std::int8_t kShotKind = 1;

// Shot movement kinds (cEdShot::movementKind of "ショット").
enum ShotMovement : std::int32_t {
  kMoveStraight = 0,    // 直進
  kAimHero = 1,         // 主人公を狙う
  kAimNearest = 2,      // 近いキャラを狙う
  kAimTarget = 3,       // ターゲットを狙う
  kHomeHero = 4,        // 主人公へ誘導
  kHomeNearest = 5,     // 近いキャラへ誘導（対象死亡時、誘導を無効化）
  kHomeTarget = 6,      // ターゲットへ誘導
  kHomeNearestNew = 7,  // 近いキャラへ誘導（対象死亡時、対象を変更）
  kWave = 8,            // ウェーブ
  kFall = 9,            // 落下
};

struct cShot {
  // Without a flight distance the shot flies until something else ends it.
  static constexpr std::int32_t kNoMoveLimit = -1;

  // Rectangle against characters and other shots, edges included.
  cHitRange Range() const {
    cHitRange r;
    r.left = TruncToInt(left);
    r.top = TruncToInt(top);
    r.right = ClampToInt(std::int64_t{r.left} + width - 1);
    r.bottom = ClampToInt(std::int64_t{r.top} + height - 1);
    return r;
  }
  void UpdateRect() {
    right = left + width - 1;
    bottom = top + height - 1;
  }
  // Has `id` already been hit (each character once)?
  bool HasHit(std::int32_t id) const;
  // The acceleration along the flight velocity (or, standing still, the way
  // the shot faces).
  void SplitAcceleration();

  void AddToHash(cStateHasher& hash) const;

  std::int32_t id = kNoId;
  std::int8_t kind = kShotKind;
  std::int32_t force = 0;
  std::int32_t owner = kNoId;   // none once its owner left the world
  std::int32_t target = kNoId;  // what kinds 3 and 6 steer for
  std::int32_t ownerIsNpc = 0;  // chooses the off-screen margin of enemy shots
  std::int32_t clone = 0;
  std::int32_t direction = 0;  // 0 left, 1 right

  double left = 0, top = 0, right = -1, bottom = -1;
  std::int32_t width = 16, height = 16;
  // Velocity of the sub-step, and the flight velocity carried from one to the next.
  double vx = 0, vy = 0;
  double carryX = 0, carryY = 0;
  std::int32_t accelerating = 0;
  double accel = 0;               // dots per sub-step squared
  double accelX = 0, accelY = 0;  // split along the flight
  double speedSum = 0, vertSum = 0;
  std::int32_t noGravity = 1;
  std::int32_t syncScroll = 0;

  std::int32_t movementKind = kMoveStraight;
  std::array<std::int32_t, 3> moveArgs{};
  double moveSpeed = 0;        // v of the movement kinds, dots per sub-step
  std::int32_t moveTicks = 0;  // runs of the movement kind so far
  std::int32_t moveDone = 0;   // a kind that acts once has acted
  std::int32_t waveStarted = 0;
  double wavePhase = 0, waveCos = 0, waveSin = 0;
  std::int32_t moveTime = kNoMoveLimit;  // sub-steps of flight left
  std::int32_t keepAfterMove = 0;
  std::int32_t lifeLimited = 0, lifeLeft = 0;

  std::int32_t passBlocks = 0;
  std::int32_t pierceChara = 0, pierceBlockChara = 0;
  std::int32_t cancellable = 0, strength = 0;
  std::int32_t power = 0, impact = 0;
  std::int32_t damageShow = 0;
  std::int32_t itemKind = 0, itemIndex = 0;  // 1 common palette, 2 the stage's
  std::int32_t creditOwner = 0, attackNumber = 0;
  std::int32_t layer = 0, picture = 0, invisible = 0;
  std::int32_t giant = 1;

  // Swords: the type, the frame shown and the sub-steps it has been shown.
  std::int32_t swordType = 0;
  std::int32_t frameIndex = 0, frameSteps = 0;

  std::int32_t onScreen = 0;
  // Destroyed by a hit: removed once it has met the rest of that force.
  std::int32_t destroyMark = 0;
  std::vector<std::int32_t> hitList;
};

// A shot placed by a formation, as "ショット" makes it: the command's values,
// the clone's work record, its owner, N sub-steps a frame.
void SetUpFlyingShot(cShot& s, const cEdShot& shot, const cFormationWork& work, const cChara& owner,
                     std::int32_t subSteps);

// A sword of `owner` whose first frame is `width` x `height` before its size factor.
void SetUpSword(cShot& s, const cEdShot& shot, std::int32_t swordType, std::int32_t width,
                std::int32_t height, const cChara& owner);

}  // namespace vex
