#pragma once
#include "demogen/canvas.h"

namespace vex::demo {

// Cells of the game's sprite sheets, drawn at (x, y) of the canvas. Characters
// and shots face right; the left-facing copies come from mirrored loading.
inline constexpr int kHeroPoses = 10;  // 立ち x2, 立ち移動 x4, jump, fall, hurt, down
inline constexpr int kEnemyKinds = 3;  // slime, beetle, bird
inline constexpr int kEnemyFrames = 4;
inline constexpr int kItemKinds = 10;
inline constexpr int kBlockKinds = 16;
inline constexpr int kMarkKinds = 30;
inline constexpr int kShotKinds = 10;

void DrawHero(cCanvas& c, int x, int y, int pose);
void DrawEnemy(cCanvas& c, int x, int y, int kind, int frame);
void DrawItem(cCanvas& c, int x, int y, int kind);
void DrawBlock(cCanvas& c, int x, int y, int kind);
void DrawMark(cCanvas& c, int x, int y, int kind);
void DrawShot(cCanvas& c, int x, int y, int kind, int frame);

// Shapes the menus and icons share.
void DrawStar(cCanvas& c, int centreX, int centreY, int radius, std::uint8_t colour);
void DrawHeart(cCanvas& c, int x, int y, Ramp ramp);  // fills a 32x32 cell
// An outlined pointer to the right inside the size x size box at (x, y).
void DrawPointer(cCanvas& c, int x, int y, int size, std::uint8_t colour);

}  // namespace vex::demo
