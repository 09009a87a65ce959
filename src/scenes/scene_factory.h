#pragma once
#include <memory>

#include "shell/scene.h"

namespace vex {

// Creates the scene object of a kind (0..5).
std::unique_ptr<cScene> CreateScene(int kind, cGame& game);

}  // namespace vex
