// Where a character's picture stands on the screen.
#include "stage/screen_rect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/project.h"
#include "input/key_state.h"
#include "stage/stage_world.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

cChara& FirstChara(cStageWorld& world) {
  return *world.FindChara(world.Charas().At(world.Charas().First()).id);
}

// The hit box goes back by the offset of the way the character faces; a
// giant's picture is 32 dots times its size.
TEST(ScreenRect, ThePictureAroundTheHitBox) {
  test::cStageLegend legend;
  legend.charas = {{'H', test::HeroType()}, {'a', test::EnemyType()}};
  test::cStageGame game(test::StageFromMap({"H.a", "###"}, legend));
  cStageWorld world(game.project);
  ASSERT_TRUE(world.SetStage(1));
  cChara& a = FirstChara(world);
  a.boxOffsetX = {4, 12};
  a.boxOffsetY = {20, 6};
  a.left = world.ScrollX() + 50;
  a.top = world.ScrollY() + 70;
  a.direction = 1;
  cScreenRect r = ScreenRectOf(a, world);
  EXPECT_EQ(r.left, 38);
  EXPECT_EQ(r.top, 64);
  EXPECT_EQ(r.Right(), 38 + 31);
  EXPECT_EQ(r.Bottom(), 64 + 31);
  a.direction = 0;
  a.type.sizeFactor = 2;
  r = ScreenRectOf(a, world);
  EXPECT_EQ(r.left, 46);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.width, 64);
  EXPECT_EQ(r.CentreX(), 46 + 32);
}

// While an axis scrolls by itself, position and scroll are cut to whole dots
// each; otherwise their difference is.
TEST(ScreenRect, AutoScrollCutsPositionAndScrollApart) {
  test::cStageLegend legend;
  legend.charas = {{'H', test::FlyingHeroType()}, {'a', test::EnemyType()}};
  cStageData stage = test::StageFromMap(
      {"H.a.....................................", "#########################################"},
      legend);
  stage.autoScrollXOn = 1;
  stage.autoScrollXSpeed = 5;  // half a dot a frame
  test::cStageGame game(stage);
  cStageWorld world(game.project);
  ASSERT_TRUE(world.SetStage(1));
  world.Frame(cKeyState{});
  const double scroll = world.ScrollX();
  ASSERT_EQ(scroll - std::floor(scroll), 0.5);
  cChara& a = FirstChara(world);
  a.boxOffsetX = {0, 0};
  a.left = std::floor(scroll) + 50.25;
  EXPECT_EQ(ScreenRectOf(a, world).left, 50);
  world.SetAutoScroll(0, false);
  EXPECT_EQ(ScreenRectOf(a, world).left, 49);
}

}  // namespace
}  // namespace vex
