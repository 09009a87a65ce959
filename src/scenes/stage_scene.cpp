#include "scenes/stage_scene.h"

#include "data/project.h"
#include "graphics/dd_draw.h"
#include "input/key_input.h"

namespace vex {

cStageScene::cStageScene(cSceneLoop& loop, int kind) : cScene(loop, kind) {}

void cStageScene::Enter() {
  DDClear(&loop.BackBuffer(), 0);
  if (!loop.Project().stage.loaded) return;
  world.emplace(loop.Project());
  world->SetStage(loop.NextStageSeed());
}

int cStageScene::RunScreen(int) {
  if (world) world->Frame(loop.Keys().Player(0));
  DDClear(&loop.BackBuffer(), 0);
  return 0;
}

}  // namespace vex
