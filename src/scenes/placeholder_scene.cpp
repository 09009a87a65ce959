#include "scenes/placeholder_scene.h"

#include "graphics/dd_draw.h"

namespace vex {

namespace {

// The music kind of each menu scene, by scene kind (-1: the scene has none).
constexpr int kSceneMusic[kSceneKindCount] = {
    kTitleMusic, kStoryMusic, kStoryMusic, kChallengeMusic, -1, kOptionMusic,
};

}  // namespace

void cPlaceholderScene::Enter() {
  DDClear(&loop.BackBuffer(), 0);
  if (kind >= 0 && kind < kSceneKindCount && kSceneMusic[kind] >= 0)
    loop.Audio().Music().SceneMusic(kSceneMusic[kind]);
}

int cPlaceholderScene::RunScreen(int) {
  DDClear(&loop.BackBuffer(), 0);
  if (kind != SCENE_TITLE && Pressed(kCancelButton)) Leave(SCENE_TITLE);
  return 0;
}

}  // namespace vex
