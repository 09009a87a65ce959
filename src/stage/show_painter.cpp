/*
 * Paints the stage's show records onto a surface, each kind by its own method, reading the world
 * without changing it. Pictures are loaded through a cache by index, while effect cells and number
 * digits are cut from sheets that the stage pictures supply. Messages need a font to be set first.
 * The screen effect and the screen colour work on what is already in the surface, so they belong
 * after the other painting.
 */
#include "stage/show_painter.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/numeric.h"
#include "data/project.h"
#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "graphics/screen_effects.h"
#include "stage/screen_rect.h"
#include "stage/stage_pictures.h"
#include "stage/stage_world.h"

namespace vex {

namespace {

constexpr std::uint32_t kClearColour = 16;
constexpr int kOpeningFrames = 10;

int Scaled(int size, int percent) {
  // Rounds halves away from zero: 33 at 50 percent is 16.5 and gives 17, and -33 gives -17. The
  // 64-bit product avoids overflow.
  const std::int64_t n = std::int64_t{size} * percent;
  return static_cast<int>((n >= 0 ? n + 50 : n - 50) / 100);
}

}  // namespace

DDSURFACEDATA* cShowPainter::Image(std::vector<DDSURFACEDATA>& images,
                                   std::vector<std::string>& names, std::size_t index,
                                   const std::string& file) {
  if (file.empty()) return nullptr;
  if (index >= images.size()) {
    // Growing the vector may move its elements, so a pointer returned earlier must not be kept
    // across another call.
    images.resize(index + 1);
    names.resize(index + 1);
  }
  if (names[index] != file) {
    // The name is stored before loading, so a file that fails is not tried again on each frame;
    // the Exists test below then keeps returning null for it.
    names[index] = file;
    DDReleaseSurface(&images[index]);
    DDCreateSurfaceFromFile(&images[index], file, true, 32, true, DTMEMORYTYPE_VIDEO_RT, false,
                            false, 0, 0, false);
  }
  return images[index].Exists() ? &images[index] : nullptr;
}

void cShowPainter::PaintPictures(const cStageWorld& world, DDSURFACEDATA* dest, int plane) {
  const cDatabases& db = world.Project().databases;
  for (const cShowPicture& p : world.Shows().Records().pictures) {
    // Picture numbers of 0 or less draw nothing, and a number past the database is skipped.
    if (p.plane != plane || p.picture <= 0 ||
        static_cast<std::size_t>(p.picture) >= db.pictures.size())
      continue;
    DDSURFACEDATA* image = Image(pictures, pictureNames, static_cast<std::size_t>(p.picture),
                                 db.pictures[static_cast<std::size_t>(p.picture)].file);
    if (!image) continue;
    const int w = Scaled(image->width, p.scale);
    const int h = Scaled(image->height, p.scale);
    // Positions up to 2 centre the picture on its anchor, using the scaled size so that it grows
    // evenly around that point. For the others the anchor is the top left corner. The offset is
    // added unscaled.
    const bool centred = p.position <= 2;
    const int x = p.anchorX - (centred ? w / 2 : 0) + p.offsetX;
    const int y = p.anchorY - (centred ? h / 2 : 0) + p.offsetY;
    if (p.scale == 100)
      DDBlt(dest, x, y, w, h, image, 0, 0, 1);
    else
      DDBltEx(dest, x, y, w, h, image, 0, 0, image->width, image->height, 1);
  }
}

void cShowPainter::PaintEffects(const cStageWorld& world, DDSURFACEDATA* dest) {
  const cDatabases& db = world.Project().databases;
  const int sx = TruncToInt(world.ScrollX());
  const int sy = TruncToInt(world.ScrollY());
  for (const cShowEffect& e : world.Shows().Records().effects) {
    // A negative effect or frame number becomes a huge unsigned value, so the one comparison
    // rejects both ends of the range.
    const auto n = static_cast<std::size_t>(e.effect);
    if (n >= db.effects.size()) continue;
    const cEffectEntry& entry = db.effects[n];
    if (static_cast<std::size_t>(e.frame) >= entry.frames.size()) continue;
    DDSURFACEDATA* sheet = stagePictures ? stagePictures->Effect(e.effect) : nullptr;
    const int cw = entry.effectValue1, ch = entry.effectValue2;
    if (!sheet || cw <= 0 || ch <= 0) continue;
    if (e.number != cShowEffect::kNoNumber) {
      PaintNumber(e, entry, sheet, dest, sx, sy);
      continue;
    }
    // Cells are numbered row by row: on a sheet 320 wide with cells of 64 there are 5 columns, and
    // cell 7 lies in column 2 of row 1. At least one column is assumed, so a sheet narrower than a
    // cell does not divide by zero.
    const int columns = std::max(sheet->width / cw, 1);
    const int cell = std::max(entry.frames[static_cast<std::size_t>(e.frame)].value, 0);
    DDBltEx(dest, e.x - sx, e.y - sy, e.width, e.height, sheet, cell % columns * cw,
            cell / columns * ch, cw, ch, 1);
  }
}

void cShowPainter::PaintNumber(const cShowEffect& e, const cEffectEntry& entry,
                               DDSURFACEDATA* sheet, DDSURFACEDATA* dest, int sx, int sy) {
  // The frame's value picks the row of digits; digit d is its d-th cell.
  const int cw = entry.effectValue1, ch = entry.effectValue2;
  const int row = std::max(entry.frames[static_cast<std::size_t>(e.frame)].value, 0);
  std::array<int, 10> digits{};
  int count = 0;
  std::int32_t v = std::max(e.number, 0);
  // Digits come out lowest first and are drawn in reverse: 305 is stored as 5, 0, 3. The loop runs
  // at least once, so 0 still shows a digit, and ten places hold the largest 32-bit value.
  do {
    digits[static_cast<std::size_t>(count++)] = v % 10;
    v /= 10;
  } while (v > 0 && count < static_cast<int>(digits.size()));
  for (int i = 0; i < count; ++i) {
    const int d = digits[static_cast<std::size_t>(count - 1 - i)];
    DDBlt(dest, e.x - sx + i * cw, e.y - sy, cw, ch, sheet, d * cw, row * ch, 1);
  }
}

void cShowPainter::PaintMessages(const cStageWorld& world, DDSURFACEDATA* dest) {
  if (!messageFont) return;
  const cFontParams& font = messageFont->Params();
  for (const cShowMessage& m : world.Shows().Records().messages) {
    if (m.window && m.opening > 0) {
      // The window opens from a tenth of its size, without its text yet.
      const int percent = 10 + (kOpeningFrames - m.opening) * 90 / kOpeningFrames;
      const int w = std::max(m.width * percent / 100, 1);
      const int h = std::max(m.height * percent / 100, 1);
      DDDrawWindowBox(dest, m.x + (m.width - w) / 2, m.y + (m.height - h) / 2, w, h, font.skin,
                      font.frameThickness, font.frameColour);
      continue;
    }
    if (m.window)
      messageFont->PutTextBox(dest, m.x, m.y, m.width, m.height, m.text);
    else
      messageFont->PutText(dest, m.x, m.y, m.text);
  }
}

void cShowPainter::PaintScreenEffect(const cStageWorld& world, DDSURFACEDATA* dest) {
  const cEffectProgress& run = world.Shows().Records().screenEffect;
  const cDatabases& db = world.Project().databases;
  if (!run.Running() || !dest || !dest->Exists() ||
      static_cast<std::size_t>(run.Entry()) >= db.screenEffects.size())
    return;
  const cEffectDef& def = db.screenEffects[static_cast<std::size_t>(run.Entry())];
  cScreenEffectFrame fx;
  fx.kind = run.Kind();
  fx.value = run.Value();
  fx.value2 = run.Value2();
  fx.frames = run.Frames();
  fx.elapsed = run.Elapsed();
  // The shakes and the blink take their settings from another pair of parameters than the
  // remaining kinds.
  switch (fx.kind) {
    case kScreenShakeX:
    case kScreenShakeY:
    case kScreenBlink:
      fx.setting1 = def.params[1];
      fx.setting2 = def.params[2];
      break;
    default:
      fx.setting1 = def.params[3];
      fx.setting2 = def.params[4];
  }
  const cScreenRect hero = ScreenRectOf(world.Hero(), world);
  fx.pointX = hero.CentreX();
  fx.pointY = hero.CentreY();
  cPixelImage& screen = dest->image;
  // The copy is kept between frames and made anew when the screen's size differs.
  if (!work.Valid() || work.Width() != screen.Width() || work.Height() != screen.Height())
    work = cPixelImage(screen.Width(), screen.Height(), pixman_image_get_format(screen.Get()));
  // The effect gets a copy of the field as well as the screen it draws to. Copying goes row by row
  // through Row, so the two images may differ in row length; 4 bytes a pixel are assumed.
  for (int y = 0; y < screen.Height(); ++y)
    std::memcpy(work.Row(y), screen.Row(y), static_cast<std::size_t>(screen.Width()) * 4);
  DrawScreenEffect(fx, work, screen, PalNumToRGB(kClearColour));
}

void cShowPainter::PaintScreenColour(const cStageWorld& world, DDSURFACEDATA* dest) const {
  const cScreenColour& c = world.Shows().Records().colour;
  // A level of 255 leaves the screen as it is, and lower levels tint more strongly: 200 gives a
  // strength of 55.
  if (!c.active || c.level >= 255) return;
  DDChangeColor(dest, 0, 0, dest->width, dest->height, 255 - c.level, c.shownRed, c.shownGreen,
                c.shownBlue);
}

}  // namespace vex
