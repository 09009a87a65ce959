#pragma once
#include <optional>

#include "scenes/scene.h"
#include "stage/stage_world.h"

namespace vex {

// The scene of the stage in play: it builds the world when entered and runs
// one world frame per play frame. Its menus, pictures and results come with
// the stage runtime; until then the screen stays black.
class cStageScene : public cScene {
 public:
  cStageScene(cSceneLoop& loop, int kind);
  void Enter() override;
  int FadeOut() override;
  const cStageWorld* World() const override { return world ? &*world : nullptr; }

 protected:
  int HandlerCount() const override { return 3; }
  int RunScreen(int index) override;

 private:
  // Only when a stage is loaded.
  std::optional<cStageWorld> world;
};

}  // namespace vex
