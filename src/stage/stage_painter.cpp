/*
 * Draws one frame of the stage onto a surface, from back to front, each step covering what came
 * before. Paint sets that order: backgrounds and blocks first, then the objects layer by layer,
 * then the sight mask and the overlays. Stage positions become screen positions by subtracting the
 * scroll, and most painters skip what falls outside the screen. Living characters and death
 * records meet in PaintPicture, which chooses the sheet and either copies the cell directly or
 * sends it through PaintCharaEffect. Loaded backgrounds and the effect work surface are kept from
 * one frame to the next.
 */
#include "stage/stage_painter.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"
#include "data/project.h"
#include "graphics/chara_effects.h"
#include "graphics/dd_draw.h"
#include "stage/chara_animation.h"
#include "stage/screen_rect.h"
#include "stage/shot.h"
#include "stage/stage_world.h"
#include "stage/status_painter.h"

namespace vex {

namespace {

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;
constexpr int kCell = 32;
constexpr int kShotCell = 16;
constexpr int kLayerCount = 8;
// The first dot of the stage area: the map's margin of 10 blocks.
constexpr int kStageStart = 320;
// Bounds the tiling loops in each direction. Even a picture one dot wide needs only 640 columns,
// so the bound never leaves a gap.
constexpr int kMaxTiles = 1000;
// One row and one column more than the 15 x 20 cells that fill the screen, because a scroll
// between cells shows part of an extra one.
constexpr int kBlockRows = 16;
constexpr int kBlockColumns = 21;
constexpr std::uint32_t kClearColour = 16;
// Sight ranges are counted in half blocks.
constexpr int kSightUnit = 16;
// Mark sheet cells stand 15 to a column.
constexpr int kMarksPerColumn = 15;
// The HP gauge over a character: 50 x 2 dots for 120 frames, its change
// shown over the first 60; its rows of the accessory sheet: the empty bar,
// the filled part, the low filled part, a loss, a gain.
constexpr int kGaugeWidth = 50;
constexpr int kGaugeHeight = 2;
constexpr int kGaugeShowFrames = 120;
constexpr int kGaugeChangeFrames = 60;
// The gauge uses five rows of 2 dots each from its first row on: sheet dots 128 to 137 here, or
// 208 to 217 with the rows below.
constexpr int kStatusGaugeRows = 128;
constexpr int kOwnGaugeRows = 208;
// The picture kind of a character drawn from its own bitmap.
constexpr std::int32_t kOwnBitmapKind = 4;
// Shot sheet: 30 rows of pictures, each two cells wide.
constexpr int kShotRows = 30;

// With auto scroll both values are cut to whole dots before subtracting, otherwise the difference
// is cut. Position 100.2 at scroll 50.7 gives 100 - 50 = 50 in the first case and 49 in the
// second.
int ScreenCoordinate(double position, double scroll, bool autoScroll) {
  if (autoScroll) return TruncToInt(position) - TruncToInt(scroll);
  return TruncToInt(position - scroll);
}

bool OffScreen(int x, int y, int w, int h) {
  return x + w <= 0 || y + h <= 0 || x >= kScreenW || y >= kScreenH;
}

// Picture number `picture` of a sheet of 32-dot cells laid out row by row:
// number 0 is no picture, so number n is the n-th cell.
void BltSheetCell(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* sheet,
                  int picture) {
  // On a sheet 320 dots wide there are 10 columns, so picture 12 is n = 11 and comes from column
  // 1, row 1, at (32, 32).
  const int n = picture - 1;
  if (!sheet || n < 0) return;
  const int columns = sheet->width / kCell;
  if (columns <= 0) return;
  const int sx = n % columns * kCell;
  const int sy = n / columns * kCell;
  if (w == kCell && h == kCell)
    DDBlt(dest, x, y, kCell, kCell, sheet, sx, sy, 1);
  else
    DDBltEx(dest, x, y, w, h, sheet, sx, sy, kCell, kCell, 1);
}

// Marks run down the columns and count from 0, unlike the pictures of BltSheetCell. Mark 17 is
// column 1, row 2, at (32, 64). A negative number draws nothing.
void BltMark(DDSURFACEDATA* dest, int x, int y, int w, int h, DDSURFACEDATA* sheet, int m) {
  if (!sheet || m < 0) return;
  const int sx = m / kMarksPerColumn * kCell;
  const int sy = m % kMarksPerColumn * kCell;
  DDBltEx(dest, x, y, w, h, sheet, sx, sy, kCell, kCell, 1);
}

// A running background offset after `frames` frames at `speed` dots a
// frame, wrapped into [0, size).
double AutoOffset(double start, double speed, std::uint64_t frames, int size) {
  // fmod keeps the sign of its first argument, so a negative remainder is lifted by one size.
  // Start 0, speed 2, 400 frames and size 640 give -800, then -160, then 480.
  double v = std::fmod(start - speed * static_cast<double>(frames), static_cast<double>(size));
  // Guards against a speed or start that yields no finite remainder, which could not be turned
  // into a tile position.
  if (!std::isfinite(v)) return 0;
  if (v < 0) v += size;
  return v;
}

// The % operator also keeps the sign, so -10 with size 640 becomes 630.
int Wrap(std::int64_t v, int size) {
  const std::int64_t m = v % size;
  return static_cast<int>(m < 0 ? m + size : m);
}

}  // namespace

// Called on each Paint, so it compares the picture names first and reloads only when their number,
// order or content changed. Surfaces and names keep the indices of the layer list, which
// PaintBackgrounds relies on.
void cStagePainter::LoadBackgrounds(const std::vector<cBackLayer>& layers) {
  bool same = layers.size() == backgroundNames.size();
  for (std::size_t i = 0; same && i < layers.size(); ++i)
    same = layers[i].picture == backgroundNames[i];
  if (same) return;
  backgrounds.clear();
  backgrounds.resize(layers.size());
  backgroundNames.clear();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // The name is recorded even when it is empty or its file fails to load. This keeps the indices
    // aligned and stops a bad file from being tried again every frame.
    backgroundNames.push_back(layers[i].picture);
    if (layers[i].picture.empty()) continue;
    // One that cannot be read stays empty and is passed over.
    DDCreateSurfaceFromFile(&backgrounds[i], layers[i].picture, true, 32, true,
                            DTMEMORYTYPE_VIDEO_RT, false, false, 0, 0, false);
  }
}

// Returns true when the whole stage was drawn. It returns false when the project hides the field
// during a pause, and then the surface holds only the front backgrounds over the clear colour.
bool cStagePainter::Paint(const cStageWorld& world, DDSURFACEDATA* dest, bool paused) {
  const cStageData& stage = world.Project().stage;
  LoadBackgrounds(stage.backLayers);
  if (paused && world.Project().systemData.hideFieldOnPause != 0) {
    DDClear(dest, kClearColour);
    PaintBackgrounds(world, dest, 1, false);
    return false;
  }
  // The first back background drawn covers the screen; without one the
  // screen is cleared.
  if (!PaintBackgrounds(world, dest, 0, true)) DDClear(dest, kClearColour);
  shows.PaintPictures(world, dest, 0);
  PaintBlocks(world, dest, 0);
  // Without layered drawing a single pass takes all objects, whatever their layer. With it, passes
  // 0 to 7 each take the objects of one layer, so any object of a higher layer covers all those of
  // a lower one.
  const bool everyLayer = stage.layeredDrawing == 0;
  for (int layer = 0; layer < (everyLayer ? 1 : kLayerCount); ++layer)
    PaintLayer(world, dest, layer, everyLayer);
  PaintBlocks(world, dest, 1);
  PaintBackgrounds(world, dest, 1, false);
  // The darkness goes over the field and the front backgrounds, while the front pictures, effects,
  // pop-ups and messages that follow stay visible on top of it.
  PaintSight(world, dest);
  shows.PaintPictures(world, dest, 1);
  shows.PaintEffects(world, dest);
  PaintPopups(world, dest);
  shows.PaintMessages(world, dest);
  shows.PaintScreenEffect(world, dest);
  return true;
}

// Draws the shown layers of one plane in list order and tells whether any was drawn. Any nonzero
// `front` counts as plane 1.
bool cStagePainter::PaintBackgrounds(const cStageWorld& world, DDSURFACEDATA* dest, int plane,
                                     bool opaque) {
  const std::vector<cBackLayer>& layers = world.Project().stage.backLayers;
  bool drew = false;
  for (std::size_t i = 0; i < layers.size() && i < backgrounds.size(); ++i) {
    const cBackLayer& layer = layers[i];
    if (layer.shown == 0 || (layer.front != 0 ? 1 : 0) != plane) continue;
    // A fill needs no picture and hides the layers of this plane drawn before it, so the list
    // order matters.
    if (layer.fillOn != 0) {
      DDFillRect(dest, 0, 0, kScreenW, kScreenH, static_cast<std::uint32_t>(layer.fillColour));
      drew = true;
      continue;
    }
    DDSURFACEDATA* picture = &backgrounds[i];
    const int w = picture->width;
    const int h = picture->height;
    // A layer without a usable picture leaves `drew` as it is, so the next one can still be the
    // first that covers the screen.
    if (!picture->Exists() || w <= 0 || h <= 0) continue;
    // Measured from the stage's start, so the scroll adds no shift there whatever the factor. At
    // scroll 520 with factor 0.5 the picture stands (520 - 320) * 0.5 = 100 dots further left.
    double x0 = (TruncToInt(world.ScrollX() + 0.5) - kStageStart) * layer.scrollFactorX;
    double y0 = (TruncToInt(world.ScrollY()) - kStageStart) * layer.scrollFactorY;
    if (layer.autoScrollXOn != 0)
      x0 += AutoOffset(layer.offsetX, layer.autoScrollXSpeed, world.FrameCount(), w);
    if (layer.autoScrollYOn != 0)
      y0 += AutoOffset(layer.offsetY, layer.autoScrollYSpeed, world.FrameCount(), h);
    const int startX = Wrap(TruncToInt(x0), w);
    const int startY = Wrap(TruncToInt(y0), h);
    // Only the first thing drawn on an opaque plane is copied with flag 0. Later layers use 1, as
    // the sprites do, so that what lies behind them can show.
    const int flags = opaque && !drew ? 0 : 1;
    // Tiling begins at or before the screen's edge. A picture 256 wide with startX 100 is drawn at
    // -100, 156 and 412, and the next, at 668, is already outside.
    int rows = 0;
    for (int y = -startY; y < kScreenH && rows < kMaxTiles; y += h, ++rows) {
      int columns = 0;
      for (int x = -startX; x < kScreenW && columns < kMaxTiles; x += w, ++columns)
        DDBlt(dest, x, y, w, h, picture, 0, 0, flags);
    }
    drew = true;
  }
  return drew;
}

// Darkens everything outside a window around the hero. A sight of 10 gives r = 160, a window 320
// dots across, and a sight of 0 or less leaves the screen undarkened.
void cStagePainter::PaintSight(const cStageWorld& world, DDSURFACEDATA* dest) const {
  const cHero& hero = world.Hero();
  const int r = hero.type.sight * kSightUnit;
  if (r <= 0) return;
  const int mode = hero.type.sightMode;
  const cScreenRect rect = ScreenRectOf(hero, world);
  int cx = rect.left + rect.width / 2;
  // At either limit the window lies just outside the screen and all of it goes dark. Going further
  // would change nothing but make the bars below larger than the screen.
  const int cy = std::clamp(rect.top + rect.height / 2, -r, kScreenH + r);
  // Modes 2 and 4 look ahead: the window moves half its radius the hero's way.
  if (mode == 2 || mode == 4) cx += hero.direction == 1 ? r / 2 : -r / 2;
  // Clamped only now, because looking ahead has just moved the centre.
  cx = std::clamp(cx, -r, kScreenW + r);
  // The dark around the window's square, then the corners of a round window.
  DDFillRect(dest, 0, 0, kScreenW, std::max(cy - r, 0), kClearColour);
  DDFillRect(dest, 0, cy + r, kScreenW, std::max(kScreenH - cy - r, 0), kClearColour);
  // The side bars cover only the window's own rows, as the bars above and below have done the
  // rest.
  DDFillRect(dest, 0, cy - r, std::max(cx - r, 0), 2 * r, kClearColour);
  DDFillRect(dest, cx + r, cy - r, std::max(kScreenW - cx - r, 0), 2 * r, kClearColour);
  // Modes 1 and 2 have a round window; the others keep the square.
  if (mode != 1 && mode != 2) return;
  const std::int64_t r2 = std::int64_t{r} * r;
  for (int y = std::max(cy - r, 0); y < std::min(cy + r, kScreenH); ++y) {
    // The row through the pixel centres: (2dy + 1)^2 <= 4 r^2 - 4w^2.
    const std::int64_t dy2 = 2 * std::int64_t{y - cy} + 1;
    // w is the circle's half width on this row, in doubled coordinates to stay with integers. With
    // r = 16, the row y = cy has dy2 = 1 and w = 15, so 1 dot is darkened at each side; y = cy +
    // 15 has dy2 = 31 and w = 3, so 13 are. |dy2| stays below 2r, so the root is never taken of a
    // negative number.
    const int w = IntSqrt((4 * r2 - dy2 * dy2) / 4);
    DDFillRect(dest, cx - r, y, r - w, 1, kClearColour);
    DDFillRect(dest, cx + w, y, r - w, 1, kClearColour);
  }
}

void cStagePainter::PaintBlocks(const cStageWorld& world, DDSURFACEDATA* dest, int plane) const {
  // Blocks carry no plane of their own: all of them stand behind the objects.
  if (plane != 0 || !sheets.block) return;
  const cBlockMap& map = world.BlockMap();
  const int sx = TruncToInt(world.ScrollX());
  const int sy = TruncToInt(world.ScrollY());
  // Floor division keeps the shift within 0 to 31 even for a negative scroll. Scroll 70 starts at
  // column 2 with shift 6, and scroll -5 at column -1 with shift 27.
  const int column0 = FloorDiv(sx, kCell);
  const int row0 = FloorDiv(sy, kCell);
  const int shiftX = sx - column0 * kCell;
  const int shiftY = sy - row0 * kCell;
  for (int r = 0; r < kBlockRows; ++r) {
    for (int c = 0; c < kBlockColumns; ++c) {
      const cBlockCell* b = map.Block(map.CellOf(column0 + c, row0 + r));
      // Presence conditions may draw the world's random numbers, so drawing
      // does not ask them: play found which blocks are there.
      if (!b || b->pictureNo <= 0 || !world.BlockShown(column0 + c, row0 + r)) continue;
      const int x = kCell * c - shiftX;
      const int y = kCell * r - shiftY;
      BltSheetCell(dest, x, y, kCell, kCell, sheets.block, b->pictureNo);
      if (b->markShown == 1) BltMark(dest, x, y, kCell, kCell, sheets.mark, b->markNo);
    }
  }
}

// Within a pass the order is the hero or its death, items, characters, other deaths, then shots,
// so the hero lies beneath the rest of its layer. The hero's death follows the hero's current
// layer and not the one in its record.
void cStagePainter::PaintLayer(const cStageWorld& world, DDSURFACEDATA* dest, int layer,
                               bool everyLayer) {
  const cHero& hero = world.Hero();
  if (everyLayer || hero.type.layer == layer) {
    if (hero.Alive())
      PaintChara(hero, world, dest);
    else
      PaintDeaths(world, dest, layer, everyLayer, true);
  }
  PaintItems(world, dest, layer, everyLayer);
  const cCharaList& charas = world.Charas();
  for (std::int32_t node = charas.First(); node != cCharaList::kEnd; node = charas.Next(node)) {
    if (charas.Removed(node)) continue;
    const cNpc& c = charas.At(node);
    if (everyLayer || c.type.layer == layer) PaintChara(c, world, dest);
  }
  PaintDeaths(world, dest, layer, everyLayer, false);
  PaintShots(world, dest, layer, everyLayer);
}

// `hero` chooses between the hero's own death and those of all others, so no record is drawn by
// both calls of a pass. Position, size and picture come from the record, so the dead character
// need not exist any more.
void cStagePainter::PaintDeaths(const cStageWorld& world, DDSURFACEDATA* dest, int layer,
                                bool everyLayer, bool hero) {
  const std::int32_t heroId = world.Hero().id;
  const int sx = TruncToInt(world.ScrollX());
  const int sy = TruncToInt(world.ScrollY());
  for (const cDeathShow& d : world.Shows().Records().deaths) {
    if ((d.chara == heroId) != hero || (!hero && !everyLayer && d.layer != layer)) continue;
    const int x = d.x - sx;
    const int y = d.y - sy;
    if (OffScreen(x, y, d.width, d.height)) continue;
    PaintPicture(world, dest, {d.pictureKind, d.pictureNo, d.pictureSub, d.cell, d.direction}, x, y,
                 d.width, d.height, &d.progress);
  }
}

void cStagePainter::PaintChara(const cChara& c, const cStageWorld& world, DDSURFACEDATA* dest) {
  if (!c.Alive() || c.type.transparent != 0 || c.hiddenThisStep != 0) return;
  cScreenRect r = ScreenRectOf(c, world);
  // A pinned axis ignores the scrolled position, and each axis is pinned separately. This comes
  // before the off-screen test, which must judge the place where the character is really drawn.
  if (c.pinX) r.left = c.pinnedX;
  if (c.pinY) r.top = c.pinnedY;
  if (OffScreen(r.left, r.top, r.width, r.height)) return;
  const cCharaData& t = c.type;
  const cPictureCell picture{
      t.pictureKind, t.pictureNo, t.pictureSub,
      std::max(ShownCell(c, world.Project().databases, world.Judge().subSteps), 0), c.direction};
  PaintPicture(world, dest, picture, r.left, r.top, r.width, r.height,
               world.Shows().CharaEffect(c.id));
  // The mark is stretched over the character's box and is drawn after the picture, so a running
  // effect does not alter it.
  if (t.markShown != 0) BltMark(dest, r.left, r.top, r.width, r.height, sheets.mark, t.markNumber);
  if (c.hpGaugeFrames > 0) PaintGauge(c, world, dest, r);
}

void cStagePainter::PaintGauge(const cChara& c, const cStageWorld& world, DDSURFACEDATA* dest,
                               const cScreenRect& r) const {
  DDSURFACEDATA* sheet = sheets.accessory;
  if (!sheet) return;
  // A maximum of 0 or less makes every share 0 and avoids a division by zero. Otherwise 30 of 120
  // HP is 30 * 50 / 120 = 12 dots, computed in 64 bits so that large HP cannot overflow.
  const std::int64_t maximum = std::max(c.type.maxHP, 0);
  const auto share = [maximum](std::int64_t v) {
    return maximum > 0 ? static_cast<int>(
                             std::clamp<std::int64_t>(v * kGaugeWidth / maximum, 0, kGaugeWidth))
                       : 0;
  };
  // Sheets taller than the status gauges' rows keep rows of their own for these.
  const int row0 = sheet->height > kOwnGaugeRows ? kOwnGaugeRows : kStatusGaugeRows;
  // Centred over the character, with one free dot between the 2-dot gauge and the top of the box.
  const int x = r.CentreX() - kGaugeWidth / 2;
  const int y = r.top - 3;
  const std::vector<cStatusItem>& items = world.Project().systemData.statusItems;
  // The third status item decides what counts as low. With fewer than three items the gauge never
  // takes the low row.
  const bool low = items.size() > 2 && GaugeLow(c.hp, maximum, items[2]);
  const int filled = share(c.hp);
  // The empty bar goes first over the full width, and the filled part then covers its left end.
  DDBlt(dest, x, y, kGaugeWidth, kGaugeHeight, sheet, 0, row0, 1);
  DDBlt(dest, x, y, filled, kGaugeHeight, sheet, 0, row0 + kGaugeHeight * (low ? 2 : 1), 1);
  // The change shrinks away over the first second and is gone for the second.
  const int elapsed = kGaugeShowFrames - c.hpGaugeFrames;
  if (elapsed >= kGaugeChangeFrames) return;
  // A fall from 80 to 50 of 100 HP is a share of 15 dots. After 30 of the 60 frames, 15 * 30 / 60
  // = 7 dots of it remain.
  const int change =
      static_cast<int>(std::int64_t{share(std::abs(std::int64_t{c.hpGaugeFrom} - c.hp))} *
                       (kGaugeChangeFrames - elapsed) / kGaugeChangeFrames);
  if (change <= 0) return;
  // A loss continues to the right of the filled part, while a gain covers that part's right end.
  // The source starts at the same offset as the target, so the sheet's pattern stays in line with
  // the bar.
  if (c.hpGaugeFrom > c.hp)
    DDBlt(dest, x + filled, y, change, kGaugeHeight, sheet, filled, row0 + 3 * kGaugeHeight, 1);
  else
    DDBlt(dest, x + filled - change, y, change, kGaugeHeight, sheet, filled - change,
          row0 + 4 * kGaugeHeight, 1);
}

// Finds the sheet and cell size for a picture, then draws it plain, stretched or through a running
// effect. Kinds other than the two handled here leave the sheet null, and nothing is drawn.
void cStagePainter::PaintPicture(const cStageWorld& world, DDSURFACEDATA* dest,
                                 const cPictureCell& p, int x, int y, int w, int h,
                                 const cEffectProgress* effect) {
  DDSURFACEDATA* sheet = nullptr;
  int cell = kCell;
  const bool left = p.direction != 1;
  if (p.kind == 1 && p.number >= 1 && p.number <= kCharaSheetCount) {
    // The sheets face right; a left-facing character takes the mirrored cells.
    sheet = sheets.chara[static_cast<std::size_t>(p.number - 1)][left ? 1 : 0];
  } else if (p.kind == kOwnBitmapKind) {
    sheet = pictures.CharaBitmap(p.number, left);
    const std::vector<int>& widths = world.Project().databases.lookups.charaCellWidth;
    if (p.number >= 0 && static_cast<std::size_t>(p.number) < widths.size())
      cell = widths[static_cast<std::size_t>(p.number)];
    // A larger cell shows larger, from the same top-left corner.
    w = w / kCell * cell;
    // The division comes first, so only whole blocks count. A side of 64 dots with 48-dot cells
    // becomes 64 / 32 * 48 = 96.
    h = h / kCell * cell;
  }
  if (!sheet) return;
  // The animation cell chooses the column and the sub number the row.
  const int sx = p.cell * cell;
  const int sy = p.sub * cell;
  if (effect && effect->Running())
    PaintCharaEffect(*effect, world, dest, x, y, w, h, sheet, sx, sy, cell);
  else if (w == cell && h == cell)
    DDBlt(dest, x, y, cell, cell, sheet, sx, sy, 1);
  else
    DDBltEx(dest, x, y, w, h, sheet, sx, sy, cell, cell, 1);
}

void cStagePainter::PaintPopups(const cStageWorld& world, DDSURFACEDATA* dest) const {
  const int sx = TruncToInt(world.ScrollX());
  const int sy = TruncToInt(world.ScrollY());
  for (const cShowPopup& p : world.Shows().Records().popups)
    BltSheetCell(dest, p.x - sx, p.y - sy, kCell, kCell, sheets.item, p.pictureNo);
}

void cStagePainter::PaintItems(const cStageWorld& world, DDSURFACEDATA* dest, int layer,
                               bool everyLayer) const {
  if (!sheets.item) return;
  const cStageItems& items = world.Items();
  const bool autoX = world.AutoScrollOn(0);
  const bool autoY = world.AutoScrollOn(1);
  for (const cItem& item : items.Items()) {
    if (item.removed || item.hidden || (!everyLayer && item.layer != layer)) continue;
    // The picture is centred on the item's box.
    const int x = ScreenCoordinate(item.left, world.ScrollX(), autoX) - (kCell - item.width) / 2;
    // An item 64 dots high gives -(32 - 64) / 2 = +16, so its 32-dot picture starts 16 dots below
    // the top of the box.
    const int y = ScreenCoordinate(item.top, world.ScrollY(), autoY) - (kCell - item.height) / 2;
    if (OffScreen(x, y, kCell, kCell)) continue;
    const cItemData* data = items.Record(item.ref);
    if (!data || data->pictureNo <= 0) continue;
    BltSheetCell(dest, x, y, kCell, kCell, sheets.item, data->pictureNo);
  }
}

void cStagePainter::PaintShots(const cStageWorld& world, DDSURFACEDATA* dest, int layer,
                               bool everyLayer) {
  const cShotList& shots = world.Shots();
  const bool autoX = world.AutoScrollOn(0);
  const bool autoY = world.AutoScrollOn(1);
  for (std::int32_t node = shots.First(); node != cShotList::kEnd; node = shots.Next(node)) {
    if (shots.Removed(node)) continue;
    const cShot& s = shots.At(node);
    if (s.invisible != 0 || (!everyLayer && s.layer != layer)) continue;
    const int x = ScreenCoordinate(s.left, world.ScrollX(), autoX);
    const int y = ScreenCoordinate(s.top, world.ScrollY(), autoY);
    // Swords branch off before the tests below, because they use sheets and sizes of their own and
    // not the shot sheet's picture number.
    if (s.kind == kSwordKind) {
      PaintSword(s, world, dest, x, y);
      continue;
    }
    // `giant` multiplies the side, and values below 1 count as 1, so giant 3 gives a square of 48
    // dots.
    const int side = kShotCell * std::max(s.giant, 1);
    if (OffScreen(x, y, side, side) || s.picture < 0) continue;
    DDSURFACEDATA* sheet = sheets.shot[s.direction == 1 ? 0 : 1];
    if (!sheet) continue;
    // The frame index alternates between a picture's two cells. Picture 35 lies in the second pair
    // of columns, row 5, so sx is 32 or 48 and sy is 80.
    const int sx = (s.frameIndex % 2 + 2 * (s.picture / kShotRows)) * kShotCell;
    const int sy = s.picture % kShotRows * kShotCell;
    DDBltEx(dest, x, y, side, side, sheet, sx, sy, kShotCell, kShotCell, 1);
  }
}

void cStagePainter::PaintSword(const cShot& s, const cStageWorld& world, DDSURFACEDATA* dest, int x,
                               int y) {
  const std::vector<cSwordType>& types = world.Project().databases.swordTypes;
  // The type and the frame index are both checked against their tables before use, and a shot
  // outside either is not drawn.
  if (s.swordType < 0 || static_cast<std::size_t>(s.swordType) >= types.size()) return;
  const cSwordType& type = types[static_cast<std::size_t>(s.swordType)];
  if (s.frameIndex < 0 || static_cast<std::size_t>(s.frameIndex) >= type.frames.size()) return;
  const cSwordFrame& f = type.frames[static_cast<std::size_t>(s.frameIndex)];
  const int cw = f.hitW, ch = f.hitH;
  if (cw <= 0 || ch <= 0 || OffScreen(x, y, s.width, s.height)) return;
  const bool left = s.direction != 1;
  DDSURFACEDATA* sheet = pictures.Sword(s.swordType, left);
  if (!sheet) return;
  // The frame's cell, counted in cells of its own size; the left-facing
  // picture is the whole sheet turned, so its cells run from the right.
  int sx = f.frameValue1 * cw;
  // On a sheet 192 wide with cells of 48, the cell at 48 is found at 192 - 48 - 48 = 96 once the
  // sheet is turned.
  if (left) sx = sheet->width - sx - cw;
  const int sy = f.frameValue2 * ch;
  if (s.width == cw && s.height == ch)
    DDBlt(dest, x, y, cw, ch, sheet, sx, sy, 1);
  else
    DDBltEx(dest, x, y, s.width, s.height, sheet, sx, sy, cw, ch, 1);
}

// Puts the sprite on a work surface at its displayed size first, then lets DrawCharaEffect bring
// it onto the destination. The stretch therefore comes before the effect, which works in screen
// dots.
void cStagePainter::PaintCharaEffect(const cEffectProgress& effect, const cStageWorld& world,
                                     DDSURFACEDATA* dest, int x, int y, int w, int h,
                                     DDSURFACEDATA* sheet, int sx, int sy, int cell) const {
  const cDatabases& db = world.Project().databases;
  // The cast turns a negative entry into a huge number, so this one comparison rejects both ends.
  if (static_cast<std::size_t>(effect.Entry()) >= db.charaEffects.size() || w <= 0 || h <= 0 ||
      !dest || !dest->Exists())
    return;
  const cEffectDef& def = db.charaEffects[static_cast<std::size_t>(effect.Entry())];
  // The work surface is shared by all characters and remade only when the size changes. If it
  // cannot be made, this sprite is left out.
  if (charaWork.width != w || charaWork.height != h) {
    DDReleaseSurface(&charaWork);
    if (!DDCreateSurface(&charaWork, w, h, true, true, 0)) return;
  }
  // The surface still holds the previous sprite, which would otherwise show wherever the new cell
  // is transparent.
  DDFillRect(&charaWork, 0, 0, w, h, 0);
  DDBltEx(&charaWork, 0, 0, w, h, sheet, sx, sy, cell, cell, 1);
  cCharaEffectFrame fx;
  fx.kind = effect.Kind();
  fx.value = effect.Value();
  fx.elapsed = effect.Elapsed();
  // The same parameter serves both as a plain setting and as a palette number for the colour. Only
  // the palette use is limited to 0 to 255.
  fx.setting1 = def.params[3];
  fx.setting2 = def.params[4];
  fx.colour = PalNumToRGB(static_cast<std::uint32_t>(std::clamp(def.params[3], 0, 255)));
  DrawCharaEffect(fx, charaWork.image, dest->image, x, y);
}

}  // namespace vex
