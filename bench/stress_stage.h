#pragma once
// The synthetic stages the stage benchmarks share: a crowd of 2,000 flying
// characters, and the stress stage built on it.
#include <cstdint>
#include <utility>
#include <vector>

#include "data/project.h"
#include "flow/command_catalog.h"

namespace vex::bench {

inline constexpr int kCrowdCharas = 2000;

// 2,000 flying characters in rows over a 200 x 40-block stage, every one in
// range and acting; half of them in groups, half behind an appearance
// condition that holds. `flows`: the flows each of them runs.
inline cStageData CrowdedStage(const std::vector<cFlow>& flows = {}) {
  cStageData s;
  s.width = 200;
  s.height = 40;
  s.judgeLevel = 10;
  s.gravity = 0.5;
  s.rankingCategories.assign(kRankingCategoryCount, 0);
  s.blockPalette = {cBlockData::EmptyEntry()};
  s.itemPalette = {cItemData::EmptyEntry()};
  cCharaData hero = cCharaData::EmptyEntry();
  hero.isNpc = 0;
  hero.force = 0;
  hero.flyMode = 2;
  cCharaData flyer = cCharaData::EmptyEntry();
  flyer.flyMode = 2;
  flyer.activityMode = 3;
  flyer.flows = flows;
  s.charaPalette = {cCharaData::EmptyEntry(), hero, flyer};
  hero.heldItem = -1;
  s.charas.push_back(hero);
  for (int i = 0; i < kCrowdCharas; ++i) {
    cCharaData c = flyer;
    c.x = static_cast<std::int16_t>(i % 200);
    c.y = static_cast<std::int16_t>(1 + i / 200);
    c.heldItem = -1;
    if (i % 2 == 0) {
      c.inGroup = 1;
      c.groupNo = static_cast<std::int16_t>(i % 60);
    } else {
      cCondition holds;
      holds.kind = 2;  // stage variable 0 == 0
      c.conditions = {holds};
    }
    s.charas.push_back(std::move(c));
  }
  s.NormalizeSettings();
  return s;
}

// The stress stage: the crowd, each firing a shot a second that lives two
// seconds (about 4,000 shots in the air), flying left along its row past its
// own force, with 100 block characters drifting in a row above.
inline cStageData StressStage() {
  cFlow flow;
  flow.trigger = 0;
  cFlowCommand shot;
  shot.command = kCmdShot;
  shot.params.resize(
      static_cast<std::size_t>(cCommandCatalog::Get().Kind(0, kCmdShot).ParamCount()));
  shot.shot.emplace();
  shot.shot->ownerForce = 1;
  shot.shot->speed = 20;
  shot.shot->lifeLimited = 1;
  shot.shot->lifeTime = 20;
  shot.shot->passBlocks = 1;
  cFlowCommand wait;
  wait.command = kCmdWait;
  wait.time = 10;
  flow.commands.push_back(std::move(shot));
  flow.commands.push_back(std::move(wait));
  cStageData s = CrowdedStage({flow});
  cCharaData block = cCharaData::EmptyEntry();
  block.isBlockChara = 1;
  block.flyMode = 1;
  block.activityMode = 3;
  block.heldItem = -1;
  for (int i = 0; i < 100; ++i) {
    cCharaData b = block;
    b.x = static_cast<std::int16_t>(i * 2);
    b.y = 30;
    s.charas.push_back(b);
  }
  return s;
}

// Makes `stage` the project's stage, as the stage loader would.
inline void UseStage(cProject& project, cStageData stage) {
  project.stage = std::move(stage);
  project.stage.loaded = true;
  project.pristineStage.MakePristineCopyOf(project.stage);
  project.heroPlacement = project.stage.charas[0];
}

}  // namespace vex::bench
