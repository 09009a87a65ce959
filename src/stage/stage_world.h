#pragma once
#include <cstdint>
#include <vector>

#include "core/random.h"
#include "flow/exec_context.h"

namespace vex {

class cKeyState;
class cProject;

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
  void SetStage(std::uint32_t seed);
  // One play frame with this frame's keys of the player.
  void Frame(const cKeyState& keys);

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

 private:
  cProject& project;
  // The simulation's one generator: nothing outside the world can draw from it.
  cRandom random;
  std::uint32_t seed = 0;
  std::uint64_t frameCount = 0;
  // The stage's own variables, 0 at every set-up.
  std::vector<std::int32_t> stageVariables;
};

}  // namespace vex
