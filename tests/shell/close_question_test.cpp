/*
 * Checks when closing the window should first ask the player. A stage or the option scene asks;
 * the title scene, direct play, test play and a forced close each suppress the question by
 * themselves.
 */
#include <gtest/gtest.h>

#include "scenes/placeholder_scene.h"
#include "shell/app.h"
#include "support/test_game.h"

namespace vex {
namespace {

TEST(CloseQuestion, AskedOnlyInWindowedPlayOutsideTheTitle) {
  struct Case {
    int scene;
    bool directPlay, testPlay, forced;
    bool asks;
  } cases[] = {
      {SCENE_STAGE, false, false, false, true},  {SCENE_OPTION, false, false, false, true},
      {SCENE_TITLE, false, false, false, false}, {SCENE_STAGE, true, false, false, false},
      {SCENE_STAGE, false, true, false, false},  {SCENE_STAGE, false, false, true, false},
  };
  for (const Case& c : cases) {
    // A new game for each case keeps a forced close from reaching the next one.
    test::cTestGame t(
        [](int kind, cSceneLoop& g) { return std::make_unique<cPlaceholderScene>(g, kind); });
    t.game.sceneManager.m_nScene = c.scene;
    t.game.play.directPlay = c.directPlay ? 1 : 0;
    t.game.testPlay = c.testPlay;
    if (c.forced) t.host.ForceClose();
    EXPECT_EQ(ShouldAskBeforeClosing(t.game), c.asks)
        << "scene " << c.scene << " direct " << c.directPlay << " test " << c.testPlay;
  }
}

}  // namespace
}  // namespace vex
