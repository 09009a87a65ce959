/*
 * Formats the frame rate and average frame time, 60 and 5 giving "FPS60( 5)", and draws them
 * unless showFps is 0.
 */
#include "shell/fps_display.h"

#include "graphics/screen_fonts.h"

namespace vex {

void DrawFrameRate(DDSURFACEDATA* dest, int showFps, int fps, int averageMs) {
  if (showFps == 0) return;
  if (showFps == 2) {
    PutTextf(ScreenFont(FONT_SMALL), dest, kFpsTextX, kFpsTextY, "FPS%2d(%2d)", fps, averageMs);
  } else {
    PutTextBoxf(ScreenFont(FONT_MIDDLE), dest, kFpsBoxX, kFpsBoxY, 0, 0, "FPS%2d(%2d)", fps,
                averageMs);
  }
}

}  // namespace vex
