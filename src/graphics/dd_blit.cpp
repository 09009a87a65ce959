/*
 * Copies rectangles between surfaces, scaled if needed, through the diffuse colour and the colour
 * and alpha operations held in the shared DDContext. DDBlt and both forms of DDBltStyled end in
 * DDBltEx, which resolves the surfaces, has cBltPlan work out the area, picks a kernel and runs
 * CopyRow for each row. It also updates the alpha state recorded on the destination, which
 * ChooseKernel reads when that surface later serves as a source. The set and reset functions
 * change the state for all later draws.
 */
#include <cstring>

#include "graphics/blend.h"
#include "graphics/blt_plan.h"
#include "graphics/dd_draw.h"

namespace vex {

namespace {

// The larger enum value wins, so the order in which SurfaceAlpha declares its values matters here.
SurfaceAlpha Join(SurfaceAlpha a, SurfaceAlpha b) {
  return a > b ? a : b;
}

// Whether a copy may leave pixels with partial alpha in the destination.
bool WritesPartialAlpha(const cShader& shader, SurfaceAlpha source) {
  const std::uint32_t da = shader.diffuse >> 24;
  // Modulating by 0 or 255 keeps an alpha of 0 or 255 at one of those two; a diffuse alpha of 128
  // turns opaque dots half transparent.
  const bool diffuseRegular = da == 0 || da == 255;
  switch (shader.alphaOp) {
    case D3DTOP_DISABLE:
      return false;
    case D3DTOP_SELECTARG1:
      return source == SurfaceAlpha::Mixed;
    case D3DTOP_SELECTARG2:
      return !diffuseRegular;
    case D3DTOP_MODULATE:
      return source == SurfaceAlpha::Mixed || !diffuseRegular;
    // Unlisted operations count as partial. Missing a partial alpha would let a later copy choose
    // Select and draw faint dots without blending.
    default:
      return true;
  }
}

enum class Kernel { Copy, Select, Blend, General };

// The cheapest loop that gives the same pixels as the general one.
Kernel ChooseKernel(const cShader& shader, const DDSURFACEDATA& src) {
  // The faster loops never call Shade, so they are open only to draws that leave the source colour
  // as it is. With alpha disabled, even transparent dots are copied, and as opaque.
  if (!shader.ColourIsSource()) return Kernel::General;
  if (shader.alphaOp == D3DTOP_DISABLE) return Kernel::Copy;
  if (shader.alphaOp != D3DTOP_SELECTARG1) return Kernel::General;
  switch (src.alpha) {
    case SurfaceAlpha::Opaque:
      return Kernel::Copy;
    case SurfaceAlpha::Binary:
      return Kernel::Select;
    default:
      return Kernel::Blend;
  }
}

// One row's work for CopyRow. DDBltEx fills the fields once per copy and then changes only dst and
// src: dst already points at the first dot to write, while src is the start of the source row, to
// be offset by sx or columns.
struct RowJob {
  std::uint32_t* dst;
  const std::uint32_t* src;  // source row
  const int* columns;        // null: contiguous from sx
  int sx;
  int count;
  std::uint32_t srcOr;  // 0xFF000000 for sources whose alpha byte is not kept
  bool opaqueDst;
};

template <class Fetch>
void RunRow(const RowJob& r, Kernel kernel, const cShader& shader, Fetch fetch) {
  std::uint32_t* d = r.dst;
  switch (kernel) {
    case Kernel::Copy:
      for (int i = 0; i < r.count; ++i)
        d[i] = fetch(i) | 0xFF000000u;
      break;
    case Kernel::Select:
      // Binary sources: a pixel is either drawn whole or not at all.
      for (int i = 0; i < r.count; ++i) {
        const std::uint32_t s = fetch(i);
        d[i] = (s >> 24) != 0 ? s : d[i];
      }
      break;
    case Kernel::Blend:
      for (int i = 0; i < r.count; ++i)
        d[i] = BlendOver(d[i], fetch(i), r.opaqueDst);
      break;
    case Kernel::General:
      for (int i = 0; i < r.count; ++i) {
        const std::uint32_t c = shader.Shade(fetch(i));
        // A shaded result of 0 is fully transparent and leaves the destination alone.
        if (c != 0) d[i] = BlendOver(d[i], c, r.opaqueDst);
      }
      break;
  }
}

void CopyRow(const RowJob& r, Kernel kernel, const cShader& shader) {
  if (r.columns) {
    RunRow(r, kernel, shader, [&](int i) { return r.src[r.columns[i]] | r.srcOr; });
  } else if (kernel == Kernel::Copy && r.opaqueDst) {
    // Raw rows carry their alpha bytes over unchanged, where the Copy loop would set them to 255,
    // so this is kept to opaque destinations. The rows must not overlap, which the scratch image
    // in DDBltEx ensures.
    std::memcpy(r.dst, r.src + r.sx, static_cast<std::size_t>(r.count) * 4);
  } else {
    const std::uint32_t* s = r.src + r.sx;
    RunRow(r, kernel, shader, [&](int i) { return s[i] | r.srcOr; });
  }
}

void FillPlan(DDSURFACEDATA& dst, const cBltPlan& plan, std::uint32_t colour) {
  for (int y = plan.y0; y < plan.y1; ++y)
    std::fill(dst.image.Row(y) + plan.x0, dst.image.Row(y) + plan.x1, colour);
}

}  // namespace

void DDBltEx(DDSURFACEDATA* lpDstSD, int x, int y, int width, int height, DDSURFACEDATA* lpSrcSD,
             int srcX, int srcY, int srcWidth, int srcHeight, int flags) {
  // Both are resolved first because two different pointers can lead to one surface, and the src ==
  // dst test below must notice that.
  DDSURFACEDATA* dst = DDResolve(lpDstSD);
  DDSURFACEDATA* src = DDResolve(lpSrcSD);
  if (!dst || !src || !dst->Exists() || !src->Exists()) return;
  const cBltPlan plan =
      cBltPlan::Make(dst->image.Width(), dst->image.Height(), x, y, width, height,
                     src->image.Width(), src->image.Height(), srcX, srcY, srcWidth, srcHeight);
  if (!plan.draw) return;
  const cDDContext& dd = DDContext();
  const cShader shader{dd.diffuse, dd.colorOp, dd.alphaOp};
  const bool opaqueDst = dst->Opaque();
  // Starts from what the surface already holds, since the dots outside the drawn area stay as they
  // were.
  SurfaceAlpha written = dst->alpha;
  if (flags == 0 && src->colourKey) {
    // Transparent pixels show as the transparent colour on the screen, as they
    // would without a colour key; off-screen they stay transparent.
    const std::uint32_t key = 0xFF000000u | (std::uint32_t{dd.transRed} << 16) |
                              (std::uint32_t{dd.transGreen} << 8) | dd.transBlue;
    FillPlan(*dst, plan, opaqueDst ? key : 0u);
    if (!opaqueDst) written = Join(written, SurfaceAlpha::Binary);
  }
  const Kernel kernel = ChooseKernel(shader, *src);
  RowJob job{};
  // An opaque source's alpha byte carries no meaning, so it is forced to 255 before shading or
  // blending can read it as transparency.
  job.srcOr = src->Opaque() ? 0xFF000000u : 0u;
  job.opaqueDst = opaqueDst;
  job.count = plan.x1 - plan.x0;
  job.columns = plan.identity ? nullptr : plan.columns.data();
  job.sx = plan.sx;
  // A copy within one image reads rows it may already have written: go through a copy.
  cPixelImage scratch;
  const cPixelImage* from = &src->image;
  if (src == dst) {
    scratch = cPixelImage(src->image.Width(), src->image.Height(), PIXMAN_a8r8g8b8);
    for (int row = 0; row < src->image.Height(); ++row)
      std::memcpy(scratch.Row(row), src->image.Row(row),
                  static_cast<std::size_t>(src->image.Width()) * 4);
    from = &scratch;
  }
  // Stride is in bytes and a dot takes four, which gives the row step in dots.
  const int pitch = from->Stride() / 4;
  for (int yy = plan.y0; yy < plan.y1; ++yy) {
    // An unscaled copy walks the source rows in step, while a scaled one looks each up in a table
    // that starts at y0.
    const int sy = plan.identity ? plan.sy + (yy - plan.y0)
                                 : plan.rows[static_cast<std::size_t>(yy - plan.y0)];
    job.dst = dst->image.Row(yy) + plan.x0;
    job.src = from->Pixels() + static_cast<std::ptrdiff_t>(sy) * pitch;
    CopyRow(job, kernel, shader);
  }
  if (!opaqueDst && WritesPartialAlpha(shader, src->alpha)) written = SurfaceAlpha::Mixed;
  dst->alpha = opaqueDst ? SurfaceAlpha::Opaque : written;
}

void DDBlt(DDSURFACEDATA* lpDstSD, int x, int y, int width, int height, DDSURFACEDATA* lpSrcSD,
           int srcX, int srcY, int flags) {
  DDBltEx(lpDstSD, x, y, width, height, lpSrcSD, srcX, srcY, width, height, flags);
}

void DDBltStyled(DDSURFACEDATA* lpDstSD, int x, int y, int width, int height,
                 DDSURFACEDATA* lpSrcSD, int srcX, int srcY, int srcWidth, int srcHeight, int flags,
                 const DDFLASHSTYLE& style) {
  // The style goes through the shared state, and afterwards both values return to their defaults,
  // not to what the caller had set. The alpha operation is not touched, so the current one
  // applies.
  DDSetDiffuse(style.diffuse);
  DDSetColorOp(style.colorOp);
  DDBltEx(lpDstSD, x, y, width, height, lpSrcSD, srcX, srcY, srcWidth, srcHeight, flags);
  DDResetDiffuse();
  DDResetColorOp();
}

void DDBltStyled(DDSURFACEDATA* lpDstSD, int x, int y, int width, int height,
                 DDSURFACEDATA* lpSrcSD, int srcX, int srcY, int flags, const DDFLASHSTYLE& style) {
  DDBltStyled(lpDstSD, x, y, width, height, lpSrcSD, srcX, srcY, width, height, flags, style);
}

void DDSetDiffuse(std::uint32_t argb) {
  DDContext().diffuse = argb;
}
void DDResetDiffuse() {
  DDContext().diffuse = kDefaultDiffuse;
}
void DDSetColorOp(int op) {
  DDContext().colorOp = op;
}
void DDResetColorOp() {
  DDContext().colorOp = kDefaultColorOp;
}
void DDSetAlphaOp(int op) {
  DDContext().alphaOp = op;
}
void DDResetAlphaOp() {
  DDContext().alphaOp = kDefaultAlphaOp;
}

}  // namespace vex
