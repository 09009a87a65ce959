#pragma once
#include "demogen/canvas.h"

namespace vex::demo {

// The menu, status and scenery pictures. Each fills the canvas it is given;
// the sizes and cell positions are listed with the sheet table (sheets.cpp).
void DrawPaletteSwatches(cCanvas& c);
void DrawDebugMarkers(cCanvas& c);
void DrawWindowSkin(cCanvas& c);
void DrawStatusWindow(cCanvas& c);
void DrawTitle(cCanvas& c);
void DrawGameMode(cCanvas& c);
void DrawAccessory(cCanvas& c);
void DrawSymbols(cCanvas& c);
void DrawWords(cCanvas& c);
void DrawWorldChips(cCanvas& c);
void DrawWorldEvents(cCanvas& c);
void DrawWorldBack(cCanvas& c);
void DrawBackground(cCanvas& c, int kind);  // 0 sky, 1 cave, 2 night

}  // namespace vex::demo
