// Pictures, fades and flashes of the drawing API.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "data/game_root.h"
#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"
#include "platform/headless/headless_platform.h"
#include "support/bmp_writer.h"
#include "support/golden.h"
#include "support/temp_folder.h"

namespace vex {
namespace {

// Pure green, the colour of palette entry 0 in the sheet and the one SceneMatchesGolden sets as
// transparent.
constexpr std::uint32_t kKey = 0x00FF00;

// Two 32x32 cells on the key colour: an arrow pointing right over a bar, and a ring.
test::cBmpShape SpriteSheet() {
  test::cBmpShape s;
  s.width = 64;
  s.height = 32;
  s.bitCount = 8;
  s.palette = {kKey, 0xE04020, 0xF0F0F0, 0x2060E0, 0x101010};
  s.pixels.assign(64 * 32, 0);
  auto set = [&](int x, int y, std::uint32_t i) {
    s.pixels[static_cast<std::size_t>(y) * 64 + x] = i;
  };
  // The arrow is 24 pixels wide at y = 16 and loses two per row away from it: 12 at y = 10, none
  // at y = 4. Its halves differ in colour, so an upside-down copy can be told from an upright one.
  for (int y = 4; y < 28; ++y)
    for (int x = 2; x < 2 + 24 - std::abs(y - 16) * 2; ++x)
      set(x, y, y < 16 ? 1 : 2);
  for (int x = 0; x < 32; ++x)
    set(x, 30, 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int dx = x - 15, dy = y - 15, d = dx * dx + dy * dy;
      // Squared distances avoid a root: the ring lies strictly between radius 9 and 15 about (15,
      // 15), with a dot of radius 2 at its centre.
      if (d < 15 * 15 && d > 9 * 9) set(32 + x, y, 3);
      if (d <= 4) set(32 + x, y, 2);
    }
  return s;
}

class DDRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DDRelease();
    cDDContext& dd = DDContext();
    // Gives each entry from 1 up its own colour, so a wrong palette number shows in the result.
    // The blue part wraps at 256: entry 40 gets 280 - 256 = 24. Entry 0 is left alone because it
    // stands for transparent.
    for (int i = 1; i < 256; ++i)
      dd.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i),
                                                 static_cast<std::uint8_t>(255 - i),
                                                 static_cast<std::uint8_t>(i * 7), 255};
    // Comes after the loop to replace the generated entry with a dark blue background, 0xFF181C40.
    dd.palette[16] = {24, 28, 64, 255};
  }
  void TearDown() override { DDRelease(); }
  // Outlive TearDown: the device keeps pointers to them until DDRelease.
  cHeadlessHost host;
  cHeadlessPresenter presenter;
};

TEST_F(DDRenderTest, SceneMatchesGolden) {
  test::cTempGameFolder folder;
  const cGameRoot root(folder.Path());
  DDSetImageRoot(root);
  ASSERT_TRUE(test::WriteFile("sheet.bmp", test::WriteBmp(SpriteSheet())));
  DDSetTransmit(0, 255, 0);
  DDSURFACEDATA sheet, mirrored, screen, work;
  ASSERT_EQ(
      DDCreateSurfaceFromFile(&sheet, "sheet.bmp", true, 32, false, 0, false, false, 0, 0, false),
      DD_OK);
  ASSERT_EQ(DDCreateSurfaceFromFile(&mirrored, "sheet.bmp", true, 32, false, 0, true, false, 32, 0,
                                    false),
            DD_OK);
  // Built by hand as an opaque image without an alpha byte, so the scene can be drawn without
  // starting a device.
  screen.image = cPixelImage(192, 144, PIXMAN_x8r8g8b8);
  screen.width = 192;
  screen.height = 144;
  screen.alpha = SurfaceAlpha::Opaque;

  // The order of the draws matters from here on, since each one blends over what is already on the
  // screen.
  DDClear(&screen, 16);
  // Twelve swatches of 16 pixels fill the width of 192, using palette entries 40 to 216.
  for (int i = 0; i < 12; ++i)
    DDFillRect(&screen, i * 16, 136, 16, 8, static_cast<std::uint32_t>(40 + i * 16));
  DDBlt(&screen, 4, 4, 32, 32, &sheet, 0, 0, 1);                // keyed
  DDBlt(&screen, 40, 4, 32, 32, &sheet, 0, 0, 0);               // key shows
  // A negative source width reads leftwards from its start, so 32 and -32 cover columns 31 down to
  // 0 of the arrow cell.
  DDBltEx(&screen, 76, 4, 32, 32, &sheet, 32, 0, -32, 32, 1);   // mirrored
  DDBltEx(&screen, 112, 4, 32, 32, &sheet, 0, 32, 32, -32, 1);  // upside down
  DDBltEx(&screen, 4, 40, 64, 64, &sheet, 0, 0, 32, 32, 1);     // x2
  DDBltStyled(&screen, 76, 40, 32, 32, &sheet, 0, 0, 1, DDFLASHSTYLE{0xFF606060, D3DTOP_ADD});
  DDBltStyled(&screen, 112, 40, 32, 32, &sheet, 0, 0, 1, DDFLASHSTYLE{0xFF606060, D3DTOP_SUBTRACT});
  // These settings stay in the global context until reset. The diffuse is put back before the next
  // draw and the alpha op before the mirrored sheet, or they would colour everything after them.
  DDSetAlphaOp(D3DTOP_MODULATE);
  DDSetDiffuse(0x80FFFFFF);
  DDBlt(&screen, 148, 4, 32, 32, &sheet, 32, 0, 1);  // half translucent
  DDResetDiffuse();
  DDSetAlphaOp(D3DTOP_DISABLE);
  DDBlt(&screen, 148, 40, 32, 32, &sheet, 32, 0, 1);  // alpha ignored
  DDResetAlphaOp();
  DDBlt(&screen, 76, 76, 64, 32, &mirrored, 0, 0, 1);  // sheet stored mirrored
  // An off-screen work surface: its transparent pixels stay transparent.
  ASSERT_TRUE(DDCreateSurface(&work, 48, 32, true, false, 0));
  DDFillRect(&work, 0, 0, 48, 4, 200);
  DDBlt(&work, 8, 0, 32, 32, &sheet, 32, 0, 0);
  DDBlt(&screen, 140, 76, 48, 32, &work, 0, 0, 1);
  DDChangeColor(&screen, 0, 112, 96, 20, 128, 255, 255, 0);
  DDCircle(&screen, 160, 124, 10, 200);
  DDPutPixel(&screen, 191, 0, 250);
  // An empty result means the picture matches; otherwise the text appears in the failure message.
  EXPECT_EQ(test::CompareWithGolden("dd_scene", screen.image.View()), "");
  DDReleaseSurface(&sheet);
  DDReleaseSurface(&mirrored);
  DDReleaseSurface(&work);
}

// Brightness left on a white screen by each fade call; true only on the call
// after the tenth draw, then the fade starts over.
TEST_F(DDRenderTest, FadesReportCompletionAfterTheirTenthDraw) {
  // Makes twelve fade calls and returns the level and the return value of each. Ten draws, one
  // reporting call and one call of the next fade make up the twelve.
  auto run = [](bool out) {
    std::vector<int> levels;
    std::vector<bool> done;
    DDSURFACEDATA& back = DDBackBuffer();
    for (int call = 0; call < 12; ++call) {
      // Starting from white each time makes the level show what this call alone does, not the sum
      // of the calls so far.
      back.image.Fill(0xFFFFFFFF);
      done.push_back(out ? DDFadeOut(nullptr, 0, 255, 0, 0, 0, 10, nullptr, false)
                         : DDFadeIn(nullptr, 0, 255, 0, 0, 0, 10, nullptr, false));
      // One pixel near the middle and its blue byte are enough, as the fade to black treats white
      // evenly.
      levels.push_back(static_cast<int>(back.image.Row(240)[320] & 255));
    }
    return std::make_pair(levels, done);
  };
  std::vector<int> expectOut;
  // The levels follow a sine, not a straight line: a is in degrees, 90 gives 255, 80 gives 251 and
  // 0 gives 0. The ten steps match the length passed to the fade, and the cast drops the fraction.
  for (int a = 90; a >= 0; a -= 10)
    expectOut.push_back(static_cast<int>(255.0 * std::sin(a * 0.017453292519943278)));
  // Fading in walks the same levels the other way, from 0 to 255.
  std::vector<int> expectIn(expectOut.rbegin(), expectOut.rend());
  const auto [outLevels, outDone] = run(true);
  EXPECT_EQ(std::vector<int>(outLevels.begin(), outLevels.begin() + 10), expectOut);
  EXPECT_EQ(outLevels[10], 0);    // the reporting call leaves the screen dark
  EXPECT_EQ(outLevels[11], 255);  // and the next fade starts bright
  EXPECT_EQ(outDone, (std::vector<bool>{false, false, false, false, false, false, false, false,
                                        false, false, true, false}));
  const auto [inLevels, inDone] = run(false);
  EXPECT_EQ(std::vector<int>(inLevels.begin(), inLevels.begin() + 10), expectIn);
  EXPECT_EQ(inLevels[10], 255);
  EXPECT_EQ(inLevels[11], 0);
  EXPECT_EQ(inDone[10], true);
  // Completion is reported exactly once in the twelve calls, so a caller waiting for true can't
  // see it twice for one fade.
  EXPECT_EQ(std::count(inDone.begin(), inDone.end(), true), 1);
  // restart rearms a half-done fade.
  DDFadeOut(nullptr, 0, 255, 0, 0, 0, 10, nullptr, false);
  DDBackBuffer().image.Fill(0xFFFFFFFF);
  // The call before this one has already moved the fade on, so without restart the white screen
  // would come out darker than 255.
  EXPECT_FALSE(DDFadeOut(nullptr, 0, 255, 0, 0, 0, 10, nullptr, true));
  EXPECT_EQ(DDBackBuffer().image.Row(0)[0] & 255, 255u);
}

TEST_F(DDRenderTest, FlashOscillatorsForTwoSpeeds) {
  // Uses a table of its own for each speed, so both sequences start from the same state and leave
  // the shared flash table untouched.
  auto levels = [](int speed, int calls) {
    cFlashTable table;
    std::vector<int> v;
    for (int i = 0; i < calls; ++i) {
      table.Update(speed);
      v.push_back(static_cast<int>(table.Style(1).diffuse & 255));
    }
    return v;
  };
  // A call that would step to 255 or beyond, or to 0 or below, turns the direction and keeps the
  // level. At speed 100, 200 + 100 = 300 is too high, so 200 appears twice, and 100 appears twice
  // at the bottom.
  EXPECT_EQ(levels(100, 8), (std::vector<int>{100, 200, 200, 100, 100, 200, 200, 100}));
  const std::vector<int> slow = levels(16, 33);
  // Fifteen steps of 16 reach 240 at index 14. The turn takes index 15, and thirteen steps down
  // from 224 at index 16 reach 16 at index 29.
  EXPECT_EQ(slow[0], 16);
  EXPECT_EQ(slow[14], 240);  // 240 + 16 would reach 255: it turns
  EXPECT_EQ(slow[15], 240);
  EXPECT_EQ(slow[16], 224);
  EXPECT_EQ(slow[29], 16);  // 16 - 16 would reach 0: it turns
  EXPECT_EQ(slow[30], 16);
  EXPECT_EQ(slow[31], 32);
}

TEST_F(DDRenderTest, FlashStylesAndTheColourCycle) {
  cFlashTable table;
  // Kind 0 is no flash: it gives the default diffuse and colour op, so a styled copy with it looks
  // like a plain one.
  EXPECT_EQ(table.Style(0).diffuse, kDefaultDiffuse);
  EXPECT_EQ(table.Style(0).colorOp, kDefaultColorOp);
  EXPECT_EQ(table.Style(42).colorOp, kDefaultColorOp);  // unknown kinds draw plainly
  table.Update(100);
  table.Update(100);  // level 200
  // Level 200 is 0xC8, here in all three channels. Kind 2 shares the oscillator but subtracts,
  // darkening where kind 1 brightens.
  EXPECT_EQ(table.Style(1).diffuse, 0xFFC8C8C8u);
  EXPECT_EQ(table.Style(1).colorOp, D3DTOP_ADD);
  EXPECT_EQ(table.Style(2).colorOp, D3DTOP_SUBTRACT);
  EXPECT_EQ(table.Style(3).diffuse, 0xFFC80000u);
  // Kinds 7 and 8 are mirror images, with the red and blue values exchanged.
  EXPECT_EQ(table.Style(7).diffuse, 0xFFC80032u);
  EXPECT_EQ(table.Style(8).diffuse, 0xFF3200C8u);
  EXPECT_EQ(table.Style(9).diffuse, 0xFFC80000u);  // red first
  // A full cycle (100, 200, turn, 100, turn) moves the colour on to green.
  table.Update(100);
  table.Update(100);
  table.Update(100);
  // The three calls since level 200 are the turn at the top, the step to 100 and the turn at the
  // bottom. Only the bottom turn moves the colour on, and the level of 100 shows as 0x64 in green.
  EXPECT_EQ(table.Style(9).diffuse, 0xFF006400u);
  DDContext().flashSpeed = 100;
  DDUpdateFlashColors();
  // One update at speed 100 takes the shared table to level 100, which kind 4 shows in green
  // alone.
  EXPECT_EQ(DDFlashStyle(4).diffuse, 0xFF006400u);
}

TEST_F(DDRenderTest, PaletteColoursAndPixels) {
  EXPECT_EQ(PalNumToRGB(0), 0u);
  EXPECT_EQ(PalNumToRGB(16), 0xFF181C40u);
  // Numbers beyond the 256 entries give the same transparent 0 as entry 0 rather than reading past
  // the table.
  EXPECT_EQ(PalNumToRGB(300), 0u);
  DDSURFACEDATA sd;
  ASSERT_TRUE(DDCreateSurface(&sd, 8, 8, false, false, 0));
  EXPECT_EQ(sd.kind, "OffScreen");
  EXPECT_EQ(sd.fileName, "E");
  EXPECT_EQ(sd.image.Row(3)[3], 0u);  // made in the transparent clear colour
  DDClear(&sd, 16);
  DDPutPixel(&sd, 8, 0, 0);  // outside: ignored
  DDPutPixel(&sd, -1, 0, 0);
  DDPutPixel(&sd, 2, 3, 0);  // palette 0 replaces
  EXPECT_EQ(sd.image.Row(3)[2], 0u);
  EXPECT_EQ(sd.image.Row(0)[7], 0xFF181C40u);
  // The rectangle starts left of the surface and runs far past its other edges. Clipping leaves
  // rows 6 and 7 in full, so row 5 must still show entry 16.
  DDFillRect(&sd, -4, 6, 100, 100, 1);
  EXPECT_EQ(sd.image.Row(7)[0], PalNumToRGB(1));
  EXPECT_EQ(sd.image.Row(5)[0], PalNumToRGB(16));
  DDLOCKDATA lock;
  ASSERT_TRUE(DDLock(&sd, &lock));
  // The pitch is in bytes: for a row of 8 pixels without padding it is 32, and 7 * 32 / 4 = 56 is
  // the first pixel of row 7.
  EXPECT_EQ(lock.pixels[7 * lock.pitch / 4], PalNumToRGB(1));
  EXPECT_EQ(lock.width, 8);
  // Whoever holds the lock can write any alpha through the pointer, so the surface must not go on
  // promising Opaque or Binary pixels to the copy code.
  EXPECT_EQ(sd.alpha, SurfaceAlpha::Mixed);
  // Circles: radius 0 draws nothing; radius 3 touches the four axis points.
  DDClear(&sd, 0);
  DDCircle(&sd, 4, 4, 0, 5);
  EXPECT_EQ(sd.image.Row(4)[4], 0u);
  DDCircle(&sd, 4, 4, 3, 5);
  EXPECT_EQ(sd.image.Row(1)[4], PalNumToRGB(5));
  EXPECT_EQ(sd.image.Row(4)[7], PalNumToRGB(5));
  // The centre stays clear, so the circle is an outline and not a disc.
  EXPECT_EQ(sd.image.Row(4)[4], 0u);
  DDReleaseSurface(&sd);
  EXPECT_FALSE(sd.Exists());
  // A surface with no width is refused.
  EXPECT_FALSE(DDCreateSurface(&sd, 0, 4, false, false, 0));
}

// While the virtual back buffer is on, drawing meant for the back buffer lands
// there and reaches the back buffer when presented or switched off.
TEST_F(DDRenderTest, VirtualBackBufferRedirectsAndCopiesBack) {
  ASSERT_TRUE(DDInit(DDDisplayMode{}, presenter, host));
  EXPECT_TRUE(presenter.started);
  // Callers keep this one reference throughout. The redirection happens inside the drawing calls,
  // so reading back.image directly still shows the real back buffer.
  DDSURFACEDATA& back = DDBackBuffer();
  DDClear(&back, 16);
  DDUseVirtualBackBuffer(true);
  DDFillRect(&back, 0, 0, 10, 10, 1);
  // Still the colour of the clear, because the rectangle went to the virtual buffer.
  EXPECT_EQ(back.image.Row(0)[0], PalNumToRGB(16));
  const cFrameView view = DDPresentView();
  EXPECT_EQ(view.pixels[0] & 0xFFFFFF, PalNumToRGB(1) & 0xFFFFFF);
  // Pixel 100 of the first row lies outside the 10 by 10 rectangle.
  EXPECT_EQ(view.pixels[100] & 0xFFFFFF, 0u);  // the virtual buffer's untouched pixels are clear
  // Drawn after the frame was presented, so finding it in the back buffer below proves that
  // switching off copies once more.
  DDFillRect(&back, 0, 0, 1, 1, 5);
  DDUseVirtualBackBuffer(false);
  EXPECT_EQ(back.image.Row(0)[0] & 0xFFFFFF, PalNumToRGB(5) & 0xFFFFFF);
  // With the redirection off, drawing reaches the back buffer at once, with no presenting in
  // between.
  DDFillRect(&back, 1, 0, 1, 1, 6);
  EXPECT_EQ(back.image.Row(0)[1], PalNumToRGB(6));
  EXPECT_EQ(DDMesBox("text", "caption", MessageBoxType::Ok), MessageBoxResult::Ok);
  EXPECT_EQ(host.boxes, (std::vector<std::string>{"caption: text"}));
  // Released here so that its effects can be checked while the presenter still exists. TearDown
  // releases again, so a second call has to work too.
  DDRelease();
  EXPECT_FALSE(presenter.started);
  EXPECT_FALSE(DDContext().initialised);
}

// Needs no device, as the decision is made from the four settings alone. In these rows a nonzero
// first value selects Direct3D. The second is 0 for full screen, 1 for a window and 2 for one that
// can be resized, though only with Direct3D. A third value of 0 gives 32 bits. For the last, 0
// turns sync off, 1 turns it on except for software in a window, and 2 turns it on only with
// Direct3D.
TEST(DDDisplayMode, FromScreenSettings) {
  struct Case {
    DDScreenSettings in;
    bool direct3D, windowed, sizable, vsync;
    int depth;
  } cases[] = {
      {{1, 1, 0, 2}, true, true, false, true, 32},
      {{1, 2, 16, 0}, true, true, true, false, 16},
      {{0, 2, 0, 1}, false, true, false, false, 32},  // software in a window: no sync
      {{0, 0, 32, 1}, false, false, false, true, 32},
      {{0, 0, 0, 2}, false, false, false, false, 32},
      {{3, 0, 0, 2}, true, false, false, true, 32},
  };
  for (const Case& c : cases) {
    const DDDisplayMode m = DDDecideDisplayMode(c.in);
    EXPECT_EQ(m.useDirect3D, c.direct3D);
    EXPECT_EQ(m.windowed, c.windowed);
    EXPECT_EQ(m.sizable, c.sizable);
    EXPECT_EQ(m.vsync, c.vsync);
    EXPECT_EQ(m.bitDepth, c.depth);
  }
}

}  // namespace
}  // namespace vex
