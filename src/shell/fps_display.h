#pragma once
#include "graphics/dd_surface.h"

namespace vex {

// Where the frame-rate line goes: ShowFps 2 draws plain text in the 10-pixel
// font, any other non-zero value a text box in the 16-pixel font.
inline constexpr int kFpsTextX = 549;
inline constexpr int kFpsTextY = 469;
inline constexpr int kFpsBoxX = 495;
inline constexpr int kFpsBoxY = 463;

// Draws "FPS%2d(%2d)" with the measured rate and the average frame time.
void DrawFrameRate(DDSURFACEDATA* dest, int showFps, int fps, int averageMs);

}  // namespace vex
