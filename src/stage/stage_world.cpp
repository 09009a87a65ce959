/*
 * Runs the stage's simulation, one call of Frame per frame. Frame takes the keys, counts the
 * clocks and runs the sub-steps, in which the scroll, the characters and the shots move and then
 * contests and item pick-ups are settled. A part that must stop the sub-step returns a StepEnd,
 * which RunSubStep passes up and Frame turns into a FrameEnd. Walks over the characters skip nodes
 * marked as removed, and the lists are swept after each sub-step. StateHash condenses the state
 * into one number.
 */
#include "stage/stage_world.h"

#include <algorithm>

#include "core/checked.h"
#include "core/state_hash.h"
#include "data/path_helpers.h"
#include "data/project.h"
#include "flow/cond_eval.h"
#include "input/key_state.h"
#include "stage/chara_animation.h"

namespace vex {

namespace {
// Game time counts frames, whatever the pacing rate.
constexpr std::int32_t kFramesPerSecond = 60;
// In hundredths of a second: 5999.99 seconds, or 99 minutes 59.99.
constexpr std::int32_t kMaxPlayTime = 599999;
// These three index removeOffscreen, one switch for each kind of thing that can be removed.
constexpr std::size_t kCharaMargin = 0;
constexpr std::size_t kBlockCharaMargin = 1;
constexpr std::size_t kItemMargin = 2;

// A group number the 60 marks can hold; -1 for none.
std::int32_t GroupOf(const cChara& c) {
  if (c.type.inGroup == 0 || c.type.groupNo < 0 || c.type.groupNo >= kGroupCount) return -1;
  return c.type.groupNo;
}
}  // namespace

cStageWorld::cStageWorld(cProject& project)
    : project(project),
      stageVariables(kStageVariables, 0),
      items(project.stage, project.commonPalette, hero, env, tally, moveRules, animationFrames,
            *this) {
  charas.SetLinkWatcher(&shots);
  // Both feed the same shows that Frame advances and KillHero adds the death to.
  moves.SetShowRequests(&shows);
  contest.SetShowRequests(&shows);
  heroBlockSummons.reserve(8);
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
  // The drawing of the last frame has shown them.
  items.ClearPopupRequests();
  TakeKeys(keys);
  AdvancePlayTime();
  // When time runs out the frame ends here: no sub-step runs, and animations and shows stand
  // still.
  if (CountDownTimeLimit()) {
    if (KillHero()) return FrameEnd::StageEnd;
    return HeroDeathPlayedOut() ? FrameEnd::Miss : FrameEnd::Played;
  }
  ClearFrameMarks();
  // Counted from 1; RunSubStep relies on that for its first-sub-step work and for its place in
  // processSchedule.
  for (std::int32_t s = 1; s <= env.judge.subSteps; ++s) {
    subStep = s;
    ++subStepCount;
    const StepEnd end = RunSubStep();
    // The marks and sweeps come before the result is looked at, so a sub-step that was cut short
    // is tidied up too.
    shotUpdate.FinishMarks();
    charas.Sweep();
    shots.Sweep();
    items.Sweep();
    if (end == StepEnd::StageEnd) return FrameEnd::StageEnd;
    if (end == StepEnd::HeroDeath) {
      // A dead hero drops the remaining sub-steps, but the frame still advances its animations and
      // shows below.
      if (KillHero()) return FrameEnd::StageEnd;
      break;
    }
    if (end == StepEnd::EndFrame) break;
  }
  AdvanceAnimations(hero, charas, project.databases);
  shows.Advance();
  // Added after Advance, so a new popup is not moved on in the frame that asked for it.
  shows.AddPopups(items.PopupRequests());
  MarkShownBlocks();
  return HeroDeathPlayedOut() ? FrameEnd::Miss : FrameEnd::Played;
}

// Called at most once a frame and true just once per death. With heroDeathFrames at 60, the first
// 59 calls after the effect return false, the 60th returns true, and at 0 the count rests.
bool cStageWorld::HeroDeathPlayedOut() {
  if (hero.Alive() || heroDeathFrames == 0) return false;
  // A second of the stage's frames after the death effect has ended.
  if (shows.DeathShowing(hero.id)) return false;
  return --heroDeathFrames == 0;
}

void cStageWorld::RestartHeroAnimation() {
  hero.animation = hero.flying ? kAnimeFly : kAnimeStand;
  hero.animationTick = 0;
  hero.animationStep = 0;
}

// Keeps the order with its numbers and path settled. The later blocks overrule the earlier ones,
// so their sequence matters.
void cStageWorld::ClearStage(const cStageClearOrder& order) {
  clearOrder = order;
  if (order.kind == cStageClearOrder::kByPath && !order.stagePath.empty())
    clearOrder.stagePath = PathInsideGame(project.root, order.stagePath) + ".";
  // From stage 3 the order asks for 4; an order by path keeps the current number instead.
  if (order.kind == cStageClearOrder::kNextStage)
    clearOrder.stageNumber = project.progress.stageNo + 1;
  if (order.kind == cStageClearOrder::kByPath) clearOrder.stageNumber = project.progress.stageNo;
  // The walker stays on the world map.
  if (order.setMapPosition) {
    const cWorldMap& map = project.worldMap;
    // The inner max keeps the upper bound from falling below 0 on an empty map, where std::clamp
    // would have no valid range.
    clearOrder.mapX = std::clamp(order.mapX, 0, std::max(map.width - 1, 0));
    clearOrder.mapY = std::clamp(order.mapY, 0, std::max(map.height - 1, 0));
  }
  // The world is finished: no stage follows.
  if (order.kind == cStageClearOrder::kWorldClear) {
    clearOrder.stageNumber = 0;
    clearOrder.stagePath.clear();
  }
  // Where the next stage starts is read when it is set up.
  if (order.setStart) {
    cGameProgress& progress = project.progress;
    progress.nextStartOn = 1;
    progress.nextStartX = std::clamp(order.startX, 0, 999);
    progress.nextStartY = std::clamp(order.startY, 0, 999);
    // Facing 2 keeps the direction the hero has at this moment, 1 gives 1, and other values give
    // 0.
    progress.nextStartDir = order.facing == 2 ? hero.direction : (order.facing == 1 ? 1 : 0);
  }
  tally.stageEndRequest = 1;
}

void cStageWorld::TakeKeys(const cKeyState& keys) {
  // Only the raw state is copied. The edge lists in heroKeys carry the history from frame to
  // frame, and assigning the whole struct would overwrite them.
  heroKeys.direction = keys.direction;
  heroKeys.buttons = keys.buttons;
  UpdateEdgeLists(heroKeys);
}

void cStageWorld::ResetKeys() {
  // Must come before the reserves, since the assignment replaces the lists and their room with
  // them.
  heroKeys = cKeyState{};
  // Room for a full list and the run that pushes its oldest out.
  for (auto& runs : heroKeys.directionEdges)
    runs.reserve(kEdgeListLength + 1);
  for (auto& runs : heroKeys.buttonEdges)
    runs.reserve(kEdgeListLength + 1);
}

// Keys 0 to 9 are the direction lists and the buttons follow from 10, so key 12 is buttonEdges[2].
// Other numbers give null.
const std::vector<cKeyEdge>* cStageWorld::KeyRuns(int key) const {
  if (key >= 0 && key < 10) return &heroKeys.directionEdges[static_cast<std::size_t>(key)];
  if (key >= 10 && key < 10 + kButtonEdgeLists)
    return &heroKeys.buttonEdges[static_cast<std::size_t>(key - 10)];
  return nullptr;
}

int cStageWorld::RunCount(int key) const {
  const std::vector<cKeyEdge>* runs = KeyRuns(key);
  return runs ? static_cast<int>(runs->size()) : 0;
}

// Needs a key that KeyRuns knows and a run below RunCount(key), which is 0 for an unknown key. The
// same holds for RunFrames.
bool cStageWorld::RunPressed(int key, int run) const {
  return CheckedAt(*KeyRuns(key), run).pressed != 0;
}

std::int32_t cStageWorld::RunFrames(int key, int run) const {
  return CheckedAt(*KeyRuns(key), run).frames;
}

void cStageWorld::AdvancePlayTime() {
  ++playTicks;
  // Worked out from the tick count each time, so rounding does not add up: 1 tick gives 1, 90
  // ticks give 150.
  playTime = static_cast<std::int32_t>(
      std::min<std::uint64_t>(playTicks * 100 / kFramesPerSecond, kMaxPlayTime));
}

// True when the time is up and the hero still lives. A dead hero gives false, so the death is not
// started again while it plays out.
bool cStageWorld::CountDownTimeLimit() {
  if (noTimeLimit) return false;
  if (++secondFrames == kFramesPerSecond) {
    secondFrames = 0;
    // A limit set above kMaxTimeLeft is also brought down here, at the first full second.
    timeLeft = std::min(timeLeft - 1, kMaxTimeLeft);
  }
  if (timeLeft > 0) return false;
  timeLeft = 0;
  return hero.Alive();
}

// Screen-position pins will be cleared here too.
void cStageWorld::ClearFrameMarks() {
  hero.ResetFrameMarks();
  for (std::int32_t node = charas.First(); node != cCharaList::kEnd; node = charas.Next(node)) {
    if (charas.Removed(node)) continue;
    cNpc& npc = charas.At(node);
    // Dead characters keep their marks.
    if (npc.Alive()) npc.ResetFrameMarks();
  }
}

// The hero's life is asked again before each part because the part before may have ended it. With
// the hero dead the scroll and the shots still move, but other characters, contests and pick-ups
// wait.
StepEnd cStageWorld::RunSubStep() {
  BeginSubStep();
  AdvanceScroll();
  if (hero.Alive()) {
    if (const StepEnd end = moves.MoveBlockCharas(); end != StepEnd::GoOn) return end;
  }
  contacts.CollectBlockCharas();
  if (hero.Alive()) {
    // The result is held back until the pending flow changes have run; returning at once would
    // leave them waiting.
    const StepEnd end = moves.MoveHero();
    // An act that ended early left its flow changes for here.
    codeHost.RunPendingFlowChanges();
    if (end != StepEnd::GoOn) return end;
  }
  if (hero.Alive()) {
    if (const StepEnd end = moves.MoveOtherCharas(); end != StepEnd::GoOn) return end;
  }
  const bool firstSubStep = subStep == 1;
  MoveShots(firstSubStep);
  // Done once a frame, after the first sub-step's movement.
  if (firstSubStep && hero.Alive()) RemoveOffscreen();
  if (hero.Alive()) {
    if (const StepEnd end = ApplyStandingBlockItem(); end != StepEnd::GoOn) return end;
    // The schedule has one entry per sub-step, counted from 0 while subStep counts from 1.
    const bool shotsAgainstCharas = processSchedule[static_cast<std::size_t>(subStep - 1)] != 0;
    if (const StepEnd end = RunForceContest(shotsAgainstCharas); end != StepEnd::GoOn) return end;
  }
  if (hero.Alive()) {
    if (const StepEnd end = PickUpItems(); end != StepEnd::GoOn) return end;
  }
  return StepEnd::GoOn;
}

bool cStageWorld::Appears(cChara& c) {
  const std::vector<cCondition>& conditions = c.type.conditions;
  // With appearanceOnce set, a character that has met its conditions once stays, and they are not
  // evaluated again.
  if (conditions.empty() || (c.appearanceOnce && c.appeared)) return true;
  const cActingScope self(*this, c.id);
  if (!EvaluateConditionList(conditions, c.type.appearMode, *this)) return false;
  c.appeared = 1;
  return true;
}

// Left and top edges count as on the screen, the far edges do not: with the scroll at 100, a right
// of 100 is on and 99 is off.
bool cStageWorld::OnScreen(const cChara& c) const {
  return c.right >= ScrollX() && c.left < ScrollX() + kScreenW && c.bottom >= ScrollY() &&
         c.top < ScrollY() + kScreenH;
}

// Renews the same marks as BeginSubStep but runs no timers and removes nothing.
void cStageWorld::UpdateActivation() {
  MarkInRange();
  for (std::int32_t node = charas.First(); node != cCharaList::kEnd; node = charas.Next(node))
    if (!charas.Removed(node)) MarkProcessed(charas.At(node));
  shotUpdate.MarkOnScreen();
  items.UpdateActivation();
}

void cStageWorld::MarkInRange() {
  groupMarks.fill(0);
  hero.active = Appears(hero) ? 1 : 0;
  hero.onScreen = OnScreen(hero) ? 1 : 0;
  // Ranges first: a group is awake when any of its members is in range,
  // wherever that member stands in the list.
  for (std::int32_t node = charas.First(); node != cCharaList::kEnd; node = charas.Next(node)) {
    if (charas.Removed(node)) continue;
    cNpc& npc = charas.At(node);
    npc.active = Appears(npc) ? 1 : 0;
    npc.onScreen = OnScreen(npc) ? 1 : 0;
    // An ignored axis always passes, so a character can be bound to the screen in one direction
    // only.
    const bool inX =
        npc.ignoreRangeX || (npc.right >= ScrollX() && npc.left < ScrollX() + kScreenW);
    const bool inY =
        npc.ignoreRangeY || (npc.bottom >= ScrollY() && npc.top < ScrollY() + kScreenH);
    npc.inRange = inX && inY ? 1 : 0;
    const std::int32_t group = GroupOf(npc);
    if (npc.inRange && group >= 0) groupMarks[static_cast<std::size_t>(group)] = 1;
  }
}

// Needs the groupMarks of a finished MarkInRange, as any member may have woken the group.
void cStageWorld::MarkProcessed(cNpc& npc) {
  const std::int32_t group = GroupOf(npc);
  const bool awake = npc.inRange || (group >= 0 && groupMarks[static_cast<std::size_t>(group)]);
  // Out of range, a walker still finishes its jump or fall.
  const bool finishing = !npc.flying && (npc.jumping || (npc.airborne && npc.processedBefore));
  npc.processed = awake || finishing ? 1 : 0;
  if (!npc.processed) return;
  npc.processedBefore = 1;
  // Once processed, such a character is in range everywhere from the next MarkInRange on.
  if (npc.type.keepActive == 1) npc.ignoreRangeX = npc.ignoreRangeY = 1;
}

namespace {
// Start of a sub-step: the hit timers run and the rectangle the squeeze
// checks go back to is kept.
void KeepForSubStep(cChara& c) {
  c.CountDownHitTimers();
  c.blockedL = c.blockedR = c.blockedU = c.blockedD = 0;
  c.KeepRect();
}
}  // namespace

void cStageWorld::BeginSubStep() {
  // One walk over the characters does what would take three: the marks of
  // each character and its timers touch only itself, and what a removal
  // changes in others (links, forces, shots) none of them reads.
  MarkInRange();
  shotUpdate.BeginMarks();
  items.UpdateActivation();
  const bool lifeTimesRun = hero.Alive();
  for (std::int32_t node = charas.First(); node != cCharaList::kEnd;) {
    // Fetched first, because the character may be removed below.
    const std::int32_t next = charas.Next(node);
    if (!charas.Removed(node)) {
      cNpc& npc = charas.At(node);
      MarkProcessed(npc);
      // Counted in sub-steps and tested after the decrement: a lifeTime of 2 lasts two sub-steps
      // and ends in the third. The count stands still while the hero is dead.
      if (lifeTimesRun && npc.lifeTime != cChara::kNoLifeLimit && --npc.lifeTime < 0)
        charas.Remove(npc);
      else
        KeepForSubStep(npc);
    }
    node = next;
  }
  if (lifeTimesRun) items.CountDownLifeTimes();
  KeepForSubStep(hero);
  hero.KeepStepState();
}

// Axis 0 is X and 1 is Y; other values change nothing. The speed in env is a copy, renewed here at
// once because AdvanceScroll would do so only in the next sub-step.
void cStageWorld::SetAutoScroll(std::int32_t axis, bool on) {
  const cStageData& stage = project.stage;
  const std::int32_t n = env.judge.subSteps;
  if (axis == 0) {
    env.bounds.X().SetAuto(on, stage.autoScrollXSpeed, n);
    env.scrollSpeedX = env.bounds.X().SyncSpeed();
  } else if (axis == 1) {
    env.bounds.Y().SetAuto(on, stage.autoScrollYSpeed, n);
    env.scrollSpeedY = env.bounds.Y().SyncSpeed();
  }
}

bool cStageWorld::AutoScrollOn(std::int32_t axis) const {
  if (axis == 0) return env.bounds.X().autoOn != 0;
  if (axis == 1) return env.bounds.Y().autoOn != 0;
  return false;
}

void cStageWorld::AdvanceScroll() {
  cScrollAxis& x = env.bounds.X();
  cScrollAxis& y = env.bounds.Y();
  x.Advance();
  y.Advance();
  env.scrollSpeedX = x.SyncSpeed();
  env.scrollSpeedY = y.SyncSpeed();
}

void cStageWorld::RemoveOffscreen() {
  const cStageData& stage = project.stage;
  if (removeOffscreen[kCharaMargin]) RemoveBeyondMargin(stage.charaMargin, false);
  if (removeOffscreen[kBlockCharaMargin]) RemoveBeyondMargin(stage.blockCharaMargin, true);
  if (removeOffscreen[kItemMargin]) items.RemoveBeyondMargin();
}

// Margins are in blocks beyond the screen edge, and a side that is switched off removes nothing.
// With a margin of 0 a character goes as soon as it fails OnScreen's test for that side.
void cStageWorld::RemoveBeyondMargin(const cMarginRecord& m, bool blockCharas) {
  for (std::int32_t node = charas.First(); node != cCharaList::kEnd;) {
    const std::int32_t next = charas.Next(node);
    if (!charas.Removed(node)) {
      cNpc& npc = charas.At(node);
      const bool beyond =
          (m.leftOn && npc.right < ScrollX() - kBlock * m.leftMargin) ||
          (m.rightOn && npc.left >= ScrollX() + kScreenW + kBlock * m.rightMargin) ||
          (m.topOn && npc.bottom < ScrollY() - kBlock * m.topMargin) ||
          (m.bottomOn && npc.top >= ScrollY() + kScreenH + kBlock * m.bottomMargin);
      // Both sides are bool, so each character answers to one of the two margin records and not to
      // the other.
      if ((npc.type.isBlockChara != 0) == blockCharas && beyond) charas.Remove(npc);
    }
    node = next;
  }
}

// Turns the touch result into a StepEnd; a result other than these two lets the sub-step go on.
StepEnd cStageWorld::ApplyStandingBlockItem() {
  switch (touch.BlockItem(hero)) {
    case kTouchStageEnd:
      return StepEnd::StageEnd;
    case kTouchHeroDies:
      return StepEnd::HeroDeath;
    default:
      return StepEnd::GoOn;
  }
}

StepEnd cStageWorld::PickUpItems() {
  switch (items.PickUp()) {
    case kItemStageEnd:
      return StepEnd::StageEnd;
    case kItemHeroDies:
      return StepEnd::HeroDeath;
    default:
      return StepEnd::GoOn;
  }
}

// True when the death itself ends the stage; then no sound, effect or countdown is started.
bool cStageWorld::KillHero() {
  if (moves.Die(hero) == StepEnd::StageEnd) return true;
  tally.sounds.Add(kSoundHeroDeath);
  // At least 1, because 0 means no countdown is running and the miss would not be reported.
  heroDeathFrames = std::max(paceRate, 1);
  shows.ShowDeath(hero);
  return false;
}

// State that play changes and that affects later frames belongs in here, including values kept in
// the project.
std::uint64_t cStageWorld::StateHash() const {
  cStateHasher hash;
  hash.Add(frameCount);
  hash.Add(random.State());
  // The common variables live in the run's progress, but play changes them.
  const auto addList = [&hash](const std::vector<std::int32_t>& list) {
    // The length goes in first, so that values moving from one list to the next change what is
    // hashed.
    hash.Add(list.size());
    for (std::int32_t v : list)
      hash.AddInt(v);
  };
  addList(stageVariables);
  addList(project.progress.commonVariables);

  const cJudgeValues& judge = env.judge;
  hash.AddInt(judge.subSteps);
  hash.AddDouble(judge.maxSpeed);
  hash.AddDouble(judge.maxSpeedPerStep);
  hash.AddDouble(judge.gravityPerStep);
  hash.AddInt(judge.airFrames);
  hash.AddInt(judge.stepsPerTenth);
  env.bounds.X().AddToHash(hash);
  env.bounds.Y().AddToHash(hash);
  blockMap.AddToHash(hash);
  hash.AddDouble(env.heroJumpScale);
  hash.AddDouble(env.scrollSpeedX);
  hash.AddDouble(env.scrollSpeedY);
  hash.AddInt(paceRate);
  hash.AddBytes(processSchedule);
  hash.AddInt(timeLeft);
  hash.AddBool(noTimeLimit);
  hash.AddInt(secondFrames);
  hash.Add(playTicks);
  hash.AddInt(playTime);
  hash.AddInt(subStep);
  hash.Add(subStepCount);
  hash.AddInt(heroDeathFrames);
  hash.AddInt(tally.stageScore);
  hash.AddInt(tally.stageEndRequest);
  for (std::int32_t v : {clearOrder.kind, clearOrder.stageNumber, clearOrder.mapX, clearOrder.mapY,
                         clearOrder.startX, clearOrder.startY, clearOrder.facing})
    hash.AddInt(v);
  hash.AddBool(clearOrder.setMapPosition);
  hash.AddBool(clearOrder.setStart);
  hash.AddBytes({reinterpret_cast<const std::uint8_t*>(clearOrder.stagePath.data()),
                 clearOrder.stagePath.size()});
  hash.AddBool(tally.hpCheckEnabled);
  hash.AddBytes(groupMarks);
  hash.AddBytes(shownBlocks);
  hash.AddInt(shownColumn0);
  hash.AddInt(shownRow0);
  hash.AddBytes(removeOffscreen);
  // The same range KeyRuns accepts, so the pointer is not null here.
  for (int key = 0; key < 10 + kButtonEdgeLists; ++key) {
    const std::vector<cKeyEdge>& runs = *KeyRuns(key);
    hash.Add(runs.size());
    for (const cKeyEdge& e : runs) {
      hash.AddInt(e.pressed);
      hash.AddInt(e.frames);
    }
  }
  // Flows change these too.
  hash.AddInt(livesLeft);
  hash.AddInt(project.stage.autoScrollXSpeed);
  hash.AddInt(project.stage.autoScrollYSpeed);
  codeHost.AddToHash(hash);
  hero.AddToHash(hash);
  charas.AddToHash(hash);
  shots.AddToHash(hash);
  items.AddToHash(hash);
  shows.AddToHash(hash);
  // Of the layers only the shown flag is added.
  for (const cBackLayer& layer : project.stage.backLayers)
    hash.AddInt(layer.shown);
  return hash.Value();
}

}  // namespace vex
