#pragma once
#include <cstdint>
#include <vector>

namespace vex {

// Which source pixels land on which destination pixels for one copy, after
// clipping: destination pixels [x0, x1) x [y0, y1), each sampled from the
// source column and row in the tables (point sampling at pixel centres; a
// negative source size mirrors).
struct cBltPlan {
  bool draw = false;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // True when the copy is one to one without mirroring: source (sx, sy) for (x0, y0).
  bool identity = false;
  int sx = 0, sy = 0;
  // Source column of x0 + i and row of y0 + j; empty for identity copies.
  std::vector<int> columns;
  std::vector<int> rows;

  // Builds the plan of copying the source rectangle (srcX, srcY, srcWidth,
  // srcHeight) of a srcSurfW x srcSurfH image onto the rectangle (x, y,
  // width, height) of a dstSurfW x dstSurfH image.
  static cBltPlan Make(int dstSurfW, int dstSurfH, int x, int y, int width, int height,
                       int srcSurfW, int srcSurfH, int srcX, int srcY, int srcWidth, int srcHeight);
};

}  // namespace vex
