// What flows show, drawn: each screen effect at the middle of its time and a
// message window, against pictures in tests/golden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/cp932.h"
#include "data/project.h"
#include "graphics/dd_context.h"
#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "graphics/font_faces.h"
#include "graphics/freetype_glyphs.h"
#include "graphics/screen_effects.h"
#include "input/key_state.h"
#include "stage/show_painter.h"
#include "stage/stage_world.h"
#include "support/golden.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

// Twenty cells of 32 dots make the map exactly as wide as the 640-dot screen.
cStageData FieldStage() {
  test::cStageLegend legend;
  legend.blocks['#'].pictureNo = 0;
  return test::StageFromMap(
      {"....................", "..........H.........", "####################"}, legend);
}

// A field that shows where every dot came from: checks with a gradient.
void PaintPattern(DDSURFACEDATA& screen) {
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      // Squares of 20 dots alternate in green, while red grows to the right and blue downwards.
      // The dot at (20, 0) lies in a light square and has red 20 * 255 / 639 = 7, so it becomes
      // 0xFF07C000.
      const bool dark = (x / 20 + y / 20) % 2 == 0;
      const auto r = static_cast<std::uint32_t>(x * 255 / 639);
      const auto b = static_cast<std::uint32_t>(y * 255 / 479);
      screen.image.Row(y)[x] = 0xFF000000u | r << 16 | (dark ? 0x40u : 0xC0u) << 8 | b;
    }
}

// The world is built from game.project, so game has to be declared before it. The DirectDraw state
// is shared by the whole process: it is released before the palette is set and again at the end,
// so no test inherits another's colours.
struct cShowRig {
  test::cStageGame game{FieldStage()};
  cStageWorld world{game.project};
  DDSURFACEDATA screen;

  cShowRig() {
    DDRelease();
    DDContext().palette[16] = {0x10, 0x10, 0x10, 0};
    DDContext().palette[241] = {255, 255, 255, 255};
    DDContext().palette[240] = {160, 160, 176, 255};
    // The surface is put together by hand, so its width and height must be kept equal to those of
    // the image.
    screen.image = cPixelImage(640, 480, PIXMAN_x8r8g8b8);
    screen.width = 640;
    screen.height = 480;
    screen.alpha = SurfaceAlpha::Opaque;
  }
  ~cShowRig() { DDRelease(); }
};

TEST(ShowPainter, EachScreenEffectAtItsMiddleFrame) {
  // Entries of one second: start and end values, then the effect's own settings.
  struct cEntry {
    std::int32_t kind;
    std::array<std::int32_t, 5> params;
  };
  // The first value is the length in tenths of a second: 10 is 60 frames, which puts the middle at
  // frame 30.
  const std::vector<cEntry> entries = {
      {kScreenMove, {10, 0, 0, 80, 40}},         {kScreenShakeX, {10, 12, 3, 0, 0}},
      {kScreenShakeY, {10, 12, 2, 0, 0}},        {kScreenSplitRows, {10, 0, 24, 12, 0}},
      {kScreenSplitColumns, {10, 0, 24, 16, 0}}, {kScreenWaveRows, {10, 0, 30, 2, 4}},
      {kScreenWaveColumns, {10, 0, 30, 3, 8}},   {kScreenBlink, {10, 4, 4, 0, 0}},
      {kScreenRotate, {10, 0, 60, 0, 0}},        {kScreenCircle, {10, 400, 100, 1, 0}},
      {kScreenZoom, {10, 640, 1280, 0, 0}},      {kScreenLens, {10, 10, 90, 150, 0}},
      {kScreenMosaic, {10, 1, 31, 0, 0}},
  };
  for (const cEntry& e : entries) {
    SCOPED_TRACE(e.kind);
    // A new rig for each entry, so that no effect or scroll position is carried over into the next
    // picture.
    cShowRig rig;
    std::vector<cEffectDef>& db = rig.game.project.databases.screenEffects;
    // The effect under test is entry 1, the number StartScreenEffect is given below. The table is
    // filled before SetStage.
    db.assign(2, cEffectDef{});
    db[1].kind = e.kind;
    db[1].params = e.params;
    ASSERT_TRUE(rig.world.SetStage(1));
    rig.world.Shows().StartScreenEffect(1, kEffectNormal, false);
    for (int f = 0; f < 30; ++f)
      rig.world.Frame(cKeyState{});
    // Makes sure the effect is still running and at its middle before a picture is compared; a
    // shift in timing then fails here and not as a puzzling difference in the image.
    ASSERT_EQ(rig.world.Shows().Records().screenEffect.Frame(), 30);
    // The pattern takes the place of a drawn stage. It must be painted before the effect, which
    // works on the dots already on the screen.
    PaintPattern(rig.screen);
    cShowPainter painter;
    painter.PaintScreenEffect(rig.world, &rig.screen);
    // The picture's name holds the number of the kind, so renumbering the kinds would pair effects
    // with the wrong pictures.
    EXPECT_EQ(
        test::CompareWithGolden("screen_effect_" + std::to_string(e.kind), rig.screen.image.View()),
        "");
  }
}

TEST(ShowPainter, AMessageWindowWithItsText) {
  // The rig comes first because its constructor releases the DirectDraw state; the skin and the
  // font are made after that and destroyed before the rig releases it again.
  cShowRig rig;
  DDSURFACEDATA skin;
  ASSERT_TRUE(DDCreateSurface(&skin, 640, 480, true, false, 0));
  skin.image.Fill(0xFF203060u);
  Font font;
  cFontParams p;
  p.faceName = "ＭＳ ゴシック";
  p.charHeight = 16;
  p.cellWidth = 16;
  p.lineHeight = 16;
  // The font is given the skin's address. The skin is declared before the font and so outlives it.
  p.skin = &skin;
  ASSERT_TRUE(font.Create(p, cFreeTypeGlyphs::Open(FindFontFile(p.faceName), 16, 0)));
  ASSERT_TRUE(rig.world.SetStage(1));
  std::vector<std::int32_t> params(18, 0);
  params[6] = 1;    // until the stage ends
  params[14] = 1;   // with its window
  params[4] = -60;  // above the centre
  // The text is handed over in code page 932; value() throws if it can't be converted.
  rig.world.Shows().ShowMessage(params, Utf8ToCp932("ようこそ！\nGOAL は右").value());
  for (int f = 0; f < 12; ++f)
    rig.world.Frame(cKeyState{});
  const cShowMessage& m = rig.world.Shows().Records().messages.at(0);
  // The second line is the longer one: seven characters, and the narrow Latin letters and the
  // space take a full 16-dot cell too, which makes 112. Two lines of 16 give the height.
  EXPECT_EQ(m.width, 7 * 16);
  EXPECT_EQ(m.height, 32);
  // Centred on the screen by half its size: 320 - 56 = 264 across, and 240 - 16 = 224 down, which
  // the offset of -60 raises to 164.
  EXPECT_EQ(m.x, 320 - 56);
  EXPECT_EQ(m.y, 240 - 16 - 60);
  PaintPattern(rig.screen);
  cShowPainter painter;
  painter.SetMessageFont(&font);
  painter.PaintMessages(rig.world, &rig.screen);
  EXPECT_EQ(test::CompareWithGolden("message_window", rig.screen.image.View()), "");
}

}  // namespace
}  // namespace vex
