// Conditions on characters and the system: character variables, statuses,
// on/off statuses, states and distances, read from a small world.
#include "stage/world_conditions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/game_progress.h"
#include "data/project.h"
#include "stage/screen_rect.h"
#include "stage/stage_world.h"
#include "support/access_fault_sink.h"
#include "support/project_files.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

// Conditions written compactly: Cond(4).Of(1).Status(5).Is(0, 9).
class cCond {
 public:
  explicit cCond(int kind) { c.kind = static_cast<std::int8_t>(kind); }
  cCond& Of(int target) {
    c.target = static_cast<std::int8_t>(target);
    return *this;
  }
  // Writes `index` even when it is left out, as Value and LeftVariable do with their own argument,
  // so the last call wins: Status(5).Value(2) stores 2, while Value(2).Status(5) stores 0.
  cCond& Status(int status, int index = 0) {
    c.statusKind = static_cast<std::int8_t>(status);
    c.index = static_cast<std::int16_t>(index);
    return *this;
  }
  cCond& Is(int compare, std::int32_t operand = 0) {
    c.compare = static_cast<std::int8_t>(compare);
    c.operand = operand;
    return *this;
  }
  // Kind 5 compares with `index`.
  cCond& Value(int value) {
    c.index = static_cast<std::int16_t>(value);
    return *this;
  }
  cCond& Percent() {
    c.percent = 1;
    return *this;
  }
  cCond& LeftVariable(int varKind, int number) {
    c.leftKind = 1;
    c.leftVarKind = static_cast<std::int8_t>(varKind);
    c.index = static_cast<std::int16_t>(number);
    return *this;
  }
  cCond& RightStatus(int object, int status, int index2 = 0) {
    c.rightKind = 2;
    c.rightObject = static_cast<std::int8_t>(object);
    c.rightStatus = static_cast<std::int8_t>(status);
    c.index2 = static_cast<std::int16_t>(index2);
    return *this;
  }
  // Takes the raw kind so that cases can pass one the evaluator does not know, such as 9.
  // RightKind(3, 1, 5) puts stage variable 5 on the right.
  cCond& RightKind(int kind, int varKind = 0, int index2 = 0) {
    c.rightKind = static_cast<std::int8_t>(kind);
    c.rightVarKind = static_cast<std::int8_t>(varKind);
    c.index2 = static_cast<std::int16_t>(index2);
    return *this;
  }
  cCond& Random(std::int32_t min, std::int32_t max) {
    c.rightKind = 1;
    c.randomMin = min;
    c.randomMax = max;
    return *this;
  }
  // Kind 7: within (0) or outside (1) `blocks` half blocks and `dots`.
  cCond& Shape(int shape, int compare, std::int32_t halfBlocks, int dots = 0) {
    // Fills the same `compare` and `operand` as Is, so a chain calls one of the two. A half block
    // counts 16 dots and the dots are added: Shape(kCircle, 0, 3, 2) reaches 3 * 16 + 2 = 50.
    c.shape = static_cast<std::int8_t>(shape);
    c.compare = static_cast<std::int8_t>(compare);
    c.operand = halfBlocks;
    c.index2 = static_cast<std::int16_t>(dots);
    return *this;
  }
  operator cCondition() const { return c; }

 private:
  cCondition c;
};

// Values of `compare` outside kind 7, which reads the field as within or outside: there 1 means
// outside, and 2 is no known comparison.
enum { kEqual = 0, kNotEqual = 1, kAtLeast = 2, kAtMost = 3, kAbove = 4 };
enum { kSideways = 0, kFront = 1, kBack = 2, kUpright = 3, kCircle = 6 };

// The hero and the characters a (self) and b on a floor. Target 1 of a is b,
// target 2 the hero; targets 3 and 4 are empty.
struct cCondWorld {
  // Target slots hold character ids, and target n is slot n - 1: Of(2) goes through targetSlots[1]
  // to the hero. They are filled after SetStage, which puts the characters into the world.
  explicit cCondWorld(const cSystemData& system = test::MakeSystemData())
      : game(test::StageFromMap({"H.a.b", "#####"}, Legend()), system) {
    EXPECT_TRUE(world.SetStage(7));
    a().targetSlots[0] = b().id;
    a().targetSlots[1] = world.Hero().id;
  }
  static test::cStageLegend Legend() {
    test::cStageLegend legend;
    legend.charas = {{'H', test::HeroType()}, {'a', test::EnemyType()}, {'b', test::EnemyType()}};
    return legend;
  }
  // Walks n steps from the first node and looks the character up by its id. Neither step is
  // checked, so n must be below the number of listed characters.
  cChara& Nth(int n) {
    std::int32_t node = world.Charas().First();
    for (int i = 0; i < n; ++i)
      node = world.Charas().Next(node);
    return *world.FindChara(world.Charas().At(node).id);
  }
  cChara& a() { return Nth(0); }
  cChara& b() { return Nth(1); }
  cChara& hero() { return *world.FindChara(world.Hero().id); }
  bool Holds(const cCondition& c) { return EvaluateCharaCondition(c, a(), world); }

  // The picture at (x, y) on the screen, its hit box inside it at (offX,
  // offY), 32 - 2 offX wide and `height` high.
  void Put(cChara& c, int x, int y, int direction, int offX = 8, int offY = 16, int height = 16) {
    // Adding the scroll turns screen positions into stage positions. offX applies to both sides,
    // so 8 leaves a width of 32 - 16 = 16, and x = 124 puts the left edge at ScrollX + 132.
    // UpdateRect comes last, once position and size are set.
    c.direction = direction;
    c.boxOffsetX = {offX, offX};
    c.boxOffsetY = {offY, offY};
    c.width = 32 - 2 * offX;
    c.height = height;
    c.left = world.ScrollX() + x + offX;
    c.top = world.ScrollY() + y + offY;
    c.UpdateRect();
  }

  // Declared before `world`, which is built from game.project; members are constructed in this
  // order.
  test::cStageGame game;
  cStageWorld world{game.project};
};

struct cCase {
  std::string name;
  cCondition condition;
  bool holds;
};

TEST(WorldConditions, CharaVariablesAreSelfsAndABadNumberReadsVariableZero) {
  cCondWorld w;
  w.a().charVars = {11, 0, 5};
  EXPECT_TRUE(w.Holds(cCond(3).Status(0, 2).Is(kEqual, 5)));
  EXPECT_FALSE(w.Holds(cCond(3).Status(0, 2).Is(kEqual, 6)));
  // Opened only now, so that a report from the valid reads above still fails the test. Number 12
  // then reads variable 0, which holds 11, and leaves exactly one report.
  test::cExpectAccessFaults faults;
  EXPECT_TRUE(w.Holds(cCond(3).Status(0, 12).Is(kEqual, 11)));
  ASSERT_EQ(faults.Reports().size(), 1u);
  EXPECT_EQ(faults.Reports()[0], "err V[12] ( 10 , 4 )");
}

TEST(WorldConditions, StatusConditions) {
  cCondWorld w;
  cChara& a = w.a();
  // hp 4 of maxHP 7 shows the rounding: 50% is 3.5 and gives 4, 43% is 3.01 and gives 3. With sp
  // 0, -50% of 7 matches only if the negative result is raised to 0.
  a.type.maxHP = 7;
  a.hp = 4;
  a.type.maxSP = 7;
  a.sp = 0;
  // Both hold 44 to contrast operand widths: 300 - 256 = 44 matches the impact, which compares in
  // 8 bits, while 44 + 65536 keeps its upper bits against the power. For stopEase, 65546 - 65536 =
  // 10.
  a.type.bodyImpact = 44;
  a.type.bodyPower = 44;
  a.type.stopEase = 10;
  a.type.sight = 3;
  a.charVars[2] = 5;
  w.b().type.charaId = 9;
  w.b().type.sight = 3;
  w.hero().type.sight = 3;
  // Variable 4 at 0 equals a right side that falls back to 0, so its case with operand 9 shows the
  // operand being ignored. Variable 5 at 4 matches hp.
  w.world.SetStageVariable(4, 0);
  w.world.SetStageVariable(5, 4);
  w.world.SetLivesLeft(kInfiniteLives);
  // The unknown statuses and targets and the empty slots are asked for not-equal: a value merely
  // read as 0 would satisfy that, so false shows that the condition itself was refused.
  const std::vector<cCase> cases = {
      {"50% of maxHP 7 rounds 3.5 up to 4", cCond(4).Status(1).Is(kEqual, 50).Percent(), true},
      {"43% of maxHP 7 is 3", cCond(4).Status(1).Is(kEqual, 43).Percent(), false},
      {"-50% of maxSP 7 clamps to 0", cCond(4).Status(2).Is(kEqual, -50).Percent(), true},
      {"a percentage of maxHP itself is 0", cCond(4).Status(3).Is(kAtMost, 100).Percent(), false},
      {"maxHP without percent", cCond(4).Status(3).Is(kAtMost, 100), true},
      {"bodyImpact 44 is 300 in 8 bits", cCond(4).Status(10).Is(kEqual, 300), true},
      {"bodyPower 44 is not 44 + 65536", cCond(4).Status(9).Is(kEqual, 44 + 65536), false},
      {"stopEase 10 is 65546 in 16 bits", cCond(4).Status(13).Is(kEqual, 65546), true},
      {"status 0 reads variable `index`", cCond(4).Status(0, 2).Is(kEqual, 5), true},
      {"target 1's character ID", cCond(4).Of(1).Status(5).Is(kEqual, 9), true},
      {"an empty target is false, even for でない", cCond(4).Of(3).Status(5).Is(kNotEqual, 9),
       false},
      {"unknown status", cCond(4).Status(15).Is(kNotEqual, 1), false},
      {"unknown target", cCond(4).Of(6).Status(5).Is(kNotEqual, 1), false},
      {"sight of the hero on the right", cCond(4).Status(8).Is(kEqual).RightStatus(2, 8), true},
      {"sight of another character on the right",
       cCond(4).Status(8).Is(kNotEqual).RightStatus(1, 8), false},
      {"right status of an empty slot", cCond(4).Status(1).Is(kNotEqual).RightStatus(4, 1), false},
      {"right status 0 reads variable index2", cCond(4).Status(1).Is(kAtMost).RightStatus(0, 0, 2),
       true},
      {"no time limit reads 999 on the left", cCond(4).Of(5).Status(0).Is(kEqual, 999), true},
      {"no time limit reads 0 on the right", cCond(4).Status(1).Is(kAbove).RightStatus(5, 0), true},
      {"unlimited lives read 100", cCond(4).Of(5).Status(4).Is(kEqual, 100), true},
      {"unknown system status", cCond(4).Of(5).Status(5).Is(kNotEqual, 1), false},
      {"a variable's percentage is 0", cCond(4).LeftVariable(1, 4).Is(kEqual, 77).Percent(), true},
      {"unknown variable kind", cCond(4).LeftVariable(2, 4).Is(kNotEqual, 77), false},
      {"a stage variable on the left", cCond(4).LeftVariable(1, 4).Is(kNotEqual, 77), true},
      {"a stage variable on the right", cCond(4).Status(1).Is(kEqual).RightKind(3, 1, 5), true},
      {"an unknown variable kind on the right reads 0",
       cCond(4).LeftVariable(1, 4).Is(kEqual, 9).RightKind(3, 2, 5), true},
      {"an unknown right kind reads 0", cCond(4).Status(2).Is(kEqual, 9).RightKind(9), true},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(w.Holds(c.condition), c.holds);
  }
  // The builder never sets leftKind to 2, so it is written by hand. hp 4 differs from 1, so the
  // condition would hold if the kind were ignored.
  cCondition badLeft = cCond(4).Status(1).Is(kNotEqual, 1);
  badLeft.leftKind = 2;
  EXPECT_FALSE(w.Holds(badLeft));
}

// A random right side draws once per evaluation from the world's generator,
// between its bounds in either order; other right sides draw nothing.
TEST(WorldConditions, ARandomRightSideDrawsFromTheWorld) {
  cCondWorld w;
  cCondWorld twin;  // the same seed: its draws show what w's next draws are
  const cCondition random = cCond(4).LeftVariable(1, 0).Is(kEqual).Random(10, 3);
  const cCondition constant = cCond(4).LeftVariable(1, 0).Is(kNotEqual, 1000);
  std::vector<int> seen(12, 0);
  for (int i = 0; i < 300; ++i) {
    const int draw = twin.world.RandomRange(3, 10);
    ASSERT_GE(draw, 3);
    ASSERT_LE(draw, 10);
    ++seen[static_cast<std::size_t>(draw)];
    // Evaluated between the twin's draw and the random condition: if a constant right side drew a
    // number, w would run one draw ahead of the twin and the comparison below would go wrong.
    EXPECT_TRUE(w.Holds(constant));
    // Even rounds store the coming draw, odd rounds one more. With a draw of 7, round 4 compares 7
    // with 7 and holds, round 5 compares 8 with 7 and fails.
    w.world.SetStageVariable(0, draw + (i % 2 == 0 ? 0 : 1));
    EXPECT_EQ(w.Holds(random), i % 2 == 0) << i;
  }
  for (int v = 3; v <= 10; ++v)
    EXPECT_GT(seen[static_cast<std::size_t>(v)], 0) << v;
}

TEST(WorldConditions, OnOffStatuses) {
  cCondWorld w;
  w.a().type.transparent = 1;
  w.a().type.flyMode = 3;
  w.a().type.sizeFactor = 2;
  w.b().type.invincible = 2;
  w.world.SetAutoScroll(1, true);
  // Value must follow Status, which resets `index` to 0. The three false cases ask for not 1,
  // which a plain 0 would meet, so they show that the status or target is refused.
  const std::vector<cCase> cases = {
      {"透明", cCond(5).Status(1).Value(1), true},
      {"飛行 setting", cCond(5).Status(3).Value(3), true},
      {"巨大化", cCond(5).Status(5).Is(kAtLeast).Value(2), true},
      {"target 1 無敵", cCond(5).Of(1).Status(4).Value(2), true},
      {"消滅 is never met", cCond(5).Status(0).Is(kNotEqual).Value(1), false},
      {"an empty target", cCond(5).Of(4).Status(1).Is(kNotEqual).Value(1), false},
      {"horizontal auto-scroll off", cCond(5).Of(5).Status(0).Value(0), true},
      {"vertical auto-scroll on", cCond(5).Of(5).Status(1).Value(1), true},
      {"no third system switch", cCond(5).Of(5).Status(2).Is(kNotEqual).Value(1), false},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(w.Holds(c.condition), c.holds);
  }
}

TEST(WorldConditions, States) {
  struct cStateCase {
    std::string name;
    std::function<void(cCondWorld&)> setUp;
    cCondition condition;
    bool holds;
  };
  const auto none = [](cCondWorld&) {};
  // Riding counts as standing even while airborne, unless the character flies. An empty slot can
  // still answer the existence state, whose negation holds there, while a negated facing stays
  // false.
  const std::vector<cStateCase> cases = {
      {"faces left", [](cCondWorld& w) { w.a().direction = 0; }, cCond(6).Status(0), true},
      {"does not face right", [](cCondWorld& w) { w.a().direction = 0; },
       cCond(6).Status(1).Is(kNotEqual), true},
      {"standing", [](cCondWorld& w) { w.a().jumping = w.a().airborne = 0; }, cCond(6).Status(2),
       true},
      {"jumping", [](cCondWorld& w) { w.a().jumping = 1; }, cCond(6).Status(2), false},
      {"airborne but riding", [](cCondWorld& w) { w.a().airborne = w.a().riding = 1; },
       cCond(6).Status(2), true},
      {"flying and riding", [](cCondWorld& w) { w.a().flying = w.a().riding = 1; },
       cCond(6).Status(2), false},
      {"a character's on-screen mark rules", [](cCondWorld& w) { w.a().onScreen = 0; },
       cCond(6).Status(3), false},
      {"the hero is tested against the view", [](cCondWorld& w) { w.hero().onScreen = 0; },
       cCond(6).Of(2).Status(3), true},
      {"the hero off the view",
       [](cCondWorld& w) {
         // The mark says on-screen while the position says otherwise, so a false result comes from
         // the position. UpdateRect carries the new left edge into the rectangle.
         w.hero().onScreen = 1;
         w.hero().left = w.world.ScrollX() + 700;
         w.hero().UpdateRect();
       },
       cCond(6).Of(2).Status(3), false},
      {"self exists even dead", [](cCondWorld& w) { w.a().dead = 1; }, cCond(6).Status(4), true},
      {"target exists", none, cCond(6).Of(1).Status(4), true},
      {"a dead target does not", [](cCondWorld& w) { w.b().dead = 1; }, cCond(6).Of(1).Status(4),
       false},
      {"an empty slot does not exist", none, cCond(6).Of(3).Status(4), false},
      {"an empty slot: 存在していない", none, cCond(6).Of(3).Status(4).Is(kNotEqual), true},
      {"an empty slot is no facing, even negated", none, cCond(6).Of(3).Status(0).Is(kNotEqual),
       false},
      {"unknown state", none, cCond(6).Status(5).Is(kNotEqual), false},
      {"the system has no states", none, cCond(6).Of(5).Status(4), false},
  };
  for (const cStateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world per case, or a change such as b's death would leak into the cases after it.
    cCondWorld w;
    c.setUp(w);
    EXPECT_EQ(w.Holds(c.condition), c.holds);
  }
}

// Self a's picture is at (100, 100), its hit box 16 x 16 at (8, 16) inside;
// b's box is 16 wide at 8 dots in, so its narrowed X extent is [x + 8, x + 23].
TEST(WorldConditions, Distances) {
  struct cDistanceCase {
    std::string name;
    int x, y, selfDirection;
    cCondition condition;
    bool holds;
  };
  // a reaches over its whole picture, 100 to 132, and b is within when its extent meets that: x =
  // 124 starts at 132, x = 77 ends at 100. One half block adds 16, so x = 140, starting at 148, is
  // just inside. Front and back divide at the centre, 116, which x = 93 reaches with 93 + 23 and x
  // = 92 misses by one.
  const std::vector<cDistanceCase> cases = {
      {"横 0 touching on the right", 124, 400, 1, cCond(7).Of(1).Shape(kSideways, 0, 0), true},
      {"横 0 one dot further", 125, 400, 1, cCond(7).Of(1).Shape(kSideways, 0, 0), false},
      {"外 of that", 125, 400, 1, cCond(7).Of(1).Shape(kSideways, 1, 0), true},
      {"横 0 touching on the left", 77, -300, 1, cCond(7).Of(1).Shape(kSideways, 0, 0), true},
      {"横 0 one dot further left", 76, 100, 1, cCond(7).Of(1).Shape(kSideways, 0, 0), false},
      {"横 in dots", 130, 100, 1, cCond(7).Of(1).Shape(kSideways, 0, 0, 6), true},
      {"前 facing right", 140, 100, 1, cCond(7).Of(1).Shape(kFront, 0, 1), true},
      {"後 facing right", 140, 100, 1, cCond(7).Of(1).Shape(kBack, 0, 1), false},
      {"前 facing left", 140, 100, 0, cCond(7).Of(1).Shape(kFront, 0, 1), false},
      {"後 facing left", 140, 100, 0, cCond(7).Of(1).Shape(kBack, 0, 1), true},
      {"前 reaches back to the centre", 93, 100, 1, cCond(7).Of(1).Shape(kFront, 0, 1), true},
      {"前 not behind the centre", 92, 100, 1, cCond(7).Of(1).Shape(kFront, 0, 1), false},
      {"円 50 at (30, 40)", 130, 140, 1, cCond(7).Of(1).Shape(kCircle, 0, 3, 2), true},
      {"円 49 at (30, 40)", 130, 140, 1, cCond(7).Of(1).Shape(kCircle, 0, 3, 1), false},
      {"円 negative", 100, 100, 1, cCond(7).Of(1).Shape(kCircle, 0, -1), false},
      {"an empty slot, even 外", 500, 100, 1, cCond(7).Of(3).Shape(kSideways, 1, 0), false},
      {"unknown shape", 100, 100, 1, cCond(7).Of(1).Shape(7, 1, 0), false},
      {"unknown comparison", 500, 100, 1, cCond(7).Of(1).Shape(kSideways, 2, 0), false},
  };
  for (const cDistanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    cCondWorld w;
    w.Put(w.a(), 100, 100, c.selfDirection);
    w.Put(w.b(), c.x, c.y, 0);
    EXPECT_EQ(w.Holds(c.condition), c.holds);
  }
}

// Target 0 of a distance condition is the hero, not self.
TEST(WorldConditions, ADistanceFromTheHero) {
  cCondWorld w;
  w.Put(w.a(), 100, 100, 1);
  w.Put(w.hero(), 300, 100, 1);
  // The reach ends at 132 and the hero's box starts at 308; measured from self, the condition
  // would hold. At x = 120 the box starts at 128, inside the reach, and the different y does not
  // matter sideways.
  EXPECT_FALSE(w.Holds(cCond(7).Shape(kSideways, 0, 0)));
  w.Put(w.hero(), 120, 300, 1);
  EXPECT_TRUE(w.Holds(cCond(7).Shape(kSideways, 0, 0)));
}

// A hit box that stops short of the picture's foot keeps the foot in the
// vertical test, unless the project asks for the old narrowing.
TEST(WorldConditions, AVerticalDistanceKeepsTheFootOfAShortBox) {
  for (const bool oldNarrowing : {false, true}) {
    SCOPED_TRACE(oldNarrowing);
    cSystemData system = test::MakeSystemData();
    // Set before the world is built, because the constructor takes the system data in with the
    // stage.
    system.sysFlag733 = oldNarrowing ? 1 : 0;
    cCondWorld w(system);
    w.Put(w.a(), 100, 100, 1);
    // Box 16 high, 8 dots down: 16 + 8 + 1 < 32. Its foot is at 69 + 31 = 100.
    w.Put(w.b(), 100, 69, 0, 8, 8, 16);
    // With the foot kept, b ends at 100, the top edge of a's picture, and touches. Narrowed, it
    // ends at 69 + 8 + 16 - 1 = 92 and misses.
    EXPECT_EQ(w.Holds(cCond(7).Of(1).Shape(kUpright, 0, 0)), !oldNarrowing);
    // A box that reaches the foot is narrowed at both ends: [y + 16, y + 15].
    w.Put(w.b(), 100, 85, 0, 8, 16, 16);
    // b ends at 85 + 15 = 100 and touches under either setting; one dot higher it ends at 99 and
    // does not.
    EXPECT_TRUE(w.Holds(cCond(7).Of(1).Shape(kUpright, 0, 0)));
    w.Put(w.b(), 100, 84, 0, 8, 16, 16);
    EXPECT_FALSE(w.Holds(cCond(7).Of(1).Shape(kUpright, 0, 0)));
  }
}

}  // namespace
}  // namespace vex
