#pragma once
// Where a character's picture stands on the screen, as drawing places it and
// as flows measure characters against each other.
#include <cstdint>

namespace vex {

class cChara;
class cStageWorld;

// The picture rectangle in screen dots: the hit box put back at the hit-box
// offset of the character's facing, the picture 32 dots a side times the size
// factor. Edges included: right = left + width - 1.
struct cScreenRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  std::int32_t Right() const { return left + width - 1; }
  std::int32_t Bottom() const { return top + height - 1; }
  std::int32_t CentreX() const { return left + width / 2; }
  std::int32_t CentreY() const { return top + height / 2; }
};

// With the axis scrolling by itself the whole dots of position and scroll are
// subtracted, otherwise the difference is cut to whole dots.
cScreenRect ScreenRectOf(const cChara& c, const cStageWorld& world);

// A placed or summoned character's on-screen mark of this sub-step; the hero
// is tested now, its rectangle against the view.
bool IsOnScreen(const cChara& c, const cStageWorld& world);

}  // namespace vex
