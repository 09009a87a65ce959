#include "scenes/placeholder_scene.h"

#include "graphics/dd_draw.h"

namespace vex {

void cPlaceholderScene::Enter() {
  DDClear(&loop.BackBuffer(), 0);
}

int cPlaceholderScene::RunScreen(int) {
  DDClear(&loop.BackBuffer(), 0);
  return 0;
}

}  // namespace vex
