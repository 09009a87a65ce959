/*
 * Checks how block, item and character records are laid out in bytes and how older ones are
 * brought up to date. The Some functions build filled records, Bytes writes one at a given version
 * and ReadRaw parses it without the load steps, so the layout tests see the stored values as they
 * are. The upgrade and repair tests run the load steps on the parsed record with the version it
 * was written at, because the upgrades depend on that version.
 */
#include "data/palette_records.h"

#include <gtest/gtest.h>

#include "record/record_io.h"

namespace vex {
namespace {

cCondition SomeCondition() {
  cCondition c;
  c.kind = 2;
  c.operand = -7;
  c.index = 300;
  return c;
}

cFlowCommand SomeCommand(std::int8_t catalog) {
  cFlowCommand c;
  c.itemCatalog = catalog;
  c.time = 12;
  c.sound = 3;
  return c;
}

cBlockData SomeBlock() {
  cBlockData b = cBlockData::EmptyEntry();
  b.originKind = 1;
  b.originIndex = 4;
  b.pictureNo = 77;
  b.pictureKind = 3;
  b.markNo = 1234;
  b.exemptForce = -1;
  b.effectValue = -100000;
  b.itemIndex = 9;
  // This is the last byte of the block's field data, and the layout test looks for 0x5A there. The
  // item's sound and the character's keepActive play the same part.
  b.blockAttr3 = 0x5A;
  b.name = "壁";
  b.x = -3;
  b.y = 500;
  // The last of the eleven groups, so a list cut short by one would be noticed.
  b.inheritFlags[10] = 1;
  b.conditions = {SomeCondition(), SomeCondition()};
  return b;
}

cItemData SomeItem() {
  cItemData i = cItemData::EmptyEntry();
  i.itemAttr1 = 1000;
  i.pictureNo = 5;
  i.showOnTake = 0x11;
  i.pickMode = 0x22;
  // Two different bytes show the byte order. The low byte 0x44 is stored first, so the field data
  // ends in 0x33.
  i.sound = 0x3344;
  i.name = "coin";
  i.x = 8;
  i.inheritFlags[12] = 1;
  i.conditions = {SomeCondition()};
  i.commands = {SomeCommand(1), SomeCommand(1)};
  return i;
}

cCharaData SomeChara() {
  cCharaData c = cCharaData::EmptyEntry();
  c.charaEffectAOpt1 = 4;
  c.charaEffectBOpt = 5;
  c.charaAttr23 = 6;
  c.syncScroll = 1;
  c.boxMode = 3;
  c.defence = 123456;
  c.keepActive = 0x7E;
  c.maxHP = 99;
  c.name = "hero";
  c.heldItem = -1;
  c.inheritFlags[36] = 1;
  c.conditions = {SomeCondition()};
  cFlow flow;
  flow.trigger = 1;
  flow.conditions = {SomeCondition()};
  flow.commands = {SomeCommand(0)};
  c.flows = {flow, flow};
  return c;
}

std::vector<std::uint8_t> Bytes(const cDataRecord& r, int version = DATA_VERSION) {
  cByteWriter w;
  WriteRecord(w, r, version);
  return w.Take();
}

// The record is returned even when parsing fails, in whatever state the reader left it. A caller
// that passes no ok pointer is not told of the failure.
template <class T>
T ReadRaw(const std::vector<std::uint8_t>& bytes, int version, bool* ok = nullptr) {
  T out;
  cByteReader reader(bytes);
  const bool good = ReadRecord(reader, out, cReadContext{version, true});
  if (ok) *ok = good;
  return out;
}

// fieldBytes is the total size of the stored numbers and lastField the byte expected at their end.
// A field added, removed or resized moves that byte and fails the check even if writing and
// reading still agree with each other.
template <class T>
void ExpectRoundTripAndTruncation(const T& record, int fieldBytes, std::uint8_t lastField) {
  const auto bytes = Bytes(record);
  // int32 N, then the field data: the last field sits at its fixed position.
  ASSERT_GT(bytes.size(), static_cast<std::size_t>(4 + fieldBytes));
  EXPECT_EQ(bytes[4 + fieldBytes - 1], lastField);
  bool ok = false;
  const T back = ReadRaw<T>(bytes, DATA_VERSION, &ok);
  ASSERT_TRUE(ok);
  // Writing the copy again and comparing bytes covers every stored member without needing an
  // equality operator on the record.
  EXPECT_EQ(Bytes(back), bytes);
  // The cuts fall inside the leading count, right after the numbers, halfway through and one byte
  // before the end. For a block, with 26 bytes of fields, the second cut leaves 30 bytes.
  for (std::size_t cut :
       {std::size_t{2}, std::size_t(4 + fieldBytes), bytes.size() / 2, bytes.size() - 1}) {
    const std::vector<std::uint8_t> shortBytes(bytes.begin(),
                                               bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    ReadRaw<T>(shortBytes, DATA_VERSION, &ok);
    EXPECT_FALSE(ok) << "cut at " << cut;
  }
}

TEST(PaletteRecords, EachRecordReadsBackByteIdenticalAndShortOnesFail) {
  ExpectRoundTripAndTruncation(SomeBlock(), 26, 0x5A);
  ExpectRoundTripAndTruncation(SomeItem(), 24, 0x33);
  ExpectRoundTripAndTruncation(SomeChara(), 82, 0x7E);
}

TEST(PaletteRecords, ShowOnTakeIsStoredBeforePickMode) {
  const auto bytes = Bytes(SomeItem());
  // The offsets start after the four-byte count. Both fields are one byte wide, so swapping them
  // would leave the size unchanged and only this order check would show it.
  EXPECT_EQ(bytes[4 + 19], 0x11);
  EXPECT_EQ(bytes[4 + 20], 0x22);
}

TEST(PaletteRecords, CorruptWholeFileIsReported) {
  auto file = WriteRecordFile(SomeChara());
  // Losing the last three bytes leaves the start of the file readable, so the error is met only
  // near the end of the record.
  file.resize(file.size() - 3);
  cCharaData out;
  EXPECT_EQ(ReadRecordFile(file, out, true).status, LoadStatus::Corrupt);
}

// Writes `c` at `version` (fields that version lacks are not stored) and loads
// it back with the load-time steps.
cCharaData LoadCharaAt(const cCharaData& c, int version) {
  cCharaData out = ReadRaw<cCharaData>(Bytes(c, version), version);
  RunLoadSteps(out, cReadContext{version, true});
  return out;
}

// Each row lists the flags that are on after loading and then the values of fields that came in
// over time. At 160 three groups are inserted, at 21, 25 and 29, and the stored flag 30 moves to
// 33. At 168 only 21 and 25 are inserted, so it moves to 32, and from 210 on it stays at 30.
TEST(PaletteRecords, OldCharactersAreUpgraded) {
  cCharaData c = SomeChara();
  c.inheritFlags.assign(36, 0);
  c.inheritFlags[30] = 1;  // after all three insertions it is group 33
  c.pictureKind = 3;
  // Kind 3 pictures were numbered one lower before 219, so 40 loads as 41 in the older rows and
  // stays 40 in the last two.
  c.pictureNo = 40;

  struct Case {
    int version;
    std::vector<int> flagsOn;
    std::int32_t defence;
    std::int8_t aOpt1, bOpt, boxMode, syncScroll, attr23;
    std::int16_t pictureNo;
  } cases[] = {
      // Each new group is inserted in front of the later ones and taken from the origin.
      {160, {21, 25, 29, 33}, 0, 0, 0, 0, 0, 1, 41},
      {168, {21, 25, 32}, 123456, 0, 0, 0, 0, 1, 41},
      {196, {21, 25, 32}, 123456, 4, 5, 0, 0, 1, 41},
      {201, {21, 31}, 123456, 4, 5, 4, 0, 1, 41},  // box modes 2 and 3 moved up by one
      {206, {21, 31}, 123456, 4, 5, 3, 0, 1, 41},
      {210, {30}, 123456, 4, 5, 3, 1, 1, 41},
      {219, {30}, 123456, 4, 5, 3, 1, 1, 40},
      {285, {30}, 123456, 4, 5, 3, 1, 6, 40},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    const cCharaData out = LoadCharaAt(c, k.version);
    // Files from 210 on already hold every group; their list is kept as stored.
    ASSERT_EQ(out.inheritFlags.size(), k.version < 210 ? kCharaInheritFlags : 36u);
    std::vector<int> on;
    for (std::size_t i = 0; i < out.inheritFlags.size(); ++i)
      if (out.inheritFlags[i]) on.push_back(static_cast<int>(i));
    EXPECT_EQ(on, k.flagsOn);
    EXPECT_EQ(out.defence, k.defence);
    EXPECT_EQ(out.charaEffectAOpt1, k.aOpt1);
    EXPECT_EQ(out.charaEffectBOpt, k.bOpt);
    // The stored mode is 3. Version 196 does not hold the field and gives 0, 201 gives 4 after the
    // shift, and 206 gives 3 unchanged.
    EXPECT_EQ(out.boxMode, k.boxMode);
    EXPECT_EQ(out.syncScroll, k.syncScroll);
    EXPECT_EQ(out.charaAttr23, k.attr23);
    EXPECT_EQ(out.pictureNo, k.pictureNo);
  }
}

// Before version 219 a kind 3 picture number goes up by one but stops at 119: 0 becomes 1, 118
// becomes 119 and 119 stays. Other kinds and later files are left alone. Items and blocks follow
// the same rule, so each row is run on both.
TEST(PaletteRecords, OldPicturesOfKindThreeAreRenumberedUpTo119) {
  struct Case {
    int version;
    std::int8_t kind;
    std::int16_t stored, loaded;
  } cases[] = {
      {218, 3, 119, 119}, {218, 3, 118, 119}, {218, 3, 0, 1}, {218, 2, 50, 50}, {219, 3, 50, 50},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.version << " " << k.stored);
    cItemData item = SomeItem();
    item.pictureKind = k.kind;
    item.pictureNo = k.stored;
    cItemData i = ReadRaw<cItemData>(Bytes(item, k.version), k.version);
    RunLoadSteps(i, cReadContext{k.version, true});
    EXPECT_EQ(i.pictureNo, k.loaded);
    cBlockData block = SomeBlock();
    block.pictureKind = k.kind;
    block.pictureNo = k.stored;
    cBlockData b = ReadRaw<cBlockData>(Bytes(block, k.version), k.version);
    RunLoadSteps(b, cReadContext{k.version, true});
    EXPECT_EQ(b.pictureNo, k.loaded);
  }
}

TEST(PaletteRecords, LoadRepairsValuesThatNeedNoOtherData) {
  cBlockData block = SomeBlock();
  // Without a picture the block counts as empty, and that alone clears the collision and
  // blockAttr3 values set below.
  block.pictureNo = 0;
  block.collision = 2;
  block.blockAttr3 = 1;
  cBlockData b = ReadRaw<cBlockData>(Bytes(block), DATA_VERSION);
  RunLoadSteps(b, cReadContext{});
  EXPECT_EQ(b.collision, 0);  // an empty block never collides
  EXPECT_EQ(b.blockAttr3, 0);

  cItemData item = SomeItem();
  item.itemAttr7 = -4;
  cItemData i = ReadRaw<cItemData>(Bytes(item), DATA_VERSION);
  RunLoadSteps(i, cReadContext{});
  EXPECT_EQ(i.itemAttr7, 1);

  cCharaData hero = SomeChara();
  hero.isNpc = 0;
  hero.isBlockChara = 1;
  hero.charaAttr2 = 5;
  hero.sizeFactor = -2;
  cCharaData h = LoadCharaAt(hero, DATA_VERSION);
  EXPECT_EQ(h.isBlockChara, 0);
  EXPECT_EQ(h.charaAttr2, 0);
  EXPECT_EQ(h.sizeFactor, 1);
  // The same record is loaded again with only this flag changed, so the different outcome can come
  // from nothing else.
  hero.isNpc = 1;
  h = LoadCharaAt(hero, DATA_VERSION);
  EXPECT_EQ(h.isBlockChara, 1);  // only the hero's entry is cleared
  EXPECT_EQ(h.charaAttr2, 5);
}

TEST(PaletteRecords, EmptyEntries) {
  const cBlockData b = cBlockData::EmptyEntry();
  // The functions that build records set flags 10, 12 and 36 without resizing the list, which
  // works only while empty entries have 11, 13 and 37 flags.
  EXPECT_EQ(b.inheritFlags, std::vector<std::int8_t>(11, 0));
  EXPECT_EQ(b.collision, 1);
  // -1 and 255 are the same byte; the cast compares the value as it is stored.
  EXPECT_EQ(static_cast<std::uint8_t>(b.exemptForce), 255);
  const cItemData i = cItemData::EmptyEntry();
  EXPECT_EQ(i.inheritFlags.size(), 13u);
  EXPECT_EQ(i.pictureKind, 2);
  EXPECT_EQ(i.itemAttr3, 6);
  const cCharaData c = cCharaData::EmptyEntry();
  EXPECT_EQ(c.inheritFlags.size(), 37u);
  EXPECT_EQ(c.layer, 3);
  EXPECT_EQ(c.maxHP, 10);
  EXPECT_EQ(c.stopEase, 10);
  EXPECT_EQ(c.charaAttr34, 1);
  EXPECT_EQ(c.score, 0);
}

}  // namespace
}  // namespace vex
