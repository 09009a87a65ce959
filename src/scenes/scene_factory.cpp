#include "scenes/scene_factory.h"

#include "scenes/placeholder_scene.h"

namespace vex {

std::unique_ptr<cScene> CreateScene(int kind, cGame& game) {
  switch (kind) {
    // Every kind shows the placeholder until its own screens exist.
    default:
      return std::make_unique<cPlaceholderScene>(game, kind);
  }
}

}  // namespace vex
