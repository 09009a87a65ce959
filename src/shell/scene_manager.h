#pragma once
#include <array>
#include <functional>
#include <memory>

#include "scenes/scene.h"
#include "shell/frame_pacer.h"

namespace vex {

class cGame;

// Owns the scene objects (at most one per kind) and runs one frame of the current one.
class cSceneManager : public cSceneSlots {
 public:
  cSceneManager(cGame& game, SceneFactory factory);
  ~cSceneManager();

  // One frame: start, input, scene switch, scene frame, fps, present. False when
  // the program must close.
  bool Frame();
  // Destroys every scene but `kind` and creates `kind` when missing.
  void SetScene(int kind);
  void DestroyAll();
  cScene* Scene(int kind) const;
  cScene* Current() const { return Scene(m_nScene); }
  int MeasuredFps() const { return fps; }
  std::uint32_t AverageFrameTime() const { return ring.Average(); }

 private:
  cGame& game;
  SceneFactory factory;
  std::array<std::unique_ptr<cScene>, kSceneKindCount> scenes;
  cFrameTimeRing ring;
  int fps = 0;
};

}  // namespace vex
