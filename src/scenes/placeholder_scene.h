#pragma once
#include "input/key_state.h"
#include "scenes/scene.h"

namespace vex {

// Stands in for a scene kind whose screens are not built yet: it asks for the
// scene's music, clears the back buffer to black every frame and goes back to
// the title menu on the cancel button.
class cPlaceholderScene : public cScene {
 public:
  using cScene::cScene;
  void Enter() override;
  int Frame() override;

 protected:
  int HandlerCount() const override { return 3; }
  int RunScreen(int index) override;

 private:
  cKeyState menuKeys;
};

}  // namespace vex
