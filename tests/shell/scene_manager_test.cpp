/*
 * Drives the scene manager, the main loop and nested loops with scripted scenes and a test host.
 * The scenes write their creation, entry and destruction into a shared journal, and the tests
 * compare its order with what a switch should cause. A planned scene asks to leave on its first
 * own-screen frame; the manager then fades it out and switches. The loop tests use close requests
 * and a callback that accepts or refuses them, and count the frames run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/game.h"
#include "support/test_game.h"

namespace vex {
namespace {

// Records what happens to scenes; a script per frame says where to go.
struct Journal {
  std::vector<std::string> events;
};

class cScriptedScene : public cScene {
 public:
  cScriptedScene(cSceneLoop& game, int kind, Journal& journal)
      : cScene(game, kind), journal(journal) {
    journal.events.push_back("create " + std::to_string(kind));
  }
  ~cScriptedScene() override { journal.events.push_back("destroy " + std::to_string(kind)); }
  void Enter() override {
    journal.events.push_back("enter " + std::to_string(kind));
    if (throwOnEnter) throw cSceneError("cannot enter");
  }
  int nextOnFrame = -1;  // leave to this kind on the first own-screen frame
  bool throwOnEnter = false;

 protected:
  int HandlerCount() const override { return 3; }
  int RunScreen(int) override {
    if (nextOnFrame >= 0) {
      int next = nextOnFrame;
      // Cleared before leaving, so a scene that is kept and entered again stays instead of leaving
      // forever.
      nextOnFrame = -1;
      Leave(next);
    }
    return 0;
  }

 private:
  Journal& journal;
};

struct Fixture {
  Journal journal;
  std::vector<int> plan;  // kinds each created scene leaves to, in creation order
  std::size_t planned = 0;
  // Declared last, so it is destroyed first: its scenes still write to the journal in their
  // destructors, and the factory reads `plan` through `this`.
  test::cTestGame t{[this](int kind, cSceneLoop& game) {
    auto scene = std::make_unique<cScriptedScene>(game, kind, journal);
    // The plan is used up per creation; scenes created past its end never leave by themselves.
    if (planned < plan.size()) scene->nextOnFrame = plan[planned++];
    return scene;
  }};
  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      t.game.sceneManager.Frame();
  }
};

TEST(SceneManager, FirstFrameCreatesTheTitleAndEntersIt) {
  Fixture f;
  f.Frames(1);
  EXPECT_EQ(f.journal.events, (std::vector<std::string>{"create 0", "enter 0"}));
  EXPECT_EQ(f.t.game.sceneManager.Current()->SubState(), 0);  // fading in
  f.Frames(20);
  EXPECT_EQ(f.t.game.sceneManager.Current()->SubState(), 1);
}

TEST(SceneManager, SwitchDestroysTheOldSceneAndEntersTheNew) {
  Fixture f;
  f.plan = {SCENE_STAGE};
  // Fade in, the screen leaves, fade out, then the switch on the next frame.
  f.Frames(40);
  // The old scene is destroyed before the new one is created, so the two never exist together.
  EXPECT_EQ(f.journal.events,
            (std::vector<std::string>{"create 0", "enter 0", "destroy 0", "create 4", "enter 4"}));
  EXPECT_EQ(f.t.game.sceneManager.m_nScene, SCENE_STAGE);
  EXPECT_EQ(f.t.game.sceneManager.m_nPrevScene, SCENE_TITLE);
}

TEST(SceneManager, ASceneNamingItselfIsKeptAndEnteredAgain) {
  Fixture f;
  f.plan = {SCENE_TITLE};
  f.Frames(40);
  EXPECT_EQ(f.journal.events, (std::vector<std::string>{"create 0", "enter 0", "enter 0"}));
  EXPECT_EQ(f.t.game.sceneManager.m_nPrevScene, SCENE_TITLE);
}

TEST(SceneManager, AThrowingEnterClosesTheProgram) {
  Journal journal;
  test::cTestGame t([&](int kind, cSceneLoop& game) {
    auto scene = std::make_unique<cScriptedScene>(game, kind, journal);
    scene->throwOnEnter = true;
    return scene;
  });
  t.game.sceneManager.Frame();
  EXPECT_TRUE(t.host.TakeCloseRequest());
}

TEST(SceneManager, AMissingSceneObjectIsOutOfMemory) {
  test::cTestGame t([](int, cSceneLoop&) { return std::unique_ptr<cScene>(); });
  t.game.sceneManager.Frame();
  ASSERT_EQ(t.host.boxes.size(), 1u);
  EXPECT_EQ(t.host.boxes[0], "エラー: メモリが不足しています！");
  EXPECT_TRUE(t.host.TakeCloseRequest());
}

TEST(MainLoop, StopsAfterTheFrameLimitAndFreezesWhileInactive) {
  Fixture f;
  f.t.game.frameLimit = 10;
  f.t.host.active = false;
  // Inactive: the loop sleeps and presents nothing; a close request ends it.
  int pumps = 0;
  // True from the first call, so the one request ends a loop that, inactive, would never reach its
  // frame limit.
  f.t.game.onCloseRequest = [&] { return ++pumps > 0; };
  f.t.host.RequestClose();
  f.t.game.RunMainLoop();
  EXPECT_EQ(f.t.game.framesRun, 0u);
  // The accepted close leaves this set, and the second run would end at once.
  f.t.game.closing = false;
  f.t.host.active = true;
  f.t.game.RunMainLoop();
  EXPECT_EQ(f.t.game.framesRun, 10u);
  EXPECT_EQ(f.t.presenter.FramesPresented(), 10u);
}

TEST(NestedLoop, ACloseRequestEndsTheNestedLoopAndTheMainLoop) {
  Fixture f;
  int nestedFrames = 0;
  bool askedInside = false;
  f.t.game.onCloseRequest = [&] {
    askedInside = f.t.game.nestedDepth > 0;
    return true;
  };
  f.t.game.RunNestedLoop([&] {
    // The body keeps returning true, so only the close request made in frame 3 can end the loop.
    if (++nestedFrames == 3) f.t.host.RequestClose();
    return true;
  });
  EXPECT_EQ(nestedFrames, 3);
  EXPECT_TRUE(askedInside);
  EXPECT_EQ(f.t.game.nestedDepth, 0);
  f.t.game.RunMainLoop();  // the outer loop sees the program closing at once
  EXPECT_EQ(f.t.game.framesRun, 3u);
}

TEST(NestedLoop, ARefusedCloseKeepsTheLoopRunning) {
  Fixture f;
  int nestedFrames = 0;
  f.t.game.onCloseRequest = [] { return false; };
  f.t.game.RunNestedLoop([&] {
    if (++nestedFrames == 2) f.t.host.RequestClose();
    // Ends by itself at frame 5, three frames after the refused request.
    return nestedFrames < 5;
  });
  EXPECT_EQ(nestedFrames, 5);
  EXPECT_FALSE(f.t.game.closing);
}

}  // namespace
}  // namespace vex
