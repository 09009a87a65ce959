// The demo game as the build lays it out (build/demo-game, the folder `make
// run` plays): every stage the world map or the challenge list leads to loads
// as the game loads it, with the demo's own databases and common palette.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/report_log.h"
#include "data/common_palette.h"
#include "data/data_folders.h"
#include "data/databases.h"
#include "data/record_file.h"
#include "data/stage_loader.h"
#include "data/system_data.h"
#include "data/world_map.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

class DemoStages : public ::testing::Test {
 protected:
  DemoStages() {
    host.quiet = true;
    AttachMessageHost(&host);
  }
  ~DemoStages() override { AttachMessageHost(nullptr); }

  std::string Log() const {
    std::ifstream in(logDir / "Report_Game.txt");
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }

  const std::filesystem::path game = std::filesystem::path(VEX_BINARY_DIR) / "demo-game";
  cGameRoot root{game.string()};
  cHeadlessHost host;
  test::cTempDir logDir;
};

// What the story map and the challenge list would open, by stored name.
std::vector<std::string> StageNames(const cWorldMap& map, const cSystemData& system) {
  std::vector<std::string> names;
  for (const cMapPoint& point : map.points)
    for (const cMapEntry& entry : point.entries)
      if (entry.kind == cMapEntry::kStage) names.push_back(entry.stageFile);
  for (int n = 1; n <= system.challengeCount; ++n)
    names.push_back(FormatText("%s%02d-1.%s", std::string(names::kChallengeStagePrefix).c_str(), n,
                               std::string(names::kStageExtension).c_str()));
  return names;
}

TEST_F(DemoStages, EveryStageOfTheMapAndTheChallengesLoadsCleanlyWithAControllableHero) {
  ASSERT_TRUE(std::filesystem::exists(game / "data" / "System.dat"))
      << game << " is missing: build the demo-game target first";
  cDatabases databases;
  ASSERT_TRUE(LoadDatabases(root, databases).ok);
  cCommonPalette common;
  ASSERT_TRUE(LoadCommonPalette(root, common).Ok());
  cSystemData system;
  ASSERT_TRUE(LoadFile(root, names::kSystemData, system).Ok());
  cWorldMap map;
  ASSERT_TRUE(LoadFile(root, names::kWorldMap, map).Ok());

  const std::vector<std::string> stages = StageNames(map, system);
  ASSERT_GT(system.challengeCount, 0);
  ASSERT_GT(stages.size(), static_cast<std::size_t>(system.challengeCount))
      << "the world map names no stage";

  ASSERT_TRUE(CreateReportLog((logDir.Path() / "Report_Game.txt").string()));
  const cStageLoadEnv env{root, common, databases};
  for (const std::string& name : stages) {
    SCOPED_TRACE(name);
    host.boxes.clear();
    cStageData stage;
    cCharaData hero;
    EXPECT_TRUE(LoadStage(env, name, true, stage, nullptr, &hero));
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_FALSE(host.TakeCloseRequest());
    // The hero moves only by its flows; without them the stage cannot be played.
    EXPECT_EQ(hero.isNpc, 0);
    EXPECT_FALSE(hero.flows.empty());
  }
  EXPECT_EQ(Log(), "");
}

}  // namespace
}  // namespace vex
