/*
 * Turns a character's map position into its picture's screen rectangle and tells whether a
 * character is in view.
 */
#include "stage/screen_rect.h"

#include <algorithm>

#include "core/numeric.h"
#include "stage/stage_world.h"

namespace vex {

namespace {

constexpr std::int32_t kPictureSide = 32;
constexpr double kScreenW = 640;
constexpr double kScreenH = 480;

std::int32_t ScreenCoordinate(double position, double scroll, bool autoScroll) {
  // The two ways can differ by a dot: position 100.6 with scroll 50.7 gives 100 - 50 = 50 here,
  // but 49.9 cut to 49 below.
  if (autoScroll) return TruncToInt(position) - TruncToInt(scroll);
  return TruncToInt(position - scroll);
}

}  // namespace

cScreenRect ScreenRectOf(const cChara& c, const cStageWorld& world) {
  const std::size_t facing = c.direction == 1 ? 1 : 0;
  const std::int32_t side = kPictureSide * std::max<std::int32_t>(c.type.sizeFactor, 1);
  cScreenRect r;
  r.left = ScreenCoordinate(c.left, world.ScrollX(), world.AutoScrollOn(0)) - c.boxOffsetX[facing];
  r.top = ScreenCoordinate(c.top, world.ScrollY(), world.AutoScrollOn(1)) - c.boxOffsetY[facing];
  r.width = side;
  r.height = side;
  return r;
}

bool IsOnScreen(const cChara& c, const cStageWorld& world) {
  if (c.isNpc != 0) return c.onScreen != 0;
  const double x = world.ScrollX();
  const double y = world.ScrollY();
  // The right and bottom edges belong to the character, so touching the first visible dot counts,
  // while a left edge at x + 640 is already outside.
  return c.right >= x && c.left < x + kScreenW && c.bottom >= y && c.top < y + kScreenH;
}

}  // namespace vex
