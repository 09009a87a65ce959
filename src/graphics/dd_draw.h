#pragma once
#include <cstdint>

#include "graphics/dd_context.h"
#include "graphics/dd_flash.h"
#include "graphics/dd_surface.h"

namespace vex {

// Copying. flags 1 skips the source's transparent pixels; flags 0 with a
// colour-keyed source shows them in the transparent colour (transparent when
// drawing into an off-screen surface). Everything is clipped; nothing is
// drawn for empty rectangles.
void DDBlt(DDSURFACEDATA* lpDstSD, int x, int y, int width, int height, DDSURFACEDATA* lpSrcSD,
           int srcX, int srcY, int flags);
// Stretches with point sampling and the current draw state; a negative source
// width or height mirrors (the source then extends left or up from srcX/srcY).
void DDBltEx(DDSURFACEDATA* lpDstSD, int x, int y, int width, int height, DDSURFACEDATA* lpSrcSD,
             int srcX, int srcY, int srcWidth, int srcHeight, int flags);
// DDBltEx with a flash style's diffuse colour and colour operation.
void DDBltStyled(DDSURFACEDATA* lpDstSD, int x, int y, int width, int height,
                 DDSURFACEDATA* lpSrcSD, int srcX, int srcY, int srcWidth, int srcHeight, int flags,
                 const DDFLASHSTYLE& style);
void DDBltStyled(DDSURFACEDATA* lpDstSD, int x, int y, int width, int height,
                 DDSURFACEDATA* lpSrcSD, int srcX, int srcY, int flags, const DDFLASHSTYLE& style);

// Draw state used by every copy.
void DDSetDiffuse(std::uint32_t argb);
void DDResetDiffuse();
void DDSetColorOp(int op);
void DDResetColorOp();
void DDSetAlphaOp(int op);
void DDResetAlphaOp();

// Blends (bRed, bGreen, bBlue) with alpha nAlpha (0..255) over the rectangle.
void DDChangeColor(DDSURFACEDATA* lpDstSD, int x, int y, int nWidth, int nHeight, int nAlpha,
                   std::uint8_t bRed, std::uint8_t bGreen, std::uint8_t bBlue);

// Filling and pixels; colours are palette numbers (0 = transparent clear colour,
// which replaces rather than blends).
void DDFillRect(DDSURFACEDATA* lpSD, int x, int y, int width, int height, std::uint32_t palNum);
void DDClear(DDSURFACEDATA* lpSD, std::uint32_t palNum);
void DDPutPixel(DDSURFACEDATA* lpSD, int x, int y, std::uint32_t palNum);
void DDCircle(DDSURFACEDATA* lpSD, int centreX, int centreY, int radius, std::uint32_t palNum);

// Direct pixel access: 32-bit ARGB rows `pitch` bytes apart. Anything may be
// written; the surface is then blended as a general image.
struct DDLOCKDATA {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
  int bitDepth = 32;
};
bool DDLock(DDSURFACEDATA* lpSD, DDLOCKDATA* lock);

// Screen fades over the back buffer, one step per call; true on the call after
// the last step was drawn (the fade is then ready to start again). The
// palette arguments serve palette screens and are not used at 32 bits.
bool DDFadeOut(DDPALETTE* activePalette, int first, int last, int red, int green, int blue,
               int step, const DDPALETTE* sourcePalette, bool restart);
bool DDFadeIn(DDPALETTE* activePalette, int first, int last, int red, int green, int blue, int step,
              const DDPALETTE* sourcePalette, bool restart);

// The flash table, moved once per frame after drawing.
void DDUpdateFlashColors();
const DDFLASHSTYLE& DDFlashStyle(int kind);

// Draw batches group device draws; memory surfaces draw at once, so these only
// keep the nesting count.
void DDBeginBatch(bool sort);
void DDEnableBatch();
void DDDisableBatch();
void DDRegisterBatchSurface(DDSURFACEDATA* lpSD);
void DDRegisterBatchCell(DDSURFACEDATA* lpSD, int cellX, int cellY);
void DDEndBatch();

}  // namespace vex
