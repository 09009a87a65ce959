// The play field drawn from a world: which object covers which where they
// overlap, the mirrored cells of left-facing characters, the cell the
// animation shows, and that drawing leaves the world as it was.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "data/project.h"
#include "graphics/dd_context.h"
#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"
#include "input/key_state.h"
#include "stage/screen_rect.h"
#include "stage/stage_painter.h"
#include "stage/stage_world.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

// Paints small stages into an off-screen image and checks single pixels of it. A rig sets up the
// shared drawing context, the world and flat-coloured character sheets, so that a pixel's colour
// tells which object, cell or half of a cell was drawn there. Tests build a rig, change the hero,
// the enemy or a project setting, then call the painter and read colours at offsets from the
// hero's place on screen. Colour 16 where a picture or fill could be means that nothing was drawn
// over the cleared field.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;
// Palette colour 16, the clear colour, as the rig sets it.
constexpr std::uint32_t kClear16 = 0x010203;

// A sheet of two 32 x 32 cells: `paint(x, y)` gives each pixel.
template <class Paint>
void MakeSheet(DDSURFACEDATA& sd, bool mirrored, Paint paint) {
  // ASSERT leaves only this function, so after a failure here the rig's constructor still runs on.
  ASSERT_TRUE(DDCreateSurface(&sd, 64, 32, true, false, 0));
  DDLOCKDATA lock;
  ASSERT_TRUE(DDLock(&sd, &lock));
  // The pitch counts bytes and a pixel takes four, hence the division. The top byte is set to make
  // each pixel opaque.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x)
      lock.pixels[y * (lock.pitch / 4) + x] = 0xFF000000u | paint(x, y);
  if (mirrored) MirrorCells(sd.image, 32, 0);
}

// The hero stands in column 4 and the enemy in column 10 of the same row, apart until a test
// overlaps them. Picture numbers 1 and 2 match places 0 and 1 of the sheet table.
cStageData Stage(int layered, int heroLayer, int enemyLayer) {
  test::cStageLegend legend;
  legend.charas['H'].pictureNo = 1;
  legend.charas['H'].layer = static_cast<std::int8_t>(heroLayer);
  cCharaData enemy = test::EnemyType();
  enemy.pictureNo = 2;
  enemy.layer = static_cast<std::int8_t>(enemyLayer);
  legend.charas['E'] = enemy;
  legend.blocks['#'].pictureNo = 0;  // no block sheet: nothing to draw
  cStageData stage = StageFromMap({"....................", "....................",
                                   "....H.....E.........", "####################"},
                                  legend);
  stage.layeredDrawing = layered;
  return stage;
}

struct cPaintRig {
  // Declared before the world, which is built from this game's project.
  test::cStageGame game;
  cStageWorld world{game.project};
  // Hero as stored and mirrored, enemy as stored and mirrored.
  std::array<DDSURFACEDATA, 4> sheets;
  DDSURFACEDATA screen;

  explicit cPaintRig(const cStageData& stage) : game(stage) {
    // The drawing context outlives a single rig, so it is released before the palette is set and
    // again in the destructor; otherwise one test's colours and surfaces could reach the next.
    DDRelease();
    // Two colours apart: the clear colour 16 and colour 3.
    DDContext().palette[3] = {0x20, 0x40, 0x60, 0};
    DDContext().palette[16] = {0x01, 0x02, 0x03, 0};
    EXPECT_TRUE(world.SetStage(1));
    // Hero: cell 0 red on the left half, green on the right; cell 1 yellow.
    const auto hero = [](int x, int) { return x >= 32 ? kYellow : x < 16 ? kRed : kGreen; };
    MakeSheet(sheets[0], false, hero);
    MakeSheet(sheets[1], true, hero);
    MakeSheet(sheets[2], false, [](int, int) { return kBlue; });
    MakeSheet(sheets[3], true, [](int, int) { return kBlue; });
    screen.image = cPixelImage(640, 480, PIXMAN_x8r8g8b8);
    screen.width = 640;
    screen.height = 480;
    screen.alpha = SurfaceAlpha::Opaque;
  }
  ~cPaintRig() { DDRelease(); }

  // The sheets are handed over as pointers into the rig, so the rig must outlive the painter that
  // gets them.
  cStageSheets Sheets() {
    cStageSheets s;
    s.chara[0] = {&sheets[0], &sheets[1]};
    s.chara[1] = {&sheets[2], &sheets[3]};
    return s;
  }
  cChara& Hero() { return *world.FindChara(world.Hero().id); }
  // Relies on the enemy being the first entry of the character list, which the hero is not part
  // of.
  cChara& Enemy() { return *world.FindChara(world.Charas().At(world.Charas().First()).id); }
  // Puts the enemy's picture exactly over the hero's.
  void Overlap() {
    cChara& h = Hero();
    cChara& e = Enemy();
    // Box offsets depend on the direction, so both face the same way and index 1 serves for both.
    // Left minus offset is the picture's corner; equating the two corners aligns the pictures even
    // if the boxes differ.
    h.direction = e.direction = 1;
    e.left = h.left - h.boxOffsetX[1] + e.boxOffsetX[1];
    e.top = h.top - h.boxOffsetY[1] + e.boxOffsetY[1];
    e.UpdateRect();
  }
  // The colour at (dx, dy) of the hero's picture.
  std::uint32_t AtHero(int dx, int dy) {
    const cScreenRect r = ScreenRectOf(world.Hero(), world);
    // The mask drops the top byte, which the screen's format leaves without meaning.
    return screen.image.Row(r.top + dy)[r.left + dx] & 0xFFFFFFu;
  }
};

TEST(StagePainter, OverlappingCharactersStackByLayerThenByOrder) {
  struct cCase {
    int layered, heroLayer, enemyLayer;
    // Read at (8, 16), where the hero is red and the enemy blue. With layers on, 5 over 2 shows
    // red; equal layers fall back to the order in the first case, whose layers 7 and 0 are
    // ignored.
    std::uint32_t shown;
  } cases[] = {
      {0, 7, 0, kBlue},  // one layer: characters come after the hero
      {1, 5, 2, kRed},
      {1, 1, 6, kBlue},
      {1, 4, 4, kBlue},
  };
  for (const cCase& c : cases) {
    cPaintRig rig(Stage(c.layered, c.heroLayer, c.enemyLayer));
    rig.Overlap();
    cStagePainter painter(rig.Sheets());
    painter.Paint(rig.world, &rig.screen);
    EXPECT_EQ(rig.AtHero(8, 16), c.shown)
        << "layered " << c.layered << " hero " << c.heroLayer << " enemy " << c.enemyLayer;
  }
}

TEST(StagePainter, LeftFacingCharactersShowTheMirroredCells) {
  cPaintRig rig(Stage(0, 0, 0));
  cStagePainter painter(rig.Sheets());
  rig.Hero().direction = 1;
  painter.Paint(rig.world, &rig.screen);
  EXPECT_EQ(rig.AtHero(4, 16), kRed);
  EXPECT_EQ(rig.AtHero(28, 16), kGreen);
  rig.Hero().direction = 0;
  painter.Paint(rig.world, &rig.screen);
  // Mirroring turns column x of a cell into 31 - x: column 4 shows stored column 27, green, and
  // column 28 shows column 3, red.
  EXPECT_EQ(rig.AtHero(4, 16), kGreen);
  EXPECT_EQ(rig.AtHero(28, 16), kRed);
}

TEST(StagePainter, TransparentCharactersAreNotDrawn) {
  cPaintRig rig(Stage(0, 0, 0));
  // Without the flag the enemy would cover the hero here and the pixel would be blue.
  rig.Overlap();
  rig.Enemy().type.transparent = 1;
  cStagePainter painter(rig.Sheets());
  painter.Paint(rig.world, &rig.screen);
  EXPECT_EQ(rig.AtHero(8, 16), kRed);
}

// The dead stay on the screen for their death effect (a plain one here), the
// hero in its own place among the layers, then they are gone.
TEST(StagePainter, TheDeadAreDrawnThroughTheirDeathEffectUntilItEnds) {
  for (const bool hero : {false, true}) {
    SCOPED_TRACE(hero ? "hero" : "enemy");
    // The dying one above the other's layer: while dying it still covers it.
    cPaintRig rig(hero ? Stage(1, 6, 2) : Stage(1, 2, 6));
    cEffectDef plain;
    plain.params = {1, 0, 10, 0, 0};  // a tenth of a second: 6 frames
    rig.game.project.databases.charaEffects.push_back(plain);
    const auto entry =
        static_cast<std::int16_t>(rig.game.project.databases.charaEffects.size() - 1);
    rig.Overlap();
    cChara& dying = hero ? rig.Hero() : rig.Enemy();
    dying.type.charaEffectB = entry;
    const std::uint32_t colour = hero ? kRed : kBlue;
    const std::uint32_t other = hero ? kBlue : kRed;
    if (hero) {
      rig.world.SetStageEndRequest(2);
    } else {
      dying.hp = 0;
      rig.world.EnableHpCheck();
    }
    cStagePainter painter(rig.Sheets());
    std::string shown;
    for (int frame = 1; frame <= 8; ++frame) {
      rig.world.Frame(cKeyState{});
      DDClear(&rig.screen, 16);
      painter.Paint(rig.world, &rig.screen);
      const std::uint32_t at = rig.AtHero(8, 16);
      shown += at == colour ? 'd' : at == other ? '-' : '?';
    }
    EXPECT_EQ(shown, "dddddd--");
  }
}

// After a change of HP a 50-dot gauge shows over the character: the filled
// share, the loss shrinking away over a second, then the gauge alone, until
// it goes after two seconds; a low share takes the low row.
TEST(StagePainter, AGaugeOverTheCharacterShowsItsHpChange) {
  constexpr std::uint32_t kEmpty = 0x101010, kFill = 0x20C020, kLow = 0xC02020, kLoss = 0xE0E0E0,
                          kGain = 0x2020E0;
  struct cCase {
    std::int64_t change;
    int frames;       // played after the change
    std::string row;  // the gauge's 50 dots, ten to a letter
  } cases[] = {
      {-4, 0, "fffLL"},   {-4, 30, "fffLe"}, {-4, 60, "fffee"},
      {-4, 120, "....."}, {-8, 0, "wLLLL"},  // 2 of 10 is low
      {+3, 0, "ffGGe"},                      // a gain: the end of the filled part again
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.change << " after " << c.frames);
    // The floor has no blocks to stand on: the hero flies where it is.
    cStageData stage = Stage(0, 0, 0);
    for (cCharaData& placed : stage.charas)
      if (placed.isNpc == 0) placed.flyMode = 2;
    cPaintRig rig(stage);
    rig.game.project.systemData.statusItems.resize(5);
    rig.game.project.systemData.statusItems[2].lowThreshold = 33;
    rig.game.project.systemData.statusItems[2].lowInPercent = 1;
    DDSURFACEDATA accessory;
    ASSERT_TRUE(DDCreateSurface(&accessory, 64, 144, true, false, 0));
    for (int y = 128; y < 138; ++y)
      for (int x = 0; x < 64; ++x)
        accessory.image.Row(y)[x] =
            0xFF000000u | std::array{kEmpty, kFill, kLow, kLoss, kGain}[(y - 128) / 2];
    cChara& hero = rig.Hero();
    hero.type.maxHP = 10;
    hero.hp = c.change > 0 ? 5 : 10;
    hero.ChangeHP(c.change, true, true);
    for (int f = 0; f < c.frames; ++f)
      rig.world.Frame(cKeyState{});
    cStageSheets sheets = rig.Sheets();
    sheets.accessory = &accessory;
    cStagePainter painter(sheets);
    DDClear(&rig.screen, 16);
    painter.Paint(rig.world, &rig.screen);
    const cScreenRect r = ScreenRectOf(rig.world.Hero(), rig.world);
    std::string row;
    for (int dot = 5; dot < 50; dot += 10) {
      const std::uint32_t at = rig.screen.image.Row(r.top - 3)[r.CentreX() - 25 + dot] & 0xFFFFFFu;
      row += at == kFill      ? 'f'
             : at == kLow     ? 'w'
             : at == kLoss    ? 'L'
             : at == kGain    ? 'G'
             : at == kEmpty   ? 'e'
             : at == kClear16 ? '.'
                              : '?';
    }
    EXPECT_EQ(row, c.row);
    DDReleaseSurface(&accessory);
  }
}

// A block whose presence conditions fail is not drawn; play finds out anew
// each frame which blocks of the screen are there.
TEST(StagePainter, ABlockShowsWhileItsPresenceConditionsHold) {
  test::cStageLegend legend;
  cBlockData door = test::SolidBlock(1);
  cCondition shut;
  shut.kind = 2;  // stage variable 5 == 0
  shut.index = 5;
  door.conditions = {shut};
  legend.blocks['d'] = door;
  legend.blocks['#'] = test::SolidBlock(1);
  legend.charas['H'] = test::FlyingHeroType();
  cPaintRig rig(StageFromMap({"H...", "d..#"}, legend));
  cStageSheets sheets = rig.Sheets();
  sheets.block = &rig.sheets[2];  // cell 0 blue
  cStagePainter painter(sheets);
  const auto blockAt = [&](int column) {
    const int sx = static_cast<int>(rig.world.ScrollX()),
              sy = static_cast<int>(rig.world.ScrollY());
    // Map cell (10 + column, 11): the stage's second row.
    return rig.screen.image.Row((11 * 32) - sy + 16)[(10 + column) * 32 - sx + 16] & 0xFFFFFFu;
  };
  std::string shown;
  for (const std::int32_t value : {0, 1, 0}) {
    rig.world.SetStageVariable(5, value);
    rig.world.Frame(cKeyState{});
    DDClear(&rig.screen, 16);
    painter.Paint(rig.world, &rig.screen);
    // Asked again, the world has not changed its mind: drawing asks nothing.
    painter.Paint(rig.world, &rig.screen);
    shown += blockAt(0) == kBlue ? 'd' : '.';
    shown += blockAt(3) == kBlue ? '#' : '.';
  }
  EXPECT_EQ(shown, "d#.#d#");
}

TEST(StagePainter, TheAnimationAdvancesInPlayAndDrawingOnlyReadsIt) {
  cPaintRig rig(Stage(0, 0, 0));
  cAnimeSet set;
  for (const auto& [value, duration] : {std::pair{0, 2}, {1, 2}, {-2, 0}}) {
    cAnimeStep step;
    step.value = value;
    step.duration = duration;
    set.slots[0].steps.push_back(step);
  }
  rig.game.project.databases.animeSets.push_back(set);
  rig.Hero().type.animeSet =
      static_cast<std::int16_t>(rig.game.project.databases.animeSets.size() - 1);
  rig.Hero().direction = 1;
  cStagePainter painter(rig.Sheets());
  const cKeyState keys;
  std::string shown;
  for (int frame = 1; frame <= 6; ++frame) {
    // The hash is taken after the frame is played and before painting, so only the two drawings
    // can make it differ.
    ASSERT_EQ(rig.world.Frame(keys), FrameEnd::Played);
    const std::uint64_t before = rig.world.StateHash();
    painter.Paint(rig.world, &rig.screen);
    const std::uint32_t first = rig.AtHero(8, 16);
    painter.Paint(rig.world, &rig.screen);
    EXPECT_EQ(rig.AtHero(8, 16), first) << "a second drawing of frame " << frame;
    EXPECT_EQ(rig.world.StateHash(), before) << "drawing changed the world at frame " << frame;
    shown += first == kRed ? 'r' : first == kYellow ? 'y' : '?';
  }
  // The first frame played already uses up one of cell 0's two frames, so red shows once, then
  // yellow twice. The third step takes no frame of its own: red follows at once.
  EXPECT_EQ(shown, "ryyrry");
}

TEST(StagePainter, ABackgroundThatDidNotLoadIsPassedOver) {
  cStageData stage = Stage(0, 0, 0);
  cBackLayer layer;
  layer.picture = "missing.bmp";
  stage.backLayers = {layer, layer};
  cPaintRig rig(stage);
  // Filled with another colour first, so finding colour 16 afterwards proves that the painter
  // cleared the screen itself.
  DDClear(&rig.screen, 3);
  cStagePainter painter(rig.Sheets());
  painter.Paint(rig.world, &rig.screen);
  EXPECT_EQ(rig.screen.image.Row(5)[5] & 0xFFFFFFu, kClear16);
}

TEST(StagePainter, TheSightWindowKeepsItsShapeAroundTheHero) {
  struct cCase {
    int mode, direction;
    // With a reach of 64 dots, mode 0 is a square: (60, 60) is open, (70, 0) dark. Mode 1 is
    // round: (44, 44) lies about 62 dots away and is open, (60, 60) about 85 and is dark. Modes 2
    // and 4 open towards the side the hero faces, even at 90 dots, and are dark 40 dots behind it.
    std::vector<std::pair<int, int>> open, dark;  // offsets from the hero's centre
  } cases[] = {
      {0, 1, {{0, 0}, {60, 60}, {-60, -60}}, {{70, 0}, {0, -70}}},
      {1, 1, {{0, 0}, {44, 44}, {0, 62}}, {{60, 60}, {70, 0}}},
      {2, 1, {{90, 0}}, {{-40, 0}}},
      {4, 0, {{-90, 0}, {-60, 60}}, {{40, 0}}},
  };
  cStageData stage = Stage(0, 0, 0);
  cBackLayer fill;
  // A filled background makes open points differ from colour 16 even where no character stands.
  fill.fillOn = 1;
  fill.fillColour = 3;
  stage.backLayers = {fill};
  for (const cCase& c : cases) {
    cPaintRig rig(stage);
    rig.Hero().type.sight = 4;  // 64 dots
    rig.Hero().type.sightMode = static_cast<std::int8_t>(c.mode);
    rig.Hero().direction = c.direction;
    cStagePainter painter(rig.Sheets());
    painter.Paint(rig.world, &rig.screen);
    const cScreenRect r = ScreenRectOf(rig.world.Hero(), rig.world);
    const auto at = [&](std::pair<int, int> d) {
      return rig.screen.image.Row(r.CentreY() + d.second)[r.CentreX() + d.first] & 0xFFFFFFu;
    };
    for (const auto& d : c.open)
      EXPECT_NE(at(d), kClear16) << "mode " << c.mode << " at " << d.first << "," << d.second;
    for (const auto& d : c.dark)
      EXPECT_EQ(at(d), kClear16) << "mode " << c.mode << " at " << d.first << "," << d.second;
  }
}

TEST(StagePainter, ThePauseMayHideTheField) {
  struct cCase {
    int hide;
    bool paused;
    std::uint32_t shown;
    bool statusToo;
  } cases[] = {{1, true, kClear16, false}, {1, false, kRed, true}, {0, true, kRed, true}};
  for (const cCase& c : cases) {
    cPaintRig rig(Stage(0, 0, 0));
    rig.game.project.systemData.hideFieldOnPause = c.hide;
    rig.Hero().direction = 1;
    cStagePainter painter(rig.Sheets());
    EXPECT_EQ(painter.Paint(rig.world, &rig.screen, c.paused), c.statusToo);
    EXPECT_EQ(rig.AtHero(4, 16), c.shown) << "hide " << c.hide << " paused " << c.paused;
  }
}

}  // namespace
}  // namespace vex
