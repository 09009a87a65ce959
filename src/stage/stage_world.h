#pragma once
#include <cstdint>
#include <vector>

#include "core/random.h"
#include "flow/exec_context.h"
#include "stage/judge_values.h"

namespace vex {

class cKeyState;
class cProject;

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
class cStageWorld : public cExecContext {
 public:
  explicit cStageWorld(cProject& project);
  cStageWorld(const cStageWorld&) = delete;
  cStageWorld& operator=(const cStageWorld&) = delete;

  // (Re)builds the world from the loaded stage. Every random number of the
  // attempt follows from `seed`, which is what makes a replay exact.
  // `restoreStage` first puts back the stage as it was loaded (a restart of
  // normal play); a freshly read stage is taken as it is.
  void SetStage(std::uint32_t seed, bool restoreStage = false);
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

  // Frames played since the last SetStage.
  std::uint64_t FrameCount() const { return frameCount; }
  std::uint32_t Seed() const { return seed; }
  const cProject& Project() const { return project; }

  const cJudgeValues& Judge() const { return judge; }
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
  bool HeroDead() const { return heroDead; }
  // The running score of the stage, 0..999999.
  std::int32_t StageScore() const { return stageScore; }
  // The hero's gauges, for the stage-end totals.
  std::int32_t HeroHP() const;
  std::int32_t HeroSP() const;
  // The start picture is over: the hero's basic animation starts afresh.
  void RestartHeroAnimation();

 private:
  // How a step of a sub-step ends it.
  enum class StepEnd { GoOn, StageEnd, HeroDeath };

  void TakeKeys(const cKeyState& keys);
  void AdvancePlayTime();
  // True when the time ran out and the hero was killed: the frame ends.
  bool CountDownTimeLimit();
  void ClearFrameMarks();
  StepEnd RunSubStep();

  // The steps of one sub-step, in the order they run.
  void UpdateActivation();
  void CountDownLifeTimes();
  void CountDownTimersAndKeepRects();
  void AdvanceScroll();
  StepEnd MoveBlockCharas();
  StepEnd MoveHero();
  StepEnd MoveOtherCharas();
  void MoveShots(bool firstSubStep);
  void RemoveOffscreen();
  StepEnd ApplyStandingBlockItem();
  StepEnd RunForceContest(bool shotsAgainstCharas);
  StepEnd PickUpItems();

  void KillHero();
  // True on the frame the hero's death has finished playing.
  bool HeroDeathPlayedOut();

  cProject& project;
  // The simulation's one generator: nothing outside the world can draw from it.
  cRandom random;
  std::uint32_t seed = 0;
  std::uint64_t frameCount = 0;
  // The stage's own variables, 0 at every set-up.
  std::vector<std::int32_t> stageVariables;

  cJudgeValues judge;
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
  // The hero stays on the map once dead; what needs a living hero stops.
  bool heroDead = false;
  // Frames until the hero's death has played out and the miss is handled.
  std::int32_t heroDeathFrames = 0;
  std::int32_t stageScore = 0;
};

}  // namespace vex
