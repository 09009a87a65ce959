#include "scenes/scene_factory.h"

#include "scenes/placeholder_scene.h"
#include "scenes/stage_scene.h"

namespace vex {

std::unique_ptr<cScene> CreateScene(int kind, cSceneLoop& loop) {
  switch (kind) {
    case SCENE_STAGE:
      return std::make_unique<cStageScene>(loop, kind);
    // The other kinds show the placeholder until their own screens exist.
    default:
      return std::make_unique<cPlaceholderScene>(loop, kind);
  }
}

}  // namespace vex
