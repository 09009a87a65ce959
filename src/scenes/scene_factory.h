#pragma once
#include <memory>

#include "scenes/scene.h"

namespace vex {

// Creates the scene object of a kind (0..5).
std::unique_ptr<cScene> CreateScene(int kind, cSceneLoop& loop);

}  // namespace vex
