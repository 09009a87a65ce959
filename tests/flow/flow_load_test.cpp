/*
 * Checks the steps that make loaded commands and flows fit to use: normalizing parameters and
 * references, dropping test play flows and names, and moving palette references back inside their
 * palettes. Commands and flows are built in memory, changed in place by the step and compared with
 * the expected result. The limits come from SmallDatabases or the palette sizes, and the steps
 * must also reach flows nested inside commands.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/flow_load.h"

namespace vex {
namespace {

using P = std::vector<std::int32_t>;

// Every count differs, so an index checked against the wrong table gives a wrong result. An index
// is valid from 0 to one below the count: with 10 sounds, 9 stays and 10 is replaced. The sword
// times stay empty, which leaves no valid sword.
cFlowReferences SmallDatabases() {
  cFlowReferences r;
  r.animationSets = 3;
  r.animations = 4;
  r.charaBitmaps = 5;
  r.effects = 6;
  r.charaEffects = 7;
  r.screenEffects = 8;
  r.pictures = 9;
  r.sounds = 10;
  r.music = 11;
  return r;
}

// Fifteen parameters, the first `first`.
P With15(std::int32_t first) {
  P p(15, 0);
  p[0] = first;
  return p;
}

cFlowCommand Command(int catalog, int number, P params = {}) {
  cFlowCommand c;
  c.itemCatalog = static_cast<std::int8_t>(catalog);
  c.command = static_cast<std::int8_t>(number);
  c.params = std::move(params);
  return c;
}

TEST(NormalizeCommand, DatabaseReferences) {
  struct Case {
    int catalog;
    int command;
    P params;
    P want;
  };
  // A replaced reference becomes 0 for command 27 and its item twin 12, and 1 for the others. For
  // command 26 the first parameter decides whether the second is checked: after 4 a 5 becomes 1,
  // after 3 a 50 stays. Short lists are filled with zeros, so {6} for command 29 becomes 1 and
  // seven zeros. The rows of catalog 1 repeat commands of catalog 0 under numbers 15 lower.
  const Case cases[] = {
      {0, 26, {4, 5, 0}, {4, 1, 0}},
      {0, 26, {4, 4, 0}, {4, 4, 0}},
      {0, 26, {4, -1, 0}, {4, 1, 0}},
      {0, 26, {3, 50, 0}, {3, 50, 0}},
      {0, 27, {3}, {0}},
      {0, 27, {2}, {2}},
      {0, 27, {-1}, {0}},
      {0, 28, {4}, {1}},
      {0, 28, {3}, {3}},
      {0, 29, {6}, {1, 0, 0, 0, 0, 0, 0, 0}},
      {0, 30, {7, 2, 2}, {1, 2, 2}},
      {0, 31, {8, 2, 2}, {1, 2, 2}},
      {0, 31, {7, 2, 2}, {7, 2, 2}},
      {0, 32, {9}, With15(1)},
      {0, 35, {10}, {1}},
      {0, 35, {9}, {9}},
      {0, 36, {11, 1}, {1, 1}},
      {0, 36, {10, 1}, {10, 1}},
      {1, 11, {4, 5, 0}, {4, 1, 0}},
      {1, 21, {11, 1}, {1, 1}},
      {1, 12, {3}, {0}},
      {1, 17, {9}, With15(1)},
  };
  const cFlowReferences refs = SmallDatabases();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.catalog) + "/" + std::to_string(c.command));
    cFlowCommand command = Command(c.catalog, c.command, c.params);
    NormalizeCommand(command, refs);
    EXPECT_EQ(command.params, c.want);
  }
}

TEST(NormalizeCommand, SoundAnimationAndShot) {
  struct Case {
    std::int16_t animation, sound;
    std::int8_t sizeFactor;
    std::int16_t effectNo;
    std::int16_t wantAnimation, wantSound;
    std::int8_t wantSizeFactor;
    std::int16_t wantEffectNo;
  };
  // The first row puts each reference exactly at its count, the second at the last valid index,
  // the third below zero. Animation, sound and effect fall back to 0, while a size factor below 1
  // becomes 1.
  const Case cases[] = {
      {4, 10, 0, 6, 0, 0, 1, 0},
      {3, 9, 2, 5, 3, 9, 2, 5},
      {-1, -5, -3, -1, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    cFlowCommand command = Command(0, kCmdSummonChara);
    command.animation = c.animation;
    command.sound = c.sound;
    command.shot.emplace();
    command.shot->sizeFactor = c.sizeFactor;
    command.shot->effectNo = c.effectNo;
    NormalizeCommand(command, SmallDatabases());
    EXPECT_EQ(command.animation, c.wantAnimation);
    EXPECT_EQ(command.sound, c.wantSound);
    EXPECT_EQ(command.shot->sizeFactor, c.wantSizeFactor);
    EXPECT_EQ(command.shot->effectNo, c.wantEffectNo);
  }
}

// A sword command lasts as long as its sword is shown, at most 9999.
TEST(NormalizeCommand, SwordTimeComesFromTheSword) {
  cFlowReferences refs = SmallDatabases();
  // The sword number is an index into these four times. Sword 2 has 20000 and is cut to 9999,
  // sword 3 has -5 and is raised to 0. Numbers 4 and -1 lie outside the list, so they become sword
  // 0 and take its time, 0.
  refs.swordTimes = {0, 50, 20000, -5};
  struct Case {
    std::int8_t sword;
    std::int8_t wantSword;
    std::int16_t wantTime;
  };
  for (Case c : {Case{1, 1, 50}, Case{2, 2, 9999}, Case{3, 3, 0}, Case{4, 0, 0}, Case{-1, 0, 0}}) {
    cFlowCommand command = Command(0, kCmdSword);
    command.time = 77;
    command.shot.emplace();
    command.shot->movementKind = c.sword;
    NormalizeCommand(command, refs);
    EXPECT_EQ(command.shot->movementKind, c.wantSword) << int{c.sword};
    EXPECT_EQ(command.time, c.wantTime) << int{c.sword};
  }
  // Without a shot record there is no sword to ask, so the command keeps its own time.
  cFlowCommand noRecord = Command(0, kCmdSword);
  noRecord.time = 77;
  NormalizeCommand(noRecord, refs);
  EXPECT_EQ(noRecord.time, 77);
  cFlowCommand noSwords = Command(0, kCmdSword);
  noSwords.shot.emplace();
  noSwords.shot->movementKind = 2;
  NormalizeCommand(noSwords, SmallDatabases());
  EXPECT_EQ(noSwords.shot->movementKind, 0);
  EXPECT_EQ(noSwords.time, 0);
}

TEST(NormalizeCommand, NestedFlowsToo) {
  cFlow inner;
  // The lists are fitted in both directions: three parameters are cut to one here, and the outer
  // command's single one is filled up to two.
  inner.commands = {Command(0, kCmdChangeFacing, {1, 2, 3})};
  inner.commands[0].sound = 99;
  cFlowCommand change = Command(1, kItemCmdChangeFlows, {1});
  change.flows = {inner};
  NormalizeCommand(change, SmallDatabases());
  EXPECT_EQ(change.params, (P{1, 0}));
  EXPECT_EQ(change.flows[0].commands[0].params, P{1});
  EXPECT_EQ(change.flows[0].commands[0].sound, 0);
}

// The nested flows hang on a wait command, so the filter has to look inside commands whatever
// their kind.
cFlow Named(const char* name, bool testPlayOnly, std::vector<cFlow> nested = {}) {
  cFlow f;
  f.name = name;
  f.testPlayOnly = testPlayOnly ? 1 : 0;
  f.commands = {Command(0, kCmdWait)};
  f.commands[0].flows = std::move(nested);
  return f;
}

TEST(PrepareFlows, TestPlayFlowsAndNames) {
  const std::vector<cFlow> loaded = {
      Named("a", true), Named("b", false, {Named("c", true), Named("d", false)}), Named("e", true)};
  const cFlowReferences refs = SmallDatabases();

  // Each run gets its own copy because PrepareFlows removes flows and clears names in place. Only
  // b and its nested d remain here; as the names are gone, the mark testPlayOnly tells which ones
  // stayed.
  std::vector<cFlow> play = loaded;
  PrepareFlows(play, {refs, false});
  ASSERT_EQ(play.size(), 1u);
  EXPECT_EQ(play[0].name, "");
  ASSERT_EQ(play[0].commands[0].flows.size(), 1u);
  EXPECT_EQ(play[0].commands[0].flows[0].testPlayOnly, 0);
  EXPECT_EQ(play[0].commands[0].flows[0].name, "");

  std::vector<cFlow> testPlay = loaded;
  PrepareFlows(testPlay, {refs, true});
  ASSERT_EQ(testPlay.size(), 3u);
  EXPECT_EQ(testPlay[1].commands[0].flows.size(), 2u);
  for (const cFlow& f : testPlay)
    EXPECT_EQ(f.name, "");

  // Two marked flows in a row must both go, and an empty list is a valid result.
  std::vector<cFlow> onlyTestPlay = {Named("a", true), Named("b", true)};
  PrepareFlows(onlyTestPlay, {refs, false});
  EXPECT_TRUE(onlyTestPlay.empty());

  // An item's command list: the flows its "フローの変更" installs.
  cFlowCommand change = Command(1, kItemCmdChangeFlows, {0, 0});
  change.flows = {Named("x", true), Named("y", false)};
  std::vector<cFlowCommand> item = {change};
  PrepareCommands(item, {refs, false});
  ASSERT_EQ(item[0].flows.size(), 1u);
  EXPECT_EQ(item[0].flows[0].testPlayOnly, 0);
}

TEST(PaletteReferences, CommandsStayInsideThePalettes) {
  // The pairs are blocks, characters and items, each with the common size first and the stage size
  // second. Index 3 is therefore outside the 3 common blocks but inside the 4 stage blocks.
  const cPaletteSizes sizes{{3, 4}, {5, 6}, {7, 8}};
  struct Case {
    const char* what;
    int catalog, command;
    int palette, index;  // itemPalette/itemIndex, summonPalette/summonIndex or params[0..1]
    int wantPalette, wantIndex;
  };
  // For the item given by a shot or sword, palette 0 is none, 1 common and 2 stage, and a bad
  // index resets both numbers to 0. For summons and taken items 0 is common and 1 stage; there the
  // palette stays and the index becomes 1. Palette numbers beyond these are left alone with their
  // index.
  const Case cases[] = {
      {"shot, common item outside", 0, 11, 1, 7, 0, 0},
      {"shot, stage item inside", 0, 11, 2, 7, 2, 7},
      {"shot, stage item outside", 0, 11, 2, 8, 0, 0},
      {"shot, no item", 0, 11, 0, 99, 0, 99},
      {"shot, unknown palette", 0, 11, 3, 99, 3, 99},
      {"sword, negative index", 0, 12, 1, -1, 0, 0},
      {"block summon, common", 0, 13, 0, 3, 0, 1},
      {"block summon, stage inside", 0, 13, 1, 3, 1, 3},
      {"chara summon, common", 0, 14, 0, 5, 0, 1},
      {"chara summon, stage inside", 0, 14, 1, 5, 1, 5},
      {"item summon, stage", 0, 15, 1, 8, 1, 1},
      {"item summon, unknown palette", 0, 15, 2, 99, 2, 99},
      {"take item, common", 0, 25, 0, 7, 0, 1},
      {"take item, stage inside", 0, 25, 1, 7, 1, 7},
      {"take item, unknown palette", 0, 25, 2, 99, 2, 99},
      {"item take item, stage", 1, 10, 1, 8, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cFlowCommand command = Command(c.catalog, c.command);
    // Commands 11 to 15 of catalog 0 keep the reference in the shot record, 11 and 12 as a given
    // item and 13 to 15 as a summon. The others keep it in their first two parameters.
    const bool usesShot = c.catalog == 0 && c.command >= 11 && c.command <= 15;
    if (usesShot) {
      command.shot.emplace();
      (c.command <= 12 ? command.shot->itemPalette : command.shot->summonPalette) =
          static_cast<std::int8_t>(c.palette);
      (c.command <= 12 ? command.shot->itemIndex : command.shot->summonIndex) =
          static_cast<std::int16_t>(c.index);
    } else {
      command.params = {c.palette, c.index};
    }
    // Checked wherever the command sits: here inside the flows of an item command.
    cFlow flow;
    flow.commands = {command};
    cFlowCommand change = Command(1, kItemCmdChangeFlows, {0, 0});
    change.flows = {flow};
    std::vector<cFlowCommand> item = {change};
    RepairPaletteReferences(item, sizes);
    const cFlowCommand& r = item[0].flows[0].commands[0];
    if (usesShot) {
      const bool given = c.command <= 12;
      EXPECT_EQ(given ? r.shot->itemPalette : r.shot->summonPalette, c.wantPalette);
      EXPECT_EQ(given ? r.shot->itemIndex : r.shot->summonIndex, c.wantIndex);
    } else {
      EXPECT_EQ(r.params, (P{c.wantPalette, c.wantIndex}));
    }
  }
}

}  // namespace
}  // namespace vex
