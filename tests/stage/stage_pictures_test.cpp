// The databases' pictures the stage reads at its start: what cannot be read
// is reported by its kind and left out, and the stage draws its swords and
// per-character bitmaps from the rest.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/report_log.h"
#include "data/project.h"
#include "flow/command_numbers.h"
#include "graphics/dd_context.h"
#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"
#include "input/key_state.h"
#include "stage/screen_rect.h"
#include "stage/stage_painter.h"
#include "stage/stage_pictures.h"
#include "stage/stage_world.h"
#include "support/bmp_writer.h"
#include "support/flow_builder.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

// Writes small bitmaps into a temporary game's directory, loads them through the databases, and
// checks the report text, the lookups or single pixels of a 640 x 480 screen. Each test first
// releases the graphics context and points the image root at its own game, then writes files and
// fills database entries before loading. Where a stage is drawn, the world supplies positions and
// the painter supplies pixels. Every region gets its own flat colour, so one sampled pixel tells
// which cell was cut and whether it was mirrored.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;

// A 24-bit picture of `width` x `height` coloured by `paint(x, y)`.
template <class Paint>
void WritePicture(const std::filesystem::path& path, int width, int height, Paint paint) {
  cBmpShape shape;
  shape.width = width;
  shape.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      shape.pixels.push_back(paint(x, y));
  std::filesystem::create_directories(path.parent_path());
  // A failed ASSERT returns only from this helper: the test is marked failed but its caller runs
  // on.
  ASSERT_TRUE(test::WriteFile(path.string(), WriteBmp(shape)));
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  // A file that cannot be opened gives an empty string, so the searches for expected lines then
  // fail.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(StagePictures, WhatCannotBeReadIsReportedByItsKindAndLeftOut) {
  test::cStageGame game(test::StageFromMap({"H..", "###"}));
  DDRelease();
  DDSetImageRoot(game.project.root);
  const std::filesystem::path report = game.dir.Path() / "Report_Game.txt";
  // The log has to exist before Load, which writes the failures searched for below.
  ASSERT_TRUE(CreateReportLog(report.string()));
  WritePicture(game.dir.Path() / "bmp/own.bmp", 64, 32, [](int, int) { return kBlue; });
  {
    // The stream does not create directories; WritePicture above has already made bmp. The block
    // closes the file, so its bytes are on disk before Load reads it.
    std::ofstream bad(game.dir.Path() / "bmp/cut.bmp");
    // Begins with a bitmap's two signature letters but has no valid header: the file opens and
    // still cannot be decoded, unlike gone.bmp, which does not exist.
    bad << "BM not a picture";
  }
  cDatabases& db = game.project.databases;
  db.charaBitmaps.resize(4);
  // Names are relative to the image root and use backslashes; the report quotes them unchanged.
  db.charaBitmaps[1].file = "bmp\\own.bmp";
  db.charaBitmaps[2].file = "bmp\\gone.bmp";
  db.charaBitmaps[3].file = "bmp\\cut.bmp";
  db.swordTypes.resize(2);
  db.swordTypes[0].file = "bmp\\own.bmp";
  db.swordTypes[1].file = "bmp\\blade.bmp";
  db.effects.resize(2);
  db.effects[1].file = "bmp\\spark.bmp";
  db.BuildLookups();
  cStagePictures pictures;
  pictures.Load(db);
  // Nothing closes the log first, so each report must have reached the file by the time Load
  // returns.
  const std::string log = ReadText(report);
  for (const char* line :
       {"専用bmp bmp\\gone.bmp 読み込み失敗！", "専用bmp bmp\\cut.bmp 読み込み失敗！",
        "ソード bmp\\blade.bmp 読み込み失敗！", "エフェクト bmp\\spark.bmp 読み込み失敗！"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
  // Searched without a kind in front, so it covers both users of the file: bitmap 1 and sword 0.
  EXPECT_EQ(log.find("own.bmp 読み込み失敗"), std::string::npos);
  EXPECT_NE(pictures.CharaBitmap(1, false), nullptr);
  EXPECT_NE(pictures.CharaBitmap(1, true), nullptr);
  EXPECT_EQ(pictures.CharaBitmap(2, false), nullptr);
  EXPECT_EQ(pictures.CharaBitmap(3, true), nullptr);
  // Index 9 lies past the four entries and must give null, as -1 does for effects below.
  EXPECT_EQ(pictures.CharaBitmap(9, false), nullptr);
  EXPECT_NE(pictures.Sword(0, true), nullptr);
  EXPECT_EQ(pictures.Sword(1, false), nullptr);
  EXPECT_EQ(pictures.Effect(1), nullptr);
  EXPECT_EQ(pictures.Effect(-1), nullptr);
  DDRelease();
}

// A swordsman drawn from its own bitmap of 64-dot cells swings a sword whose
// frame shows cell 1 of its picture, facing right and facing left.
TEST(StagePictures, SwordsAndOwnBitmapsAreCutFromTheirPictures) {
  for (const bool right : {true, false}) {
    SCOPED_TRACE(right ? "facing right" : "facing left");
    cEdShot sword;
    sword.ownerForce = 1;
    // The wait far outlasts the three frames played, so the flow does not come back to the sword
    // command. The shot record filled next belongs to that first command.
    cFlow swing = test::FlowOf(0).Then(kCmdSword).Then(kCmdWait, {}, 9999);
    *swing.commands[0].shot = sword;
    cCharaData swordsman = test::CharaType({.force = 1, .flows = {swing}});
    swordsman.initialDirection = right ? 1 : 0;
    // The pixel checks need the initial direction to hold through the played frames.
    swordsman.fixedDirection = 1;
    // Kind 4 takes the picture from charaBitmaps, and the number is the entry there.
    swordsman.pictureKind = 4;
    swordsman.pictureNo = 1;
    test::cStageLegend legend;
    legend.charas['a'] = swordsman;
    legend.blocks['#'].pictureNo = 0;
    test::cStageGame game(test::StageFromMap({".........", "H...a....", "#########"}, legend));
    // A failed ASSERT skips the release at the end of the loop body, so this one also clears what
    // an earlier test left.
    DDRelease();
    DDSetImageRoot(game.project.root);
    // Own bitmap: 64-dot cells, cell 0 blue on its left half, red on its right.
    WritePicture(game.dir.Path() / "bmp/own.bmp", 128, 64, [](int x, int) {
      // Yellow marks cell 1; seeing it would mean the wrong cell was drawn.
      return x >= 64 ? kYellow : x < 32 ? kBlue : kRed;
    });
    // Sword: 32 x 16 cells, cell 1 green on its left half, yellow on its right.
    WritePicture(game.dir.Path() / "bmp/sword.bmp", 64, 16, [](int x, int) {
      return x < 32 ? kRed : x < 48 ? kGreen : kYellow;
    });
    cDatabases& db = game.project.databases;
    db.charaBitmaps.resize(2);
    db.charaBitmaps[1].file = "bmp\\own.bmp";
    db.charaBitmaps[1].cellSizeOn = 1;
    // A unit is 32 dots, so 2 gives the 64-dot cell.
    db.charaBitmaps[1].cellSizeUnits = 2;
    cSwordFrame frame;
    // The size matches the picture's 32 x 16 cells, and frameValue1 = 1 picks the second, x 32 to
    // 63.
    frame.hitW = 32;
    frame.hitH = 16;
    frame.frameValue1 = 1;
    frame.duration = 50;
    db.swordTypes[0].file = "bmp\\sword.bmp";
    db.swordTypes[0].frames = {frame};
    db.BuildLookups();
    cStageWorld world(game.project);
    ASSERT_TRUE(world.SetStage(1));
    for (int f = 0; f < 3; ++f)
      world.Frame(cKeyState{});
    const cShotList& shots = world.Shots();
    ASSERT_NE(shots.First(), cShotList::kEnd);
    const cShot& s = shots.At(shots.First());
    ASSERT_EQ(s.kind, kSwordKind);
    ASSERT_EQ(s.width, 32);
    // No sheets are handed over, so the pictures drawn come from LoadPictures.
    cStagePainter painter{cStageSheets{}};
    painter.LoadPictures(db);
    DDSURFACEDATA screen;
    screen.image = cPixelImage(640, 480, PIXMAN_x8r8g8b8);
    screen.width = 640;
    screen.height = 480;
    screen.alpha = SurfaceAlpha::Opaque;
    painter.Paint(world, &screen);
    // The top byte of an x8r8g8b8 pixel carries no colour and is masked off.
    const auto at = [&screen](int x, int y) { return screen.image.Row(y)[x] & 0xFFFFFFu; };
    const int sx = static_cast<int>(s.left - world.ScrollX());
    const int sy = static_cast<int>(s.top - world.ScrollY());
    // Facing right, dot 4 is cell dot 4, green; mirrored it is cell dot 31 - 4 = 27, yellow.
    EXPECT_EQ(at(sx + 4, sy + 8), right ? kGreen : kYellow);
    EXPECT_EQ(at(sx + 28, sy + 8), right ? kYellow : kGreen);
    const cChara& c = world.Charas().At(world.Charas().First());
    const cScreenRect r = ScreenRectOf(c, world);
    // The whole 64-dot cell shows from the picture's corner, turned for the left.
    EXPECT_EQ(at(r.left + 4, r.top + 40), right ? kBlue : kRed);
    // Dot 60 lies outside a 32-dot cell, so this fails if the bitmap's own cell size is ignored.
    EXPECT_EQ(at(r.left + 60, r.top + 60), right ? kRed : kBlue);
    DDRelease();
  }
}

// A damage number: its digits side by side, centred on the victim, from the
// row of digit cells its effect's frame names.
TEST(StagePictures, ADamageNumberShowsItsDigitsFromTheEffectsSheet) {
  test::cStageGame game(test::StageFromMap({".........", "....H....", "#########"}));
  DDRelease();
  DDSetImageRoot(game.project.root);
  const auto digitColour = [](int digit, int row) {
    // Different for every digit and row without overflowing a channel: digit 9 gives red 0xF0, and
    // digit 7 in row 1 gives 0xC000C0.
    return static_cast<std::uint32_t>(0x180000 * (digit + 1) + 0x80 + 0x40 * row);
  };
  WritePicture(game.dir.Path() / "bmp/digits.bmp", 80, 24,
               [&](int x, int y) { return digitColour(x / 8, y / 12); });
  cDatabases& db = game.project.databases;
  db.effects.resize(2);
  db.effects[1].file = "bmp\\digits.bmp";
  // Digit cells are 8 wide and 12 high, so the 80 x 24 sheet holds ten digits in two rows.
  db.effects[1].effectValue1 = 8;
  db.effects[1].effectValue2 = 12;
  cEffectFrame frame;
  // Selects the second row, y 12 to 23, hence row 1 in the expected colours.
  frame.value = 1;
  frame.duration = 10;
  db.effects[1].frames = {frame};
  cStageWorld world(game.project);
  ASSERT_TRUE(world.SetStage(1));
  world.Shows().ShowDamage(1, world.Hero(), 307);
  cStagePainter painter{cStageSheets{}};
  painter.LoadPictures(db);
  DDSURFACEDATA screen;
  screen.image = cPixelImage(640, 480, PIXMAN_x8r8g8b8);
  screen.width = 640;
  screen.height = 480;
  screen.alpha = SurfaceAlpha::Opaque;
  painter.Paint(world, &screen);
  const cScreenRect r = ScreenRectOf(world.Hero(), world);
  // Three digits of 8 dots make 24, so the number starts 12 left of the centre; half the height of
  // 12 gives the 6 below.
  const int left = r.CentreX() - 12;
  const int top = r.CentreY() - 6;
  // Samples the middle of each digit: place 2 is read at left + 20. The 0 inside 307 must be drawn
  // too.
  for (const auto& [place, digit] : {std::pair{0, 3}, {1, 0}, {2, 7}})
    EXPECT_EQ(screen.image.Row(top + 6)[left + 8 * place + 4] & 0xFFFFFFu, digitColour(digit, 1))
        << "digit " << place;
  DDRelease();
}

}  // namespace
}  // namespace vex
