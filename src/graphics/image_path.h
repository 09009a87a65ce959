#pragma once
#include <string>
#include <string_view>

namespace vex {

// The host path of an image named in its stored (Windows) form, relative to
// the game folder set with DDSetImageRoot; "" when none is set or the path is
// refused. Every image file the drawing layer opens goes through here.
std::string ResolveImagePath(std::string_view stored);

}  // namespace vex
