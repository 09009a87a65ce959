#include "scenes/stage_scene.h"

#include <gtest/gtest.h>

#include "scenes/scene_factory.h"
#include "shell/game.h"
#include "support/test_game.h"

namespace vex {
namespace {

// A loaded stage becomes a world when the stage scene is entered: seeded as
// the command line says, paced at the stage's rate, one world frame a frame.
TEST(StageScene, EnteringBuildsTheWorldAtTheStagesRateAndSeed) {
  test::cTestGame t(CreateScene);
  cGame& game = t.game;
  game.project.stage.loaded = true;
  game.project.stage.frameRate = 30;
  game.fixedSeed = 1234;
  game.sceneManager.m_nScene = SCENE_STAGE;

  game.sceneManager.Frame();
  const cScene* scene = game.sceneManager.Current();
  ASSERT_NE(scene, nullptr);
  const cStageWorld* world = scene->World();
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->Seed(), 1234u);
  EXPECT_EQ(game.sceneManager.m_nFps, 30);
  // The fade-in frames do not play; afterwards every frame does.
  for (int f = 0; f < 11; ++f)
    game.sceneManager.Frame();
  const std::uint64_t played = world->FrameCount();
  game.sceneManager.Frame();
  game.sceneManager.Frame();
  EXPECT_EQ(world->FrameCount(), played + 2);
}

TEST(StageScene, WithNoStageLoadedThereIsNoWorld) {
  test::cTestGame t(CreateScene);
  t.game.sceneManager.m_nScene = SCENE_STAGE;
  t.game.sceneManager.Frame();
  ASSERT_NE(t.game.sceneManager.Current(), nullptr);
  EXPECT_EQ(t.game.sceneManager.Current()->World(), nullptr);
  EXPECT_EQ(t.game.sceneManager.m_nFps, 60);
}

}  // namespace
}  // namespace vex
