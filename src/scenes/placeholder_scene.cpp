#include "scenes/placeholder_scene.h"

#include "graphics/dd_draw.h"
#include "shell/game.h"

namespace vex {

void cPlaceholderScene::Enter() {
  DDClear(&game.backBuffer, 0);
}

int cPlaceholderScene::RunScreen(int) {
  DDClear(&game.backBuffer, 0);
  return 0;
}

}  // namespace vex
