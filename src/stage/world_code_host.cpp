/*
 * Connects code programs and status commands to the live stage world. Characters are passed by id
 * and looked up again on each call, so a character that has gone reads as a neutral value and
 * writes to it are dropped. Most writes store the raw value with no range check, but a few must
 * also update something that depends on it: stop ease, auto-scroll speed and the lives kept in the
 * run's progress. ChangeGauge is the bounded route for SP, in contrast to SetStatus.
 */
#include "stage/world_code_host.h"

#include <algorithm>

#include "core/checked.h"
#include "data/project.h"
#include "stage/stage_world.h"

namespace vex {

namespace {

// As long as the HP change shows its gauge.
constexpr std::int32_t kGaugeFrames = 120;

// Character variable `number`, reported and variable 0 used when outside them.
template <class C>
auto& CharaVariableOf(C& c, std::int64_t number) {
  // Returns a reference, so the same helper serves reading and writing, and its template parameter
  // keeps a const character const. A write to a number outside the range, such as -1, is reported
  // and then lands in variable 0.
  if (number >= 0 && number < kCharaVariables) return c.charVars[static_cast<std::size_t>(number)];
  ReportAccessFault(
      detail::FormatAccessFault('V', number, c.charVars.size(), sizeof(std::int32_t)));
  return c.charVars[0];
}

// Relies on the variable statuses being consecutive from kVar1: kVar1 gives 1 and the fourth after
// it gives 5. Statuses before kVar1 give 0 or less, which callers reject.
std::int32_t CodeVariableNumber(CodeStatus status) {
  return static_cast<std::int32_t>(status) - static_cast<std::int32_t>(CodeStatus::kVar1) + 1;
}

}  // namespace

cChara* cWorldCodeHost::Find(std::int32_t id) {
  return world.charas.Find(id);
}

const cChara* cWorldCodeHost::Find(std::int32_t id) const {
  return world.charas.Find(id);
}

std::int32_t cWorldCodeHost::Hero() const {
  return world.hero.id;
}

std::int32_t cWorldCodeHost::Target(std::int32_t chara, int slot) const {
  const cChara* c = Find(chara);
  if (!c || slot < 0 || slot >= kTargetSlots) return kNoCodeChara;
  // The stored id is returned as it is, without checking that the character still exists.
  return c->targetSlots[static_cast<std::size_t>(slot)];
}

std::int32_t cWorldCodeHost::CommonVariable(int number) const {
  return world.CommonVariable(number);
}

void cWorldCodeHost::SetCommonVariable(int number, std::int32_t value) {
  world.SetCommonVariable(number, value);
}

std::int32_t cWorldCodeHost::StageVariable(int number) const {
  return world.StageVariable(number);
}

void cWorldCodeHost::SetStageVariable(int number, std::int32_t value) {
  world.SetStageVariable(number, value);
}

std::int32_t cWorldCodeHost::Status(std::int32_t chara, CodeStatus status) const {
  const cChara* c = Find(chara);
  if (!c) return 0;
  const cCharaData& t = c->type;
  switch (status) {
    case CodeStatus::kHp:
      return c->hp;
    case CodeStatus::kSp:
      return c->sp;
    case CodeStatus::kMaxHp:
      return t.maxHP;
    case CodeStatus::kMaxSp:
      return t.maxSP;
    case CodeStatus::kCharaId:
      return t.charaId;
    case CodeStatus::kLayer:
      return t.layer;
    case CodeStatus::kMark:
      return t.markNumber;
    case CodeStatus::kSight:
      return t.sight;
    case CodeStatus::kBodyPower:
      return t.bodyPower;
    case CodeStatus::kBodyImpact:
      return t.bodyImpact;
    case CodeStatus::kDefence:
      return t.defence;
    case CodeStatus::kImpactResist:
      return t.impactResist;
    case CodeStatus::kStopEase:
      return t.stopEase;
    case CodeStatus::kScore:
      return t.score;
    default: {
      const std::int32_t k = CodeVariableNumber(status);
      // Variable 0 can't be reached through a status. Numbers outside the range read as 0 here
      // without the fault report that CharaVariable makes.
      return k >= 1 && k < kCharaVariables ? c->charVars[static_cast<std::size_t>(k)] : 0;
    }
  }
}

// Several fields are narrower than the incoming value, so the casts keep just the low bits: 300
// written to an 8-bit field is stored, and read back by Status, as 44.
void cWorldCodeHost::SetStatus(std::int32_t chara, CodeStatus status, std::int32_t v) {
  cChara* c = Find(chara);
  if (!c) return;
  cCharaData& t = c->type;
  switch (status) {
    case CodeStatus::kHp:
      // Stored without clamping to maxHP and without asking for an HP check; RequestHpCheck is a
      // separate call.
      c->hp = v;
      break;
    case CodeStatus::kSp:
      c->sp = v;
      break;
    case CodeStatus::kMaxHp:
      // Lowering a maximum doesn't pull the current HP down with it.
      t.maxHP = v;
      break;
    case CodeStatus::kMaxSp:
      t.maxSP = v;
      break;
    case CodeStatus::kCharaId:
      t.charaId = static_cast<std::int8_t>(v);
      break;
    case CodeStatus::kLayer:
      t.layer = static_cast<std::int8_t>(v);
      break;
    case CodeStatus::kMark:
      t.markNumber = static_cast<std::int16_t>(v);
      break;
    case CodeStatus::kSight:
      // The sight overlay reads it each frame; nothing else derives from it.
      t.sight = static_cast<std::int8_t>(v);
      break;
    case CodeStatus::kBodyPower:
      t.bodyPower = v;
      break;
    case CodeStatus::kBodyImpact:
      t.bodyImpact = static_cast<std::int8_t>(v);
      break;
    case CodeStatus::kDefence:
      t.defence = v;
      break;
    case CodeStatus::kImpactResist:
      t.impactResist = static_cast<std::int8_t>(v);
      break;
    case CodeStatus::kStopEase:
      t.stopEase = static_cast<std::int16_t>(v);
      // Must follow the store, so that the character's stopping behaviour is set up from the new
      // value.
      c->SetStopEase(world.env.judge);
      break;
    case CodeStatus::kScore:
      t.score = v;
      break;
    default: {
      const std::int32_t k = CodeVariableNumber(status);
      // A status that is neither a named field nor a valid variable is ignored.
      if (k >= 1 && k < kCharaVariables) c->charVars[static_cast<std::size_t>(k)] = v;
      break;
    }
  }
}

std::int32_t cWorldCodeHost::System(CodeSystem value) const {
  switch (value) {
    case CodeSystem::kTime:
      // With no limit, programs see a constant 999, the largest value the three-digit timer can
      // show.
      return world.noTimeLimit ? 999 : world.timeLeft;
    case CodeSystem::kScrollX:
      return world.project.stage.autoScrollXSpeed;
    case CodeSystem::kScrollY:
      return world.project.stage.autoScrollYSpeed;
    case CodeSystem::kScore:
      return world.tally.stageScore;
    case CodeSystem::kLives:
      return world.livesLeft;
  }
  return 0;
}

void cWorldCodeHost::SetSystem(CodeSystem value, std::int32_t v) {
  switch (value) {
    case CodeSystem::kTime:
      // Without a limit the time never counts and always reads full.
      if (!world.noTimeLimit) world.timeLeft = v;
      break;
    case CodeSystem::kScrollX:
    case CodeSystem::kScrollY: {
      const std::int32_t axis = value == CodeSystem::kScrollX ? 0 : 1;
      cStageData& stage = world.project.stage;
      (axis == 0 ? stage.autoScrollXSpeed : stage.autoScrollYSpeed) = v;
      // Passing the axis's present on/off state hands on the new speed without switching scrolling
      // on or off.
      world.SetAutoScroll(axis, world.AutoScrollOn(axis));
      break;
    }
    case CodeSystem::kScore:
      world.tally.stageScore = v;
      break;
    case CodeSystem::kLives:
      // The scene counts the lives in the run's progress between stages.
      world.livesLeft = v;
      // Both copies have to change together; System and the status bar read the one in the world.
      world.project.progress.livesLeft = v;
      break;
  }
}

int cWorldCodeHost::RandomRange(int a, int b) {
  return world.RandomRange(a, b);
}

void cWorldCodeHost::RequestHpCheck() {
  world.EnableHpCheck();
}

// Call this after the HP has changed, because the starting point is worked back from the current
// value: HP 70 after a change of -30 gives a gauge starting at 100.
void cWorldCodeHost::StartGauges(std::int32_t chara, std::int32_t hpChange,
                                 std::int32_t /*spChange*/) {
  // Only HP has a gauge drawn over the character.
  cChara* c = Find(chara);
  if (!c || hpChange == 0) return;
  c->hpGaugeFrames = kGaugeFrames;
  // The subtraction is done in 64 bits because two 32-bit extremes could overflow.
  c->hpGaugeFrom = static_cast<std::int32_t>(std::int64_t{c->hp} - hpChange);
}

bool cWorldCodeHost::ShortReduce() const {
  return world.project.systemData.ShortReduce();
}

std::int32_t cWorldCodeHost::CharaVariable(std::int32_t chara, int number) const {
  const cChara* c = Find(chara);
  return c ? CharaVariableOf(*c, number) : 0;
}

void cWorldCodeHost::SetCharaVariable(std::int32_t chara, int number, std::int32_t value) {
  // The assignment goes through the returned reference into the character's own variable.
  if (cChara* c = Find(chara)) CharaVariableOf(*c, number) = value;
}

bool cWorldCodeHost::Invincible(std::int32_t chara) const {
  const cChara* c = Find(chara);
  // A character that can't be found counts as not invincible.
  return c && c->type.invincible != 0;
}

void cWorldCodeHost::ChangeGauge(std::int32_t chara, bool sp, std::int64_t amount, bool gauge) {
  cChara* c = Find(chara);
  if (!c) return;
  if (!sp) {
    // HP changes are left to the character itself, and the gauge flag matters only on this path;
    // the SP path below ignores it.
    c->ChangeHP(amount, true, gauge);
    return;
  }
  // A negative maximum is treated as 0, since std::clamp needs its lower bound not to exceed its
  // upper one.
  const std::int64_t maxSP = std::max(c->type.maxSP, 0);
  // The sum is taken in 64 bits before clamping: SP 40 plus 30 with a maximum of 50 ends at 50,
  // and a large loss stops at 0.
  c->sp = static_cast<std::int32_t>(std::clamp<std::int64_t>(c->sp + amount, 0, maxSP));
}

}  // namespace vex
