#include "graphics/image_path.h"

#include "data/game_root.h"

namespace vex {

std::string ResolveImagePath(std::string_view stored) {
  // The game runs in its folder; a refused path (outside the game) opens nothing.
  const cGameRoot root(".");
  return root.HostPath(stored).value_or(std::string());
}

}  // namespace vex
