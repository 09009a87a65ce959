// Setting a stage up: the world built afresh from the stage record, its hero
// and placed characters, and the flows that run before play.
#include <algorithm>

#include "core/checked.h"
#include "core/report_log.h"
#include "data/project.h"
#include "flow/cond_eval.h"
#include "stage/chara_animation.h"
#include "stage/stage_world.h"

namespace vex {

namespace {

// Room for the shots of a busy screen; more grow the pool once.
constexpr std::size_t kShotCapacity = 256;

// Index 0 is the walking box and index 1 the flying one, the same order npcBoxes keeps for the
// other characters.
std::array<cBodyBox, 2> HeroBoxes(const cStageData& s) {
  return {cBodyBox{s.heroBodyW, s.heroBodyH, s.heroBodyBottom != 0},
          cBodyBox{s.heroFlyBodyW, s.heroFlyBodyH, s.heroFlyBodyBottom != 0}};
}

// One side switched on is enough: SetStage stores the answer per kind in removeOffscreen.
bool AnyMarginOn(const cMarginRecord& m) {
  return m.leftOn != 0 || m.rightOn != 0 || m.topOn != 0 || m.bottomOn != 0;
}

// Saturates instead of wrapping: a start cell of 40000 becomes 32767, where a plain cast would
// give -25536.
std::int16_t ToBlock(std::int32_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, INT16_MIN, INT16_MAX));
}

}  // namespace

// The order of the steps matters. The block map is built before SetUpEnv gives it its extents, the
// judgement values exist before a character is set up with them, and the start flows run once the
// counters and the tally have been reset, so what those flows change is still there when play
// begins.
bool cStageWorld::SetStage(std::uint32_t newSeed, bool restoreStage) {
  frameCount = 0;
  if (restoreStage) RestoreStage();
  const cStageData& stage = project.stage;
  seed = newSeed;
  // Seeded before a start flow can draw a number, so the start flows' draws follow from the seed
  // as well.
  random.Seed(newSeed);
  shots.Reset(kShotCapacity);
  // On failure the shots have already been reset above; the characters, the items and the hero are
  // emptied here, and the remaining steps are skipped.
  if (!blockMap.Build(stage)) {
    // Nothing of the last attempt stays in a world that cannot be played.
    charas.Reset(0);
    items.Clear();
    hero = cHero{};
    Report("stage %d x %d blocks: too large for the block map", stage.width, stage.height);
    return false;
  }
  // One figure sizes the character list, the contacts and the force contest alike.
  const std::size_t capacity = CharaCapacity();
  charas.Reset(capacity);
  contacts.Reset(capacity);
  contest.Reserve(capacity);
  SetUpEnv();
  MeasureAnimations();

  Report("A");
  CreateHero();
  Report("B");
  // Needs the hero's rectangle from CreateHero and the map bounds from SetUpEnv.
  CentreScrollOnHero();
  stageVariables.assign(kStageVariables, 0);
  Report("10");
  CreatePlacedCharas();
  items.Reset();
  Report("11");
  Report("12");
  // The hero joins first, then the placed characters in list order. Summoned ones join later, in
  // SummonChara.
  charas.JoinForce(hero);
  for (std::int32_t node = charas.First(); node != cCharaList::kEnd; node = charas.Next(node))
    charas.JoinForce(charas.At(node));
  Report("C");
  Report("D");
  // The order of the entries is characters, block characters, items.
  removeOffscreen = {AnyMarginOn(stage.charaMargin), AnyMarginOn(stage.blockCharaMargin),
                     AnyMarginOn(stage.itemMargin)};
  // Uses the sub-step count that SetUpEnv read from the stage.
  processSchedule = MakeProcessSchedule(env.judge.subSteps, stage.processFrequency);

  // Reset ahead of RunStartFlows: a stage end or a sound that a start flow asks for is recorded
  // here and must survive until the first frame.
  tally = cStageTally{};
  codeHost.Reset();
  clearOrder = cStageClearOrder{};
  ResetKeys();
  noTimeLimit = stage.timeLimitOn == 0;
  // Without a limit the counter stands at 999, the value TimeLeft reports for such stages.
  timeLeft = noTimeLimit ? kMaxTimeLeft : stage.timeLimit;
  secondFrames = 0;
  playTicks = 0;
  playTime = 0;
  groupMarks.fill(0);
  subStep = 0;
  subStepCount = 0;
  heroDeathFrames = 0;
  paceRate = StagePaceRate(stage);
  shows.Clear();
  shows.StartCreationEffect(hero);
  for (std::int32_t node = charas.First(); node != cCharaList::kEnd; node = charas.Next(node))
    shows.StartCreationEffect(charas.At(node));

  RunStartFlows();
  // Marked afresh, since the start flows may have moved or removed characters. The shown blocks
  // follow last, so that they reflect what those flows left behind.
  UpdateActivation();
  MarkShownBlocks();
  return true;
}

void cStageWorld::SetUpEnv() {
  const cStageData& stage = project.stage;
  npcBoxes = {cBodyBox{stage.charaBodyW, stage.charaBodyH, stage.charaBodyBottom != 0},
              cBodyBox{stage.charaFlyBodyW, stage.charaFlyBodyH, stage.charaFlyBodyBottom != 0}};
  // The whole record is replaced, so a switch from the last stage cannot linger; whatever is set
  // on env must come after this line.
  env = cMoveEnv{};
  env.judge = cJudgeValues::FromStage(stage);
  env.bounds = cMapBounds::FromStage(stage);
  const std::int32_t n = env.judge.subSteps;
  env.bounds.X().SetAuto(stage.autoScrollXOn != 0, stage.autoScrollXSpeed, n);
  env.bounds.Y().SetAuto(stage.autoScrollYOn != 0, stage.autoScrollYSpeed, n);
  // The extents come from the bounds, so the block map and the map edges agree on the size.
  blockMap.SetExtents(env.bounds.X().mapExtent, env.bounds.Y().mapExtent);
  const cSystemData& system = project.systemData;
  env.alwaysReplaceKnockBack = system.sysFlag841 != 0;
  env.heroTakesAutoScroll = system.sysFlag214 != 0;
  env.flyingKeepsGround = system.sysFlag818b != 0;
  env.landWhileRising = system.sysFlag677 != 0;
  env.keepKnockOnHeadHit = system.sysFlag781 != 0;
  env.oldGroundStick = system.sysFlag793 != 0;
  env.keepKnockOnBlockChara = system.sysFlag808 != 0;
  env.backOutByBlockedFlags = system.sysFlag818a != 0;
  blockSummoner.SetGraceForPassThroughFlyers(system.GraceForPassThroughFlyers());
  env.noVerticalCarry = system.sysFlag845d != 0;
  env.jumpWhileJumping = system.sysFlag845a != 0;
  env.npcJumpAtOnce = system.sysFlag749 != 0;
  env.npcJumpAfterAir = system.sysFlag845b != 0;
  // With the switch on, a gravity of 10 gives 0.99 - 0.25 = 0.74. With it off, the scale keeps the
  // default of cMoveEnv. The same switch sets moveRules.scaledHeroJump below, and the two must
  // stay together.
  if (system.sysFlag845c != 0) env.heroJumpScale = 0.99 - 0.025 * stage.gravity;
  moveRules = cMoveRules{};
  moveRules.subSteps = n;
  // Gravity is kept twice: per sub-step as the judgement values hold it, and per frame as the
  // stage states it.
  moveRules.gravity = env.judge.gravityPerStep;
  moveRules.gravityPerFrame = stage.gravity;
  moveRules.signedTime = system.sysFlag695 != 0;
  moveRules.followFacingPoint = system.sysFlag783 != 0;
  moveRules.oldLocks = system.sysFlag773 != 0;
  // The same switch as env.heroTakesAutoScroll above, so hero scrolling and flow movement change
  // together.
  moveRules.scrollForFlyingHero = system.sysFlag214 != 0;
  moveRules.patrolIgnoresSign = system.sysFlag805 != 0;
  moveRules.chargeAngle = system.sysFlag728 != 0;
  moveRules.scaledHeroJump = system.sysFlag845c != 0;
  env.heroRanges = cRangeSizes::Hero(stage);
  env.charaRanges = cRangeSizes::Chara(stage);
  contest.SetRules(cContestRules::From(stage, system, n));
}

void cStageWorld::RestoreStage() {
  cStageData& stage = project.stage;
  stage.CopySettingsFrom(project.pristineStage);
  // Projects that keep the placed hero start from the placement as it is now.
  if (project.systemData.sysFlag827 != 0) return;
  // The hero's entry alone is written back here, and a stage without a placed hero is left as it
  // is. CreateHero may still move the entry to the start the previous stage chose.
  const int heroIndex = stage.FindHeroPlacement();
  if (heroIndex >= 0) CheckedAt(stage.charas, heroIndex) = project.heroPlacement;
}

std::size_t cStageWorld::CharaCapacity() const {
  std::size_t parts = 0;
  for (const cCharaData& placed : project.stage.charas)
    if (placed.isNpc != 0) parts += static_cast<std::size_t>(cNpc::PartCount(placed));
  // A quarter more plus 64 for summons: 100 parts give 100 + 25 + 64 = 189, and a stage without
  // placed characters still gets 64.
  return parts + parts / 4 + 64;
}

void cStageWorld::CreateHero() {
  cStageData& stage = project.stage;
  const int heroIndex = stage.FindHeroPlacement();
  // Stays in use when the stage places no hero, so a hero is set up in either case.
  cCharaData type = cCharaData::EmptyEntry();
  type.isNpc = 0;
  if (heroIndex >= 0) {
    cCharaData& placed = CheckedAt(stage.charas, heroIndex);
    // The previous stage chose where this one starts; restarts start there too.
    const cGameProgress& progress = project.progress;
    if (progress.nextStartOn != 0) {
      // `placed` refers to the stage's own entry, so the new start is stored in the stage and not
      // just in this hero. It has to be written before the copy into `type` below.
      placed.x = ToBlock(progress.nextStartX);
      placed.y = ToBlock(progress.nextStartY);
      placed.initialDirection = static_cast<std::int8_t>(progress.nextStartDir);
    }
    type = placed;
  }
  hero = cHero{};
  // Placement cells are counted from ten cells outside the map's corner: x = -10 is dot 0, x = 0
  // is dot 320 and x = 5 is dot 480.
  hero.SetUp(type, HeroBoxes(stage), (type.x + 10) * kBlock, (type.y + 10) * kBlock, env.judge);
  hero.InstallFlows(*this, {env.judge.subSteps, 0, animationFrames, &moveRules, true}, FlowRules());
  charas.AddHero();
}

void cStageWorld::CentreScrollOnHero() {
  cScrollAxis& x = env.bounds.X();
  cScrollAxis& y = env.bounds.Y();
  // Puts the hero's middle at the middle of the screen: left 1000 and width 32 give 1000 - 320 +
  // 16 = 696.
  x.position = hero.left - kScreenW / 2 + hero.width / 2;
  y.position = hero.top - kScreenH / 2 + hero.height / 2;
  x.Clamp();
  y.Clamp();
  // Taken after both clamps, so the speeds belong to the final position.
  env.scrollSpeedX = x.SyncSpeed();
  env.scrollSpeedY = y.SyncSpeed();
}

void cStageWorld::CreatePlacedCharas() {
  const cStageData& stage = project.stage;
  const cMapBounds& b = env.bounds;
  const cFlowRunner::cRules rules = FlowRules();
  bool badForceLogged = false;
  for (const cCharaData& placed : stage.charas) {
    if (placed.isNpc == 0) continue;
    // Reported once per set-up, for the first such character; the character is still created.
    if (!badForceLogged && (placed.force < 0 || placed.force >= kForceCount)) {
      Report("character \"%s\": force %d is outside 0..7; it joins no force", placed.name.c_str(),
             placed.force);
      badForceLogged = true;
    }
    // An index outside the stage's item list means the character carries nothing.
    const bool carries =
        placed.heldItem >= 0 && static_cast<std::size_t>(placed.heldItem) < stage.items.size();
    bool itemGiven = false;
    const std::int32_t parts = cNpc::PartCount(placed);
    for (std::int32_t part = 0; part < parts; ++part) {
      double cellLeft = 0;
      double cellTop = 0;
      cNpc::PartCell(placed, placed.x, placed.y, part, cellLeft, cellTop);
      cNpc npc;
      npc.SetUp(placed, npcBoxes, cellLeft, cellTop, env.judge);
      // A part that does not lie wholly on the map is left out, while its siblings are still made.
      // The far edges are exclusive: on a map 640 dots wide a right edge of 639 stays and 640 does
      // not. As this comes before the item is given, the item goes to the first part that is
      // really created.
      if (npc.left < 0 || npc.right >= b.X().mapExtent || npc.top < 0 ||
          npc.bottom >= b.Y().mapExtent)
        continue;
      // The part's number in the placement, not a count of the parts made: if part 0 is left out,
      // the next one still gets 1.
      npc.cloneValue = static_cast<std::int16_t>(part);
      npc.SetRangeTests();
      npc.InstallFlows(*this, {env.judge.subSteps, part, animationFrames, &moveRules}, rules);
      // One item to a placement: its first part carries it.
      if (carries && !itemGiven) {
        npc.heldItem = placed.heldItem;
        itemGiven = true;
      }
      charas.Add(std::move(npc));
    }
  }
}

void cStageWorld::StartStageFlows(cChara& c) {
  c.RunTrigger(TriggerKind::BeforeStageStart);
}

cFlowRunner::cRules cStageWorld::FlowRules() const {
  const cSystemData& system = project.systemData;
  cFlowRunner::cRules rules;
  rules.offerOnce = system.sysFlag744 != 0;
  rules.noOfferMark = system.sysFlag525 != 0;
  rules.markBeforeTest = system.sysFlag861 != 0;
  rules.keepKeyMemory = system.sysFlag875 != 0;
  rules.allowOverlap = system.sysFlag669 != 0;
  // An empty function converts to false. The value is handed over when flows are installed, so a
  // character keeps the setting it was created with.
  rules.trace = static_cast<bool>(flowTrace);
  return rules;
}

void cStageWorld::RemoveIfGoneAtStart(cNpc& npc) {
  // Vanishing goes before dying: a character that vanished with no HP left is just removed and
  // does not pass through DieAndRemove.
  if (npc.vanishFlag)
    charas.Remove(npc);
  else if (npc.hp < 1)
    moves.DieAndRemove(npc);
}

void cStageWorld::RunStartFlows() {
  // Older projects start everyone in list order, active or not.
  const bool listOrder = project.systemData.sysFlag697 != 0;
  // Refreshes the `active` marks that the loop below reads.
  if (!listOrder) UpdateActivation();
  StartStageFlows(hero);
  for (std::int32_t node = charas.First(); node != cCharaList::kEnd;) {
    // Fetched before the flows run, because they may remove this character.
    const std::int32_t next = charas.Next(node);
    // The flows of the hero or of an earlier character may already have removed this one.
    if (!charas.Removed(node)) {
      cNpc& npc = charas.At(node);
      if (listOrder || npc.active) {
        StartStageFlows(npc);
        RemoveIfGoneAtStart(npc);
      }
    }
    node = next;
  }
  // Swept after the loop, so that the walk does not lose the nodes it still has to visit or test.
  charas.Sweep();
  shots.Sweep();
  items.Sweep();
}

}  // namespace vex
