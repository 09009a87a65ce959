#include "graphics/image_path.h"

#include "data/game_root.h"
#include "graphics/dd_context.h"

namespace vex {

std::string ResolveImagePath(std::string_view stored) {
  // A refused path (outside the game) opens nothing; so does any path before
  // the game's root is known, rather than one guessed from the current directory.
  const cGameRoot* root = DDContext().imageRoot;
  if (!root) return std::string();
  return root->HostPath(stored).value_or(std::string());
}

}  // namespace vex
