/*
 * Drives a scene through its sub-states: Frame enters it and, in the same call, runs the first
 * fade step. The scene's own screens then run until Leave jumps to the last sub-state, whose
 * completed fade switches the scene slots.
 */
#include "scenes/scene.h"

#include "core/messages.h"
#include "core/report_log.h"
#include "graphics/dd_draw.h"

namespace vex {

int cScene::Frame() {
  if (subState == -1) {
    try {
      Enter();
    } catch (const std::exception& e) {
      // The sub-state still moves to 0 below, so a failed Enter is not tried again next frame.
      ReportTrace("%s", e.what());
      PostClose();
    }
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
  loop.Slots().m_nNextScene = nextKind;
  subState = HandlerCount() - 1;
}

void cScene::FinishLeaving() {
  cSceneSlots& slots = loop.Slots();
  slots.m_nScene = slots.m_nNextScene;
  slots.m_nPrevScene = kind;
  subState = -1;
}

}  // namespace vex
