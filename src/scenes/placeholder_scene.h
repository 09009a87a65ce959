#pragma once
#include "scenes/menu_scene.h"

namespace vex {

// Stands in for a scene kind whose screens are not built yet: it asks for the
// scene's music, clears the back buffer to black every frame and goes back to
// the title menu on the cancel button.
class cPlaceholderScene : public cMenuScene {
 public:
  using cMenuScene::cMenuScene;
  void Enter() override;

 protected:
  int HandlerCount() const override { return 3; }
  int RunScreen(int index) override;
};

}  // namespace vex
