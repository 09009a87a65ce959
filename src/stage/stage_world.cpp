#include "stage/stage_world.h"

#include "core/checked.h"
#include "core/state_hash.h"
#include "data/project.h"
#include "input/key_state.h"

namespace vex {

namespace {
constexpr std::size_t kStageVariables = 1000;
}

cStageWorld::cStageWorld(cProject& project)
    : project(project), stageVariables(kStageVariables, 0) {}

void cStageWorld::SetStage(std::uint32_t newSeed) {
  frameCount = 0;
  seed = newSeed;
  random.Seed(newSeed);
  stageVariables.assign(kStageVariables, 0);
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

void cStageWorld::Frame(const cKeyState&) {
  ++frameCount;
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
  return hash.Value();
}

}  // namespace vex
