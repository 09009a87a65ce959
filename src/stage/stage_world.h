#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "flow/exec_context.h"
#include "flow/key_match.h"
#include "input/key_state.h"
#include "stage/block_chara_contacts.h"
#include "stage/block_collision.h"
#include "stage/block_map.h"
#include "stage/block_summon.h"
#include "stage/chara_list.h"
#include "stage/chara_mover.h"
#include "stage/chara_moves.h"
#include "stage/force_contest.h"
#include "stage/judge_values.h"
#include "stage/move_env.h"
#include "stage/shot_list.h"
#include "stage/shot_update.h"
#include "stage/stage_items.h"
#include "stage/touch_effects.h"
#include "stage/world_code_host.h"
#include "stage/world_shows.h"

namespace vex {

class cKeyState;
class cMarginRecord;
class cProject;
struct cFormationScene;

// How a play frame ended, for the scene to act on.
enum class FrameEnd {
  Played,    // the world moved on; draw it
  StageEnd,  // the stage was cleared (or the hero's death ended it): the stage-end screen follows
  Miss,      // the hero's death has played out: the scene takes a life or restarts
};

// The world of the stage in play: everything a frame of play reads and
// changes, and nothing of the window, the clock or the sound device. A test or
// a replay check builds one from a loaded project and steps it frame by frame;
// the stage scene wraps one for the screen. Flows act on it through the
// execution context.
class cStageWorld : public cExecContext, private cKeyHistory {
 public:
  explicit cStageWorld(cProject& project);
  cStageWorld(const cStageWorld&) = delete;
  cStageWorld& operator=(const cStageWorld&) = delete;

  // (Re)builds the world from the loaded stage. Every random number of the
  // attempt follows from `seed`, which is what makes a replay exact.
  // `restoreStage` first puts back the stage as it was loaded, its hero
  // placement too unless the project keeps the placed hero (a restart of
  // normal play); a freshly read stage is taken as it is. False when the
  // stage is too large to hold in memory: the world is then empty.
  bool SetStage(std::uint32_t seed, bool restoreStage = false);
  // One play frame with this frame's keys of the player.
  FrameEnd Frame(const cKeyState& keys);

  // A fingerprint of everything the simulation holds: equal worlds give equal
  // values on every machine. Each part of the world adds itself here.
  std::uint64_t StateHash() const;

  // What flows read and change.
  int RandomRange(int a, int b) override { return random.Range(a, b); }
  std::int32_t CommonVariable(int number) const override;
  void SetCommonVariable(int number, std::int32_t value) override;
  std::int32_t StageVariable(int number) const override;
  void SetStageVariable(int number, std::int32_t value) override;
  const cKeyHistory* PlayerKeys() const override { return this; }
  void ClearStage(const cStageClearOrder& order) override;
  bool EvaluateWorldCondition(const cCondition& condition) override;
  cFlowOwner FlowOwner(int who) override;
  std::int32_t Target(int slot) const override;
  void SetTarget(int slot, std::int32_t id, bool clearWhenNone) override;
  void ChooseTarget(std::span<const std::int32_t> params) override;
  cMover* Mover() override;
  cMoverView MoverView() const override;
  const cMoveRules& MoveRules() const override { return moveRules; }
  cItemCommandHost* ItemHost() override { return &items; }
  // The rectangle of `c` touches no solid block and no block character.
  bool FreeAt(const cChara& c);
  // The player's keys of this frame against one key condition, durations aside.
  bool KeysHeldNow(const cKeyCondition& condition, bool facesLeft) const;
  // The project's switches of jumps.
  void FillJumpRules(cJumpTick& tick) const;
  void StartFlowAnimation(std::int32_t serial, const cTimelineEntry& entry) override;
  void FlowAnimations(std::int32_t owner, std::int32_t serial, FlowAnimationOp op) override;
  void FireShots(const cEdShot& shot) override;
  bool SwingSword(const cEdShot& shot) override;
  void PlayCommandSound(std::int32_t sound, bool onScreenOnly) override;
  void Summon(SummonKind kind, const cEdShot& shot) override;
  void FinishHeroFlows() override;
  void TraceFlowStart(std::int32_t flow) override;
  void TraceCommand(std::int32_t flow, std::int32_t command, int number) override;
  cCodeHost* CodeHost() override { return &codeHost; }
  cStatusHost* StatusHost() override { return &codeHost; }
  cShowHost* ShowHost() override { return &shows; }
  // Messages, pictures, effects and the screen colour; the waits they run.
  const cWorldShows& Shows() const { return shows; }
  cWorldShows& Shows() { return shows; }
  // The character whose flows act now; the hero when none does (the
  // conditions of items and blocks are the hero's).
  cChara& ActingChara();
  const cChara& ActingChara() const;

  // Sends one line per flow started and per command begun to `trace`, from
  // the next set-up on; an empty function stops it.
  void SetFlowTrace(std::function<void(std::string_view)> trace) { flowTrace = std::move(trace); }
  // Lives left as the game counts them (kept by the scene across stages).
  std::int32_t LivesLeft() const { return livesLeft; }
  void SetLivesLeft(std::int32_t lives) { livesLeft = lives; }
  // The gauges the previous stage handed over (-1: the hero keeps its own),
  // kept inside 1..max HP and 0..max SP.
  void TakeHeroGauges(std::int32_t hp, std::int32_t sp) {
    if (hp >= 0) hero.hp = std::clamp(hp, 1, std::max(hero.type.maxHP, 1));
    if (sp >= 0) hero.sp = std::clamp(sp, 0, std::max(hero.type.maxSP, 0));
  }
  // What the last "ステージクリア" chose; its stage path is the game's, ending in '.'.
  const cStageClearOrder& ClearOrder() const { return clearOrder; }

  // Frames played since the last SetStage.
  std::uint64_t FrameCount() const { return frameCount; }
  std::uint32_t Seed() const { return seed; }
  const cProject& Project() const { return project; }

  const cJudgeValues& Judge() const { return env.judge; }
  const cMapBounds& Bounds() const { return env.bounds; }
  // Frames per second the scene paces play at.
  std::int32_t PaceRate() const { return paceRate; }
  const std::vector<std::uint8_t>& ProcessSchedule() const { return processSchedule; }
  // Seconds left, 0..999; 999 and never counting without a limit.
  std::int32_t TimeLeft() const { return timeLeft; }
  bool NoTimeLimit() const { return noTimeLimit; }
  std::uint64_t PlayTicks() const { return playTicks; }
  // In hundredths of a second.
  std::int32_t PlayTime() const { return playTime; }
  // The sub-step being run (1..N), and all sub-steps run since the set-up.
  std::int32_t SubStep() const { return subStep; }
  std::uint64_t SubStepCount() const { return subStepCount; }
  bool HeroDead() const { return !hero.Alive(); }
  // The running score of the stage, 0..999999.
  std::int32_t StageScore() const { return tally.stageScore; }
  // The hero's gauges, for the stage-end totals.
  std::int32_t HeroHP() const { return hero.hp; }
  std::int32_t HeroSP() const { return hero.sp; }
  // The start picture is over: the hero's basic animation starts afresh.
  void RestartHeroAnimation();

  const cHero& Hero() const { return hero; }
  // Characters other than the hero that are in the world and alive.
  std::int32_t LiveCharaCount() const { return charas.LiveCount(); }
  const cCharaList& Charas() const { return charas; }
  // Every shot and sword in play.
  const cShotList& Shots() const { return shots; }
  // Every item on the map, with the pop-ups of the items taken in the last frame.
  const cStageItems& Items() const { return items; }
  // The character with `id` (the hero's too); none once it left the world.
  cChara* FindChara(std::int32_t id) { return charas.Find(id); }
  const cChara* FindChara(std::int32_t id) const { return charas.Find(id); }
  // The screen's top-left corner on the map, in dots.
  double ScrollX() const { return env.bounds.X().position; }
  double ScrollY() const { return env.bounds.Y().position; }
  const cBlockMap& BlockMap() const { return blockMap; }
  const cBlockCollision& Collision() const { return collision; }
  // Which character groups are awake in this sub-step.
  const std::array<std::uint8_t, kGroupCount>& GroupMarks() const { return groupMarks; }
  // The screen's window of blocks: 21 columns by 16 rows from the cell under
  // the view's corner.
  static constexpr int kShownColumns = 21, kShownRows = 16;
  // Whether the block of map cell (column, row) is there to be drawn: its
  // presence conditions as the last play frame found them within the screen's
  // window, while drawing itself asks nothing.
  bool BlockShown(std::int32_t column, std::int32_t row) const;

  // What flows ask of the stage: end it (1) or kill the hero (2), and from
  // now on check every character's HP in every sub-step.
  void SetStageEndRequest(std::int32_t request) { tally.stageEndRequest = request; }
  std::int32_t StageEndRequest() const { return tally.stageEndRequest; }
  void EnableHpCheck() { tally.hpCheckEnabled = true; }
  // Switches an axis (0 horizontal, 1 vertical) to scroll by itself at the
  // stage's speed for it, or to follow the hero.
  void SetAutoScroll(std::int32_t axis, bool on);
  bool AutoScrollOn(std::int32_t axis) const;

  // The system sounds the last frame asked for; the scene plays them and clears them.
  std::span<const int> SoundRequests() const { return tally.sounds.Pending(); }
  void ClearSoundRequests() { tally.sounds.Clear(); }

 private:
  // Shared by the set-up and the frame.
  static constexpr std::size_t kStageVariables = 1000;
  static constexpr std::int32_t kMaxTimeLeft = 999;
  static constexpr double kBlock = 32;
  static constexpr double kScreenW = 640;
  static constexpr double kScreenH = 480;

  void RestoreStage();
  // The judgement values, the map's bounds with the window and the project's
  // switches, from the stage.
  void SetUpEnv();
  void CreateHero();
  void CreatePlacedCharas();
  // Room for the placed characters' parts and for summons.
  std::size_t CharaCapacity() const;
  void CentreScrollOnHero();
  void RunStartFlows();
  // Fires a character's ステージ開始前 flows.
  void StartStageFlows(cChara& c);
  cFlowRunner::cRules FlowRules() const;
  void MeasureAnimations();
  // After its start flows a character may already be gone.
  void RemoveIfGoneAtStart(cNpc& npc);

  void TakeKeys(const cKeyState& keys);
  void ResetKeys();
  void AdvancePlayTime();
  // True when the time ran out on a living hero.
  bool CountDownTimeLimit();
  void ClearFrameMarks();
  // At the end of a play frame: which blocks of the screen's window are present.
  void MarkShownBlocks();
  StepEnd RunSubStep();

  // Who acts: appearance, range and group marks; then who is processed.
  void UpdateActivation();
  void MarkInRange();
  void MarkProcessed(cNpc& npc);
  bool Appears(cChara& c);
  bool OnScreen(const cChara& c) const;
  // The steps of one sub-step, in the order they run. The first marks who
  // acts, counts life times down, and keeps each rectangle.
  void BeginSubStep();
  void AdvanceScroll();
  void MoveShots(bool firstSubStep);
  // What formations read of the world around `c`, aiming at its target `slot`.
  cFormationScene FormationSceneFor(const cChara& c, int slot) const;
  // A summon's formation, run for `self`.
  void RunSummon(SummonKind kind, const cEdShot& shot, cChara& self);
  void SummonBlocks(const cEdShot& shot, const cFormationScene& scene);
  void SummonCharas(const cEdShot& shot, const cFormationScene& scene, std::int32_t summonerId);
  void SummonItems(const cEdShot& shot, const cFormationScene& scene);
  // One summoned character's parts at (x, y), map dots.
  void SummonChara(const cCharaData& type, double x, double y, const cEdShot& shot,
                   cChara& summoner);
  void RemoveOffscreen();
  void RemoveBeyondMargin(const cMarginRecord& margin, bool blockCharas);
  StepEnd ApplyStandingBlockItem();
  int RunCount(int key) const override;
  bool RunPressed(int key, int run) const override;
  std::int32_t RunFrames(int key, int run) const override;
  const std::vector<cKeyEdge>* KeyRuns(int key) const;
  StepEnd RunForceContest(bool shotsAgainstCharas);
  StepEnd PickUpItems();

  // The death rule for the hero; true when it ends the stage instead.
  bool KillHero();
  // True on the frame the hero's death has finished playing.
  bool HeroDeathPlayedOut();

  cProject& project;
  // The simulation's one generator: nothing outside the world can draw from it.
  cRandom random;
  std::uint32_t seed = 0;
  std::uint64_t frameCount = 0;
  // The stage's own variables, 0 at every set-up.
  std::vector<std::int32_t> stageVariables;

  std::int32_t paceRate = 60;
  std::vector<std::uint8_t> processSchedule;

  std::int32_t timeLeft = 999;
  bool noTimeLimit = true;
  // Frames into the current second of the time limit.
  std::int32_t secondFrames = 0;
  std::uint64_t playTicks = 0;
  std::int32_t playTime = 0;
  std::int32_t subStep = 0;
  std::uint64_t subStepCount = 0;
  // The player's keys of every play frame since the set-up: what key
  // conditions read.
  cKeyState heroKeys;
  cStageClearOrder clearOrder;
  // Per entry of the animation table: its length up to its first loop, in
  // frames (what flows place their animations by).
  std::vector<std::int32_t> animationFrames;
  std::int32_t livesLeft = 0;
  std::function<void(std::string_view)> flowTrace;
  // Frames until the hero's death has played out and the miss is handled.
  std::int32_t heroDeathFrames = 0;

  cMoveEnv env;
  cMoveRules moveRules;
  // The hero stays on the map once dead; what needs a living hero stops.
  cHero hero;
  cCharaList charas{hero};
  cBlockMap blockMap;
  cBlockCollision collision{blockMap, env, *this};
  cBlockCharaContacts contacts{collision, charas, env};
  cStageTally tally;
  // Built in the constructor: its records live in the project.
  cStageItems items;
  cTouchEffects touch{collision, env, tally, items};
  cCharaMoves moves{charas, hero, env, collision, contacts, touch, tally, items};
  std::array<std::uint8_t, kGroupCount> groupMarks{};
  std::array<std::uint8_t, kShownColumns * kShownRows> shownBlocks{};
  std::int32_t shownColumn0 = 0, shownRow0 = 0;
  cShotList shots;
  cShotUpdate shotUpdate{shots, charas, env, collision, *this};
  cForceContest contest{charas, hero, shots, moves, env, tally, items};
  // A sword command without its sword type is reported once.
  bool swordFaultReported = false;
  cCharaMover mover{*this};
  cBlockSummoner blockSummoner{blockMap, collision, charas, hero, *this};
  // The hero's block summons of its current act, run after its flows. Kept
  // as copies: the item lists' flow changes that run first may replace the
  // flow they came from.
  std::vector<cEdShot> heroBlockSummons;
  // The body boxes of the stage's characters, walking and flying.
  std::array<cBodyBox, 2> npcBoxes{};
  // Characters, block characters and items leave the world beyond the margins.
  std::array<std::uint8_t, 3> removeOffscreen{};
  // Programs and the status commands act on the world through it.
  cWorldCodeHost codeHost{*this};
  friend class cWorldCodeHost;
  cWorldShows shows{*this};
  friend class cWorldShows;
};

}  // namespace vex
