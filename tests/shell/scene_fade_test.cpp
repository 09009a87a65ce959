// A scene fades in over its first frames, runs, and fades out before it leaves.
#include <gtest/gtest.h>

#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"
#include "platform/headless/headless_platform.h"
#include "shell/game.h"

namespace vex {
namespace {

// White picture; leaves for the option scene on its first own frame.
class cWhiteScene : public cScene {
 public:
  using cScene::cScene;
  void Enter() override {}
  void Draw() override { DDBackBuffer().image.Fill(0xFFFFFFFF); }

 protected:
  int HandlerCount() const override { return 3; }
  int RunScreen(int) override {
    Draw();
    Leave(SCENE_OPTION);
    return 0;
  }
};

TEST(SceneFade, FadesInRunsAndFadesOutBeforeLeaving) {
  DDRelease();
  cHeadlessPlatformSet platform;
  cHeadlessPresenter& presenter = platform.presenter;
  {
    cGame game(platform.Get(), [](int kind, cSceneLoop& g) -> std::unique_ptr<cScene> {
      return std::make_unique<cWhiteScene>(g, kind);
    });
    std::vector<int> brightness, subStates;
    for (int frame = 0; frame < 24; ++frame) {
      game.sceneManager.Frame();
      brightness.push_back(static_cast<int>(presenter.LastFrame()[0] & 255));
      cScene* title = game.sceneManager.Scene(SCENE_TITLE);
      subStates.push_back(title ? title->SubState() : -2);
    }
    // Ten fade-in draws from black to full, the reporting frame, one own frame.
    EXPECT_EQ(brightness[0], 0);
    EXPECT_EQ(brightness[9], 255);
    EXPECT_LT(brightness[4], brightness[5]);
    EXPECT_EQ(subStates[9], 0);
    EXPECT_EQ(subStates[10], 1);
    EXPECT_EQ(brightness[11], 255);  // the own screen, then fading out
    EXPECT_EQ(subStates[11], 2);
    EXPECT_EQ(brightness[21], 0);
    EXPECT_EQ(subStates[21], 2);
    EXPECT_EQ(subStates[22], -1);  // left after the reporting frame
    EXPECT_EQ(game.sceneManager.m_nScene, SCENE_OPTION);
    EXPECT_EQ(game.sceneManager.m_nPrevScene, SCENE_TITLE);
  }
  DDRelease();
}

}  // namespace
}  // namespace vex
