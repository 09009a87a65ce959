#include "scenes/placeholder_scene.h"

#include "shell/game.h"

namespace vex {

void cPlaceholderScene::Enter() {
  game.backBuffer.Fill(0xFF000000u);
}

int cPlaceholderScene::RunScreen(int) {
  game.backBuffer.Fill(0xFF000000u);
  return 0;
}

}  // namespace vex
