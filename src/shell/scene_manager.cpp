/*
 * Keeps the live scene objects and drives one frame. Frame reads m_nScene, has SetScene make the
 * slots match it, and then runs that scene. A change of m_nScene made while the scene runs takes
 * effect at the next Frame, so the switch does not destroy a scene inside its own call.
 */
#include "shell/scene_manager.h"

#include <new>

#include "core/messages.h"
#include "core/report_log.h"
#include "shell/game.h"

namespace vex {

cSceneManager::cSceneManager(cGame& game, SceneFactory factory)
    : game(game), factory(std::move(factory)) {}

cSceneManager::~cSceneManager() {
  DestroyAll();
}

void cSceneManager::DestroyAll() {
  for (auto& scene : scenes)
    scene.reset();
}

cScene* cSceneManager::Scene(int kind) const {
  if (kind < 0 || kind >= kSceneKindCount) return nullptr;
  return scenes[static_cast<std::size_t>(kind)].get();
}

void cSceneManager::SetScene(int kind) {
  // The old scenes go before the new one is made, so the two are not held in memory together.
  for (int k = 0; k < kSceneKindCount; ++k) {
    if (k != kind) scenes[static_cast<std::size_t>(k)].reset();
  }
  // An out-of-range kind has emptied every slot by now.
  if (kind < 0 || kind >= kSceneKindCount) return;
  auto& slot = scenes[static_cast<std::size_t>(kind)];
  if (slot) return;
  try {
    slot = factory ? factory(kind, game) : nullptr;
  } catch (const std::bad_alloc&) {
    slot.reset();
  }
  if (!slot) OutOfMemory();
}

bool cSceneManager::Frame() {
  game.FrameStart();
  game.PollInput();
  try {
    SetScene(m_nScene);
  } catch (const std::exception& e) {
    ReportTrace("%s", e.what());
    PostClose();
  }
  if (cScene* scene = Current()) scene->Frame();
  fps = game.stopwatch.MeasureFps(game.clock.Milliseconds());
  const std::uint32_t frameTime = game.stopwatch.FrameElapsed(game.clock.Milliseconds());
  if (game.showFps != 0) {
    ring.Add(frameTime);
    game.DrawFps(fps, static_cast<int>(ring.Average()));
  }
  game.Present();
  return true;
}

}  // namespace vex
