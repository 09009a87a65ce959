#pragma once
#include "scenes/scene.h"

namespace vex {

// Stands in for a scene kind whose screens are not built yet: it asks for the
// scene's music, clears the back buffer to black every frame and never leaves
// on its own.
class cPlaceholderScene : public cScene {
 public:
  using cScene::cScene;
  void Enter() override;

 protected:
  int HandlerCount() const override { return 3; }
  int RunScreen(int index) override;
};

}  // namespace vex
