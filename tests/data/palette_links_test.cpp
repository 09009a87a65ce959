/*
 * Checks what resolving a stage does to its palettes and placed entries: values are taken from an
 * origin entry, short palettes are padded, and references past the end of a table are reset. The
 * fixture holds a common palette and the databases. Each of its tests builds a stage, spoils some
 * values and calls Resolve, which changes the stage in place. The last test needs no stage; it
 * writes a common palette to bytes and looks at what reading and the load steps make of it.
 */
#include "data/palette_links.h"

#include <gtest/gtest.h>

#include "data/stage_data.h"
#include "flow/trigger.h"
#include "record/record_io.h"
#include "support/flow_builder.h"
#include "support/project_files.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

cCharaData CharaWith(std::int32_t maxHP) {
  cCharaData c = test::EnemyType();
  c.maxHP = maxHP;
  return c;
}

// Entry 0 is the empty entry, and entry i has 100 + i as its maximum HP, so an inherited value
// shows which entry it came from. A count of 6 gives entries 1 to 5 with 101 to 105.
cCommonPalette CommonWithCharas(int count) {
  cCommonPalette common;
  common.charas.assign(1, cCharaData::EmptyEntry());
  for (int i = 1; i < count; ++i)
    common.charas.push_back(CharaWith(100 + i));
  return common;
}

// The entry's own maximum HP is 1, which makes it plain whether the group was taken over. Kind 1
// looks the index up in the common palette and kind 2 in the stage's own.
cCharaData Inheriting(std::int8_t kind, std::int16_t index, std::size_t group) {
  cCharaData c = CharaWith(1);
  c.originKind = kind;
  c.originIndex = index;
  c.inheritFlags[group] = 1;
  return c;
}

// Position in inheritFlags of the group that includes maxHP.
constexpr std::size_t kMaxHPGroup = 23;

struct PaletteLinks : ::testing::Test {
  cDatabases databases = test::MakeDatabases();
  cCommonPalette common = CommonWithCharas(6);

  // A test that changes the size of a database has to do so before this call, as the ranges are
  // checked here.
  void Resolve(cStageData& stage) { ResolveStage(stage, {common, databases}); }
};

TEST_F(PaletteLinks, EntriesTakeFlaggedGroupsFromTheirOrigin) {
  // The built stage already has character entries 0 and 1, so the entries pushed below become 2 to
  // 6.
  cStageData stage = test::StageFromMap({"H"});
  stage.charaPalette.push_back(Inheriting(1, 5, kMaxHPGroup));  // common entry 5
  stage.charaPalette.push_back(Inheriting(2, 2, kMaxHPGroup));  // the stage entry before it
  stage.charaPalette.push_back(Inheriting(2, 5, kMaxHPGroup));  // an entry read after it
  stage.charaPalette.push_back(Inheriting(2, 9, kMaxHPGroup));  // no such entry
  stage.charaPalette.push_back(CharaWith(55));
  cCharaData placed = Inheriting(2, 3, kMaxHPGroup);
  placed.inheritFlags[0] = 1;  // the name too
  placed.name = "mine";
  stage.charas.push_back(placed);
  Resolve(stage);

  const auto& p = stage.charaPalette;
  EXPECT_EQ(p.at(2).maxHP, 105);
  // Entries are resolved in order. Entry 2 already holds 105 from the common palette when entry 3
  // copies from it, so a chain works as long as it points backwards.
  EXPECT_EQ(p.at(3).maxHP, 105);
  // Entries after the one being read were still empty entries to the tool's reader.
  EXPECT_EQ(p.at(4).maxHP, cCharaData::EmptyEntry().maxHP);
  // With no entry 9 to copy from, the entry keeps its own value and its link is removed.
  EXPECT_EQ(p.at(5).maxHP, 1);
  EXPECT_EQ(p.at(5).originKind, 0);
  // Placements see the finished palette.
  EXPECT_EQ(stage.charas.at(1).maxHP, 105);
  EXPECT_EQ(stage.charas.at(1).name, "enemy");
}

TEST_F(PaletteLinks, EntryZeroAndPaddingAreEmptyEntries) {
  cStageData stage = test::StageFromMap({"H"});
  // One palette is left with nothing and the other with a single entry, and both have to come out
  // with two.
  stage.blockPalette.clear();
  stage.itemPalette = {cItemData{}};
  stage.charaPalette.at(0).maxHP = 999;
  Resolve(stage);
  ASSERT_EQ(stage.blockPalette.size(), 2u);
  ASSERT_EQ(stage.itemPalette.size(), 2u);
  for (const cBlockData& b : stage.blockPalette) {
    EXPECT_EQ(b.exemptForce, -1);
    EXPECT_EQ(b.inheritFlags.size(), kBlockInheritFlags);
  }
  for (const cItemData& i : stage.itemPalette)
    EXPECT_EQ(i.itemAttr3, 6);
  EXPECT_EQ(stage.charaPalette.at(0).maxHP, 10);
}

TEST_F(PaletteLinks, OutOfRangeReferencesAreRepaired) {
  // A table of n entries accepts indexes 0 to n - 1. The values below sit on that edge: animeSet 3
  // of 4 and effectNo 1 of 2 are kept, while charaEffectA 2 of 2 and sound 5 of 5 are reset.
  databases.charaBitmaps.resize(3);
  databases.animeSets.resize(4);
  databases.charaEffects.resize(2);
  databases.effects.resize(2);
  databases.sounds.resize(5);
  databases.bgms.resize(2);

  cStageData stage = test::StageFromMap({"H"});
  stage.bgm = 2;
  cCharaData c = test::EnemyType();
  c.pictureKind = 4;
  c.pictureNo = 3;
  c.animeSet = 3;
  c.charaEffectA = 2;
  c.charaEffectB = -1;
  c.effectNo = 1;
  c.sizeFactor = -2;
  stage.charas.push_back(c);
  cCharaData hero = test::HeroType();
  hero.isBlockChara = 1;
  hero.charaAttr2 = 5;
  stage.charas.push_back(hero);
  cItemData item = cItemData::EmptyEntry();
  item.sound = 5;
  item.itemAttr7 = 0;
  stage.items.push_back(item);
  cBlockData block = test::SolidBlock();
  block.itemKind = 2;
  block.itemIndex = 2;  // the item palette has entries 0 and 1 once padded
  stage.blocks.push_back(block);
  cBlockData empty = test::SolidBlock(0);
  empty.blockAttr3 = 4;
  stage.blocks.push_back(empty);
  Resolve(stage);

  const cCharaData& r = stage.charas.at(1);
  // A bad picture number falls back to 1, unlike the other references here, which fall back to 0.
  EXPECT_EQ(r.pictureNo, 1);
  EXPECT_EQ(r.animeSet, 3);  // inside
  EXPECT_EQ(r.charaEffectA, 0);
  EXPECT_EQ(r.charaEffectB, 0);
  EXPECT_EQ(r.effectNo, 1);
  EXPECT_EQ(r.sizeFactor, 1);
  EXPECT_EQ(stage.charas.at(2).isBlockChara, 0);
  EXPECT_EQ(stage.charas.at(2).charaAttr2, 0);
  EXPECT_EQ(stage.items.at(0).sound, 0);
  EXPECT_EQ(stage.items.at(0).itemAttr7, 1);
  // When the index is out of range the kind is cleared with it, so the block no longer refers to
  // an item at all.
  EXPECT_EQ(stage.blocks.at(0).itemKind, 0);
  EXPECT_EQ(stage.blocks.at(0).itemIndex, 0);
  EXPECT_EQ(stage.blocks.at(1).collision, 0);  // no picture: never in the way
  EXPECT_EQ(stage.blocks.at(1).blockAttr3, 0);
  EXPECT_EQ(stage.bgm, 0);
}

// The placed block has picture 5 of its own but takes group 2, the picture, from an entry without
// one. Collision has to be settled after inheritance; settled before it, the block would still
// count as solid.
TEST_F(PaletteLinks, InheritedPictureDecidesCollision) {
  cStageData stage = test::StageFromMap({"#H"});
  cBlockData see = test::SolidBlock(5);
  see.originKind = 2;
  see.originIndex = 1;
  see.inheritFlags[2] = 1;
  stage.blockPalette.at(1) = test::SolidBlock(0);
  stage.blocks.push_back(see);
  Resolve(stage);
  EXPECT_EQ(stage.blocks.back().pictureNo, 0);
  EXPECT_EQ(stage.blocks.back().collision, 0);
}

TEST_F(PaletteLinks, FlowsAreNormalisedAndTheirPaletteReferencesChecked) {
  cFlow summon = test::FlowOf(int(TriggerKind::Always)).Then(kCmdSummonChara).Then(kCmdWait);
  summon.commands[0].sound = 40;  // no such sound
  summon.commands[0].shot->summonPalette = 1;
  summon.commands[0].shot->summonIndex = 7;
  cFlow testOnly = test::FlowOf(int(TriggerKind::Always)).Then(kCmdWait);
  // A flow marked this way is dropped when the stage is resolved, which leaves one of the two.
  testOnly.testPlayOnly = 1;
  cStageData stage = test::StageFromMap({"H"});
  stage.charas.push_back(test::CharaType({.boxMode = 2, .flows = {summon, testOnly}}));
  Resolve(stage);
  const cCharaData& r = stage.charas.back();
  EXPECT_EQ(r.boxMode, 2);
  ASSERT_EQ(r.flows.size(), 1u);
  ASSERT_EQ(r.flows[0].commands.size(), 2u);
  const cFlowCommand& c = r.flows[0].commands[0];
  EXPECT_EQ(c.sound, 0);
  // Index 7 is past the end of the palette and becomes 1, not 0, since entry 0 is the empty entry.
  EXPECT_EQ(c.shot->summonIndex, 1);
}

TEST(CommonPalette, ReadForcesEntryZeroPadsAndSwitchesOffInheritance) {
  cCommonPalette written;
  cBlockData block = test::SolidBlock(3);
  block.inheritFlags[4] = 1;
  // A real block is stored at entry 0 on purpose. Reading has to replace it with the empty entry
  // and then pad the list to two.
  written.blocks = {block};
  cCharaData chara = test::EnemyType();
  chara.inheritFlags[7] = 1;
  written.charas = {cCharaData::EmptyEntry(), chara, chara};
  written.items.clear();
  const std::vector<std::uint8_t> bytes = WriteRecordFile(written);
  // A record part with nothing in it, then the three lists.
  EXPECT_EQ(bytes[4], 0);
  EXPECT_EQ(bytes[8], 0);

  cCommonPalette read;
  ASSERT_TRUE(ReadRecordFile(bytes, read, true).Ok());
  RunLoadSteps(read, cReadContext{});
  ASSERT_EQ(read.blocks.size(), 2u);
  EXPECT_EQ(read.blocks[0].pictureNo, 0);
  EXPECT_EQ(read.blocks[1].pictureNo, 0);
  EXPECT_EQ(read.blocks[1].exemptForce, -1);
  ASSERT_EQ(read.charas.size(), 3u);
  EXPECT_EQ(read.charas[2].maxHP, 1);
  // Flag 7 was stored as 1 in two of these entries, so the zeros come from loading and not from
  // the data.
  for (const cCharaData& c : read.charas)
    for (std::int8_t f : c.inheritFlags)
      EXPECT_EQ(f, 0);
  EXPECT_EQ(read.items.size(), 2u);
}

}  // namespace
}  // namespace vex
