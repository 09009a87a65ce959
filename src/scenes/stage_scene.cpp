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
  // Play runs at the stage's own rate; every other screen at 60.
  loop.Slots().m_nFps = world->PaceRate();
}

int cStageScene::FadeOut() {
  const int result = cScene::FadeOut();
  if (subState == -1) loop.Slots().m_nFps = 60;
  return result;
}

int cStageScene::RunScreen(int) {
  if (world) world->Frame(loop.Keys().Player(0));
  DDClear(&loop.BackBuffer(), 0);
  return 0;
}

}  // namespace vex
