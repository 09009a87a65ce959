/*
 * Steps a scene through its numbered handlers: 0 fades in, the last fades out, and those between
 * are its own screens. Leave names the next scene and jumps to the fade-out, whose end hands over
 * through the scene manager and sets -1, so a later Frame enters afresh.
 */
#include "shell/scene.h"

#include "graphics/dd_draw.h"
#include "shell/game.h"
#include "shell/messages.h"
#include "shell/report_log.h"

namespace vex {

int cScene::Frame() {
  if (subState == -1) {
    try {
      Enter();
    } catch (const std::exception& e) {
      ReportTrace("%s", e.what());
      PostClose();
    }
    // Set even when Enter threw, so a failed entry is not tried again each frame.
    subState = 0;
  }
  return RunHandler(subState);
}

int cScene::RunHandler(int index) {
  const int count = HandlerCount();
  if (index <= 0) return FadeIn();
  if (index >= count - 1) return FadeOut();
  return RunScreen(index);
}

int cScene::FadeIn() {
  Draw();
  if (DDFadeIn(nullptr, 0, 255, 0, 0, 0, DDContext().fadeStep, nullptr, false)) subState = 1;
  return 0;
}

int cScene::FadeOut() {
  Draw();
  if (DDFadeOut(nullptr, 0, 255, 0, 0, 0, DDContext().fadeStep, nullptr, false)) FinishLeaving();
  return 0;
}

void cScene::Leave(int nextKind) {
  game.sceneManager.m_nNextScene = nextKind;
  subState = HandlerCount() - 1;
}

void cScene::FinishLeaving() {
  cSceneManager& manager = game.sceneManager;
  manager.m_nScene = manager.m_nNextScene;
  manager.m_nPrevScene = kind;
  subState = -1;
}

}  // namespace vex
