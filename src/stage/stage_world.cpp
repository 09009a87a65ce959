#include "stage/stage_world.h"

#include <algorithm>

#include "core/checked.h"
#include "core/state_hash.h"
#include "data/project.h"
#include "input/key_state.h"

namespace vex {

namespace {
constexpr std::size_t kStageVariables = 1000;
// Game time counts frames, whatever the pacing rate.
constexpr std::int32_t kFramesPerSecond = 60;
constexpr std::int32_t kMaxTimeLeft = 999;
constexpr std::int32_t kMaxPlayTime = 599999;
// How long the hero's death plays before the miss is handled, until the death
// animation itself says when it is over.
constexpr std::int32_t kHeroDeathFrames = 60;
}  // namespace

cStageWorld::cStageWorld(cProject& project)
    : project(project), stageVariables(kStageVariables, 0) {}

void cStageWorld::SetStage(std::uint32_t newSeed, bool restoreStage) {
  if (restoreStage) project.stage.CopySettingsFrom(project.pristineStage);
  const cStageData& stage = project.stage;
  frameCount = 0;
  seed = newSeed;
  random.Seed(newSeed);
  judge = cJudgeValues::FromStage(stage);
  stageVariables.assign(kStageVariables, 0);
  processSchedule = MakeProcessSchedule(judge.subSteps, stage.processFrequency);
  noTimeLimit = stage.timeLimitOn == 0;
  timeLeft = noTimeLimit ? kMaxTimeLeft : stage.timeLimit;
  secondFrames = 0;
  playTicks = 0;
  playTime = 0;
  subStep = 0;
  subStepCount = 0;
  heroDead = false;
  heroDeathFrames = 0;
  stageScore = 0;
  paceRate = StagePaceRate(stage);
}

std::int32_t cStageWorld::CommonVariable(int number) const {
  return CheckedAt(project.progress.commonVariables, number);
}

void cStageWorld::SetCommonVariable(int number, std::int32_t value) {
  CheckedAt(project.progress.commonVariables, number) = value;
}

std::int32_t cStageWorld::StageVariable(int number) const {
  return CheckedAt(stageVariables, number);
}

void cStageWorld::SetStageVariable(int number, std::int32_t value) {
  CheckedAt(stageVariables, number) = value;
}

FrameEnd cStageWorld::Frame(const cKeyState& keys) {
  ++frameCount;
  TakeKeys(keys);
  AdvancePlayTime();
  if (CountDownTimeLimit()) return HeroDeathPlayedOut() ? FrameEnd::Miss : FrameEnd::Played;
  ClearFrameMarks();
  for (std::int32_t s = 1; s <= judge.subSteps; ++s) {
    subStep = s;
    ++subStepCount;
    const StepEnd end = RunSubStep();
    if (end == StepEnd::StageEnd) return FrameEnd::StageEnd;
    if (end == StepEnd::HeroDeath) {
      KillHero();
      break;
    }
  }
  return HeroDeathPlayedOut() ? FrameEnd::Miss : FrameEnd::Played;
}

bool cStageWorld::HeroDeathPlayedOut() {
  if (!heroDead || heroDeathFrames == 0) return false;
  return --heroDeathFrames == 0;
}

std::int32_t cStageWorld::HeroHP() const {
  return 0;
}

std::int32_t cStageWorld::HeroSP() const {
  return 0;
}

void cStageWorld::RestartHeroAnimation() {}

// Will keep this frame's keys as the game's input record.
void cStageWorld::TakeKeys(const cKeyState&) {}

void cStageWorld::AdvancePlayTime() {
  ++playTicks;
  playTime = static_cast<std::int32_t>(
      std::min<std::uint64_t>(playTicks * 100 / kFramesPerSecond, kMaxPlayTime));
}

bool cStageWorld::CountDownTimeLimit() {
  if (noTimeLimit) return false;
  if (++secondFrames == kFramesPerSecond) {
    secondFrames = 0;
    timeLeft = std::min(timeLeft - 1, kMaxTimeLeft);
  }
  if (timeLeft > 0) return false;
  timeLeft = 0;
  if (heroDead) return false;
  KillHero();
  return true;
}

// Will clear the per-frame trigger marks of the flows of the hero and of every
// alive character, and every screen-position pin.
void cStageWorld::ClearFrameMarks() {}

cStageWorld::StepEnd cStageWorld::RunSubStep() {
  UpdateActivation();
  if (!heroDead) CountDownLifeTimes();
  CountDownTimersAndKeepRects();
  AdvanceScroll();
  if (!heroDead) {
    if (const StepEnd end = MoveBlockCharas(); end != StepEnd::GoOn) return end;
  }
  if (!heroDead) {
    if (const StepEnd end = MoveHero(); end != StepEnd::GoOn) return end;
  }
  if (!heroDead) {
    if (const StepEnd end = MoveOtherCharas(); end != StepEnd::GoOn) return end;
  }
  const bool firstSubStep = subStep == 1;
  MoveShots(firstSubStep);
  if (firstSubStep && !heroDead) RemoveOffscreen();
  if (!heroDead) {
    if (const StepEnd end = ApplyStandingBlockItem(); end != StepEnd::GoOn) return end;
    const bool shotsAgainstCharas = processSchedule[static_cast<std::size_t>(subStep - 1)] != 0;
    if (const StepEnd end = RunForceContest(shotsAgainstCharas); end != StepEnd::GoOn) return end;
  }
  if (!heroDead) {
    if (const StepEnd end = PickUpItems(); end != StepEnd::GoOn) return end;
  }
  return StepEnd::GoOn;
}

// Will recompute which characters, items and shots are active and on screen,
// and every character's activity range (after clearing the group marks).
void cStageWorld::UpdateActivation() {}

// Will count down the life times of characters and items, removing the
// expired ones without a death.
void cStageWorld::CountDownLifeTimes() {}

// Will count down the invincibility and immunity timers of the characters,
// then the hero's, clear their block contacts and keep their rectangles.
void cStageWorld::CountDownTimersAndKeepRects() {}

// Will advance both scroll axes by their auto-scroll speeds.
void cStageWorld::AdvanceScroll() {}

// Will run the flows, act and moves of the active block characters.
cStageWorld::StepEnd cStageWorld::MoveBlockCharas() {
  return StepEnd::GoOn;
}

// Will run the hero's flows, act, moves, collisions and death checks.
cStageWorld::StepEnd cStageWorld::MoveHero() {
  return StepEnd::GoOn;
}

// Will run the flows, act and moves of the other active characters.
cStageWorld::StepEnd cStageWorld::MoveOtherCharas() {
  return StepEnd::GoOn;
}

// Will move, test and age the shots, dropping finished ones and, in the first
// sub-step, those beyond their off-screen margin.
void cStageWorld::MoveShots(bool) {}

// Will remove characters, block characters and items beyond the stage's
// off-screen margins, without a death.
void cStageWorld::RemoveOffscreen() {}

// Will apply the item of the block the hero stands on.
cStageWorld::StepEnd cStageWorld::ApplyStandingBlockItem() {
  return StepEnd::GoOn;
}

// Will run the contest between the forces: body hits, shots against
// characters (only in the sub-steps the schedule marks) and shots against shots.
cStageWorld::StepEnd cStageWorld::RunForceContest(bool) {
  return StepEnd::GoOn;
}

// Will let the hero pick up the items it touches.
cStageWorld::StepEnd cStageWorld::PickUpItems() {
  return StepEnd::GoOn;
}

// Will apply the death rule to the hero; the scene plays its sound.
void cStageWorld::KillHero() {
  heroDead = true;
  heroDeathFrames = kHeroDeathFrames;
}

std::uint64_t cStageWorld::StateHash() const {
  cStateHasher hash;
  hash.Add(frameCount);
  hash.Add(random.State());
  // The common variables live in the run's progress, but play changes them.
  const auto addList = [&hash](const std::vector<std::int32_t>& list) {
    hash.Add(list.size());
    for (std::int32_t v : list)
      hash.AddInt(v);
  };
  addList(stageVariables);
  addList(project.progress.commonVariables);

  hash.AddInt(judge.subSteps);
  hash.AddDouble(judge.maxSpeed);
  hash.AddDouble(judge.maxSpeedPerStep);
  hash.AddDouble(judge.gravityPerStep);
  hash.AddInt(judge.airFrames);
  hash.AddInt(judge.stepsPerTenth);
  hash.AddInt(paceRate);
  hash.AddBytes(processSchedule);
  hash.AddInt(timeLeft);
  hash.AddBool(noTimeLimit);
  hash.AddInt(secondFrames);
  hash.Add(playTicks);
  hash.AddInt(playTime);
  hash.AddInt(subStep);
  hash.Add(subStepCount);
  hash.AddBool(heroDead);
  hash.AddInt(heroDeathFrames);
  hash.AddInt(stageScore);
  return hash.Value();
}

}  // namespace vex
