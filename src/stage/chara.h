#pragma once
// Characters in play: the record every character carries and the physics of
// one sub-step (velocity, inertia, knock-back, gravity, limits), damage,
// impacts and size changes. Which character moves when is the world's affair.
#include <array>
#include <cstdint>
#include <limits>

#include "core/small_list.h"
#include "data/palette_records.h"
#include "flow/flow_runner.h"
#include "flow/trigger.h"
#include "stage/move_env.h"

namespace vex {

class cStateHasher;

inline constexpr std::int32_t kNoId = -1;
inline constexpr std::int32_t kNoCell = -1;
inline constexpr std::int32_t kForceCount = 8;
inline constexpr std::int32_t kGroupCount = 60;
inline constexpr std::int32_t kTargetSlots = 4;
// Character variables (キャラ変数) 0..9 of every character.
inline constexpr std::int32_t kCharaVariables = 10;
// The role of a back link whose owner names this character as its parent.
inline constexpr std::int8_t kParentRole = 4;
// The role of a back link whose owner rides this block character.
inline constexpr std::int8_t kRideRole = 5;

// Another character's link to this one: `role` 0..3 is that character's
// target slot, kParentRole its parent reference.
struct cCharaLink {
  std::int32_t id = kNoId;
  std::int8_t role = 0;
  friend bool operator==(const cCharaLink&, const cCharaLink&) = default;
};

// A recent attacker that cannot hit the character again for a while.
struct cHitImmunity {
  std::int32_t attacker = kNoId;
  std::int32_t stepsLeft = 0;
};

// An animation a flow started on its character, playing for `remaining`
// more sub-steps unless its flow pauses it.
struct cFlowAnimation {
  std::int32_t serial = 0;  // of the flow that started it
  std::int32_t animation = 0;
  std::int32_t offset = 0;     // sub-steps of the animation skipped at its start
  std::int32_t elapsed = 0;    // sub-steps played
  std::int32_t remaining = 0;  // sub-steps left
  std::int8_t kind = 1;
  bool paused = false;
};

// One tick of a "ジャンプ" command as the character's jump operation sees it.
struct cJumpTick {
  std::array<std::int32_t, 5> params{};  // height mode, full speed, height, min speed, min height
  double speed = 0;                      // the jump speed prepared for the height
  std::int32_t time = 0;                 // the command's time in sub-steps
  std::int32_t ticks = 0;                // ticks the command ran before this one
  bool* started = nullptr;               // the command started its jump
  std::int32_t* remaining = nullptr;     // set to 0 to end the command
  bool hasKeys = false;                  // the flow has key conditions
  bool keyHeld = false;                  // the last of them holds now
  bool standing = false;                 // on a block of its force, or riding
  std::int32_t subStep = 1, subSteps = 1;
  double gravity = 0;             // per sub-step
  bool jumpWhileJumping = false;  // sysFlag845a
  bool npcJumpAtOnce = false;     // sysFlag749
  bool npcJumpAfterAir = false;   // sysFlag845b
};

// The block hit box of one mode (walking or flying) inside the 32 x 32 cell.
struct cBodyBox {
  std::int32_t width = 16;
  std::int32_t height = 16;
  bool bottomAligned = true;
};

// What the moves report.
enum MoveResult : std::int32_t {
  kMoveOk = 0,
  kMoveLeftMap = 4,  // horizontal: left the map sideways (a non-hero vanishes)
  kMoveFellOut = 7,  // vertical: a walking character fell out of the stage
  kMoveFlewOut = 8,  // vertical: a flying non-hero left the map
};

// Basic animations (entries of the animation set).
inline constexpr std::int32_t kAnimeStand = 0;
inline constexpr std::int32_t kAnimeFly = 2;

// Damage after the victim's defence, 0..999999.
std::int32_t DamageAfterDefence(std::int32_t raw, std::int32_t defence);
// Sub-steps from a jump at `speed` to its apex; 1 without gravity.
std::int32_t SubStepsToApex(double speed, double gravity, std::int32_t subSteps);

class cChara : public cFlowActor {
 public:
  static constexpr std::int32_t kNoLifeLimit = std::numeric_limits<std::int32_t>::max();

  virtual ~cChara() = default;

  bool Alive() const { return dead == 0; }
  bool Squeezed() const { return (blockedL && blockedR) || (blockedU && blockedD); }

  // Takes `data` as its own type and its statuses from it, and puts its hit
  // box into the 32 x 32 cell at (cellLeft, cellTop).
  void SetUp(const cCharaData& data, const std::array<cBodyBox, 2>& boxes, double cellLeft,
             double cellTop, const cJudgeValues& judge);
  // The cell the hit box sits in.
  double CellLeft() const { return left - boxOffsetX[Facing()]; }
  double CellTop() const { return top - boxOffsetY[Facing()]; }
  void UpdateRect() {
    right = left + width - 1;
    bottom = top + height - 1;
  }
  // Start of a sub-step: the rectangle the squeeze checks go back to.
  void KeepRect();
  void RestoreKeptRect();

  // One sub-step of the character's own doing; true when it is dead.
  bool Act(const cMoveEnv& env);
  // The moves of the sub-step: knock-back, or the own velocity and inertia,
  // within the speed limit, then the map's bounds. Return a MoveResult.
  std::int32_t MoveX(const cMoveEnv& env);
  std::int32_t MoveY(const cMoveEnv& env);
  void ApplyGravity(const cMoveEnv& env);
  void DecayKnockBack(std::int32_t subSteps);

  // HP += amount within 0..maxHP; true when the character died of it.
  bool ChangeHP(std::int64_t amount, bool ignoreInvincible, bool showGauge);
  // An impact of `strength` half blocks in direction (dirX, dirY); an attacker
  // that does not move pushes the way it faces (`attackerFacing` 0 left, 1 right).
  // False when the resistance took it all.
  bool ApplyImpact(std::int32_t strength, double dirX, double dirY, std::int32_t attackerFacing,
                   std::int32_t subSteps);
  // Attacks cannot hit it: its damage invincibility runs, or `attacker` hit it lately.
  bool ImmuneTo(std::int32_t attacker) const;
  // `attacker` cannot hit it again for `steps` sub-steps.
  void AddImmunity(std::int32_t attacker, std::int32_t steps);
  // One sub-step of the damage invincibility and of the attackers' immunity.
  void CountDownHitTimers();
  // 巨大化: the box grows from its base size, re-anchored horizontally.
  void SetSizeFactor(std::int32_t factor);
  // Derives flying and the block mode from the type's flying setting.
  void DeriveFlying();
  void SetStopEase(const cJudgeValues& judge);
  // One tick of a jump command of its own flows.
  virtual void Jump(const cJumpTick& /*tick*/) {}

  // Gives the character the run states of its flows, which act on the world
  // through `context`.
  void InstallFlows(cExecContext& context, const cRunScale& scale,
                    const cFlowRunner::cRules& rules);
  // Offers the character's flows of `trigger` a start; `partner` is the
  // other character of the event.
  void RunTrigger(TriggerKind trigger, std::int32_t partner = kNoId, std::int32_t attackNo = 0);
  // The final act of a dying character: only its 死亡した時 flows step.
  void StepDeathFlows();
  // Once a frame: the flows' marks, and the screen pins of the last frame.
  void ResetFrameMarks() {
    flowRunner.ResetFrameMarks();
    pinX = pinY = false;
  }
  // The animations of its flows play one sub-step on; finished ones go.
  void AdvanceFlowAnimations();
  bool StopsActing() const override { return hp <= 0 || vanishFlag != 0; }

  virtual void AddToHash(cStateHasher& hash) const;

  // What every sub-step reads comes first, so that it shares few cache lines.
  std::int32_t id = kNoId;
  std::int32_t isNpc = 1;
  std::int32_t force = 0;
  std::int32_t direction = 0;  // 0 left, 1 right
  std::int32_t dead = 0;
  std::int32_t appearanceOnce = 0, appeared = 0;
  std::int32_t active = 0, inRange = 0, onScreen = 0;
  std::int32_t ignoreRangeX = 0, ignoreRangeY = 0;
  std::int32_t processed = 0, processedBefore = 0;
  std::int32_t vanishFlag = 0;
  std::int32_t lifeTime = kNoLifeLimit;
  std::int32_t hp = 0;
  std::int32_t damageTimer = 0;
  std::int32_t flying = 0;
  std::int8_t flyBlockMode = 1;  // 0 pass through blocks, 1 hit them, 2 die on them
  std::int32_t airCounter = 0, airborne = 0, jumping = 0, riseEnded = 0, headHit = 0;
  std::int32_t riding = 0;
  std::int32_t blockedL = 0, blockedR = 0, blockedU = 0, blockedD = 0;
  std::int32_t standBlock = kNoCell, lastStandBlock = kNoCell;
  std::int32_t width = 16, height = 16;
  std::int32_t baseWidth = 16, baseHeight = 16;
  std::int32_t decayX = 1, decayY = 1;
  std::int32_t knocked = 0;
  std::int32_t gravityOff = 0;
  std::int32_t movedByCommand = 0;

  double left = 0, top = 0, right = -1, bottom = -1;
  double vx = 0, vy = 0;
  double inertiaX = 0, inertiaY = 0;
  double stopEase = 0;
  double knockX = 0, knockY = 0, lastKnockY = 0;
  std::array<double, 4> keptRect{};  // left, top, right, bottom at the start of the sub-step
  std::array<std::int32_t, 2> boxOffsetX{}, boxOffsetY{};  // by direction
  std::array<std::int32_t, 2> baseOffsetX{}, baseOffsetY{};
  cSmallList<cHitImmunity, 4> hitImmunity;

  // The character's own copy of its type: its statuses live here.
  cCharaData type;
  cFlowRunner flowRunner;
  cSmallList<cFlowAnimation, 2> flowAnimations;
  // The world the flows act on; none for a character outside play.
  cExecContext* context = nullptr;

  std::int16_t cloneValue = 0;
  std::int32_t playerNumber = 0;
  std::array<cBodyBox, 2> bodyBoxes{};  // walking, flying
  std::int32_t squeezeGrace = 0;
  std::array<double, 4> savedRect{};
  std::int32_t savedRectValid = 0;

  std::int32_t sp = 0;
  std::array<std::int32_t, kCharaVariables> charVars{};
  // The HP gauge drawn after a change: frames left and the value it moves from.
  std::int32_t hpGaugeFrames = 0, hpGaugeFrom = 0;

  std::int32_t parent = kNoId;
  std::int32_t creditParent = 0;
  std::int8_t creditAttack = 0;
  std::array<std::int32_t, kTargetSlots> targetSlots{kNoId, kNoId, kNoId, kNoId};
  cSmallList<cCharaLink, 4> backLinks;

  std::int32_t hiddenThisStep = 0;
  std::int32_t heldItem = -1;  // index of the placed item carried; -1 none

  // The block character ridden, and where it was when last followed.
  std::int32_t riddenId = kNoId;
  double rideLeft = 0, rideTop = 0;
  std::int32_t lastWallSide = 0;  // 0 left, 1 right
  // The block character that last stopped it sideways, and its left edge then.
  std::int32_t sideContactId = kNoId;
  double sideContactLeft = 0;
  // Where its picture stays on the screen for the rest of the frame.
  bool pinX = false, pinY = false;
  std::int32_t pinnedX = 0, pinnedY = 0;
  // Priority of the basic animation asked for in this sub-step.
  std::int32_t requestPriority = 0;
  std::int32_t animation = kAnimeStand;
  std::int32_t animationTick = 0;  // frames on the current step
  std::int32_t animationStep = 0;
  std::int32_t requestedAnimation = -1;  // asked for by a command this act; -1 none

 protected:
  cChara() = default;
  cChara(const cChara&) = default;
  cChara(cChara&&) noexcept = default;
  cChara& operator=(const cChara&) = default;
  cChara& operator=(cChara&&) noexcept = default;

  std::int32_t Facing() const { return direction == 1 ? 1 : 0; }
  // The box of the current mode, scaled by the size factor, in the cell.
  void ApplyBodyBox();
  // Brings the rectangle up to date after a change of left / of top, holding
  // it to the map's bounds; returns the MoveResult the bounds lead to.
  virtual std::int32_t BoundX(const cMoveEnv& env) = 0;
  virtual std::int32_t BoundY(const cMoveEnv& env) = 0;
  // Start of the act: the velocity of this sub-step and the marks that last
  // one act.
  virtual void BeginAct(const cMoveEnv& env);
  // After the flows of the act have run (the hero's pending block summons).
  virtual void AfterFlows() {}
  virtual void EndAct() {}
  virtual bool DeadAfterAct() const { return hp <= 0; }
  // Inertia lost on top of stopEase (the hero's speed-change blocks).
  virtual void SlowInertiaX(const cMoveEnv& /*env*/) {}
  // Velocity of this sub-step for a character of no special kind: the
  // auto-scroll when it moves with it, else none (a walker keeps falling).
  void ResetVelocityAsNpc(const cMoveEnv& env);
  void SetAnimation(std::int32_t number);

 private:
  // The running flows of the character take one step.
  void StepFlows();
};

}  // namespace vex
