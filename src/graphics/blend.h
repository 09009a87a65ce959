#pragma once
#include <algorithm>
#include <cstdint>

#include "graphics/dd_flash.h"

namespace vex {

// x / 255 rounded, for x up to 255 * 255 * 2.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// The draw state applied to one source pixel: the colour operation with the
// diffuse colour and the alpha operation, giving the colour to blend and its alpha.
struct cShader {
  std::uint32_t diffuse = kDefaultDiffuse;
  int colorOp = kDefaultColorOp;
  int alphaOp = kDefaultAlphaOp;

  // True when the colour comes out as the source's own.
  bool ColourIsSource() const {
    return colorOp == D3DTOP_SELECTARG1 || colorOp == D3DTOP_DISABLE ||
           (colorOp == D3DTOP_MODULATE && diffuse == kDefaultDiffuse) ||
           ((colorOp == D3DTOP_ADD || colorOp == D3DTOP_SUBTRACT) && (diffuse & 0xFFFFFF) == 0);
  }

  std::uint32_t Alpha(std::uint32_t ta) const {
    const std::uint32_t da = diffuse >> 24;
    switch (alphaOp) {
      case D3DTOP_DISABLE:
        return 255;
      case D3DTOP_SELECTARG2:
        return da;
      case D3DTOP_MODULATE:
        return Div255(ta * da);
      case D3DTOP_ADD:
        return std::min<std::uint32_t>(255, ta + da);
      case D3DTOP_SUBTRACT:
        return ta > da ? ta - da : 0;
      default:
        return ta;
    }
  }

  std::uint32_t Channel(std::uint32_t t, std::uint32_t d) const {
    switch (colorOp) {
      case D3DTOP_DISABLE:
      case D3DTOP_SELECTARG1:
        return t;
      case D3DTOP_SELECTARG2:
        return d;
      case D3DTOP_ADD:
        return std::min<std::uint32_t>(255, t + d);
      case D3DTOP_SUBTRACT:
        return t > d ? t - d : 0;
      default:
        return Div255(t * d);
    }
  }

  // ARGB to blend for the source pixel t (alpha = the effective alpha).
  std::uint32_t Shade(std::uint32_t t) const {
    const std::uint32_t a = Alpha(t >> 24);
    if (a == 0) return 0;
    const std::uint32_t r = Channel((t >> 16) & 255, (diffuse >> 16) & 255);
    const std::uint32_t g = Channel((t >> 8) & 255, (diffuse >> 8) & 255);
    const std::uint32_t b = Channel(t & 255, diffuse & 255);
    return (a << 24) | (r << 16) | (g << 8) | b;
  }
};

// Source-alpha blending of c (its alpha byte the blend factor) over d. The
// alpha channel blends by the same factors; an opaque destination keeps 255.
inline std::uint32_t BlendOver(std::uint32_t d, std::uint32_t c, bool opaqueDst) {
  const std::uint32_t a = c >> 24;
  if (a == 255) return c;
  if (a == 0) return d;
  const std::uint32_t k = 255 - a;
  const std::uint32_t r = Div255(((c >> 16) & 255) * a + ((d >> 16) & 255) * k);
  const std::uint32_t g = Div255(((c >> 8) & 255) * a + ((d >> 8) & 255) * k);
  const std::uint32_t b = Div255((c & 255) * a + (d & 255) * k);
  const std::uint32_t outA = opaqueDst ? 255 : Div255(a * a + (d >> 24) * k);
  return (outA << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace vex
