#include "graphics/blt_plan.h"

#include <algorithm>

namespace vex {

namespace {

// One axis of a copy. The source edges are clamped to the image and the drawn
// length follows from the clamped source at the original scale; the
// destination position stays, and the destination image clips what it cannot hold.
struct Axis {
  bool ok = false;
  std::int64_t d0 = 0, d1 = 0;  // drawn destination pixels
  std::int64_t pos = 0;         // destination position of sample 0
  std::int64_t size = 0;        // destination size as given
  std::int64_t srcSize = 0;     // source size as given (negative mirrors)
  std::int64_t u0 = 0;          // clamped source edge at the destination's start
};

Axis PlanAxis(int dstSurf, int pos, int size, int srcSurf, int srcPos, int srcSize) {
  Axis a;
  if (size <= 0 || srcSize == 0) return a;
  const std::int64_t start = std::clamp<std::int64_t>(srcPos, 0, srcSurf);
  const std::int64_t end =
      std::clamp<std::int64_t>(static_cast<std::int64_t>(srcPos) + srcSize, 0, srcSurf);
  const std::int64_t clamped = end - start;
  if (clamped == 0 || (clamped > 0) != (srcSize > 0)) return a;
  const std::int64_t absSrc = srcSize < 0 ? -static_cast<std::int64_t>(srcSize) : srcSize;
  const std::int64_t absClamped = clamped < 0 ? -clamped : clamped;
  // Pixels whose centres fall inside the clamped length: (2i + 1) |src| < 2 |clamped| size.
  const std::int64_t num = 2 * absClamped * size - absSrc;
  const std::int64_t den = 2 * absSrc;
  std::int64_t count = num <= 0 ? 0 : (num + den - 1) / den;
  count = std::min<std::int64_t>(count, size);
  const std::int64_t lo = std::max<std::int64_t>(0, -static_cast<std::int64_t>(pos));
  const std::int64_t hi = std::min<std::int64_t>(count, static_cast<std::int64_t>(dstSurf) - pos);
  if (lo >= hi) return a;
  a.ok = true;
  a.d0 = pos + lo;
  a.d1 = pos + hi;
  a.pos = pos;
  a.size = size;
  a.srcSize = srcSize;
  a.u0 = start;
  return a;
}

// Source index sampled by destination pixel d: floor(u0 + (i + 0.5) * srcSize / size).
int Sample(const Axis& a, std::int64_t d) {
  const __int128 i = d - a.pos;
  const __int128 num = static_cast<__int128>(2 * a.size) * a.u0 + (2 * i + 1) * a.srcSize;
  const __int128 den = 2 * a.size;
  __int128 q = num / den;
  if (num % den != 0 && num < 0) --q;
  return static_cast<int>(q);
}

}  // namespace

cBltPlan cBltPlan::Make(int dstSurfW, int dstSurfH, int x, int y, int width, int height,
                        int srcSurfW, int srcSurfH, int srcX, int srcY, int srcWidth,
                        int srcHeight) {
  cBltPlan plan;
  const Axis ax = PlanAxis(dstSurfW, x, width, srcSurfW, srcX, srcWidth);
  if (!ax.ok) return plan;
  const Axis ay = PlanAxis(dstSurfH, y, height, srcSurfH, srcY, srcHeight);
  if (!ay.ok) return plan;
  plan.draw = true;
  plan.x0 = static_cast<int>(ax.d0);
  plan.x1 = static_cast<int>(ax.d1);
  plan.y0 = static_cast<int>(ay.d0);
  plan.y1 = static_cast<int>(ay.d1);
  plan.identity = width == srcWidth && height == srcHeight;
  plan.sx = Sample(ax, ax.d0);
  plan.sy = Sample(ay, ay.d0);
  if (plan.identity) return plan;
  plan.columns.resize(static_cast<std::size_t>(plan.x1 - plan.x0));
  for (int i = 0; i < plan.x1 - plan.x0; ++i)
    plan.columns[static_cast<std::size_t>(i)] = Sample(ax, ax.d0 + i);
  plan.rows.resize(static_cast<std::size_t>(plan.y1 - plan.y0));
  for (int j = 0; j < plan.y1 - plan.y0; ++j)
    plan.rows[static_cast<std::size_t>(j)] = Sample(ay, ay.d0 + j);
  return plan;
}

}  // namespace vex
