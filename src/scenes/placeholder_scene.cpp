#include "scenes/placeholder_scene.h"

#include "graphics/dd_draw.h"
#include "input/key_input.h"
#include "scenes/cmd_menu.h"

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

int cPlaceholderScene::Frame() {
  ReadMenuKeys(loop.Keys().Player(0), menuKeys);
  return cScene::Frame();
}

int cPlaceholderScene::RunScreen(int) {
  DDClear(&loop.BackBuffer(), 0);
  constexpr std::uint16_t kCancelButton = 2;
  if (kind != SCENE_TITLE && (menuKeys.buttons & kCancelButton) != 0) Leave(SCENE_TITLE);
  return 0;
}

}  // namespace vex
