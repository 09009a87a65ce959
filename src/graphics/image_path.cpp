#include "graphics/image_path.h"

namespace vex {

std::string ResolveImagePath(std::string_view stored) {
  std::string path(stored);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

}  // namespace vex
