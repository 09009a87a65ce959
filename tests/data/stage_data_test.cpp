/*
 * Checks how a stage record maps to file bytes at different versions, what loading changes in old
 * files, and how the record passes through JSON. Most tests build a stage from a small text map,
 * write it at a chosen version and read it back. RoundTrip runs the load steps after reading, so
 * tests of upgraded values use it, while tests of raw bytes call ReadRecordFile themselves. The
 * NormalizeSettings tests work on stages filled in memory, without a file.
 */
#include "data/stage_data.h"

#include <gtest/gtest.h>

#include <cstring>

#include "record/record_io.h"
#include "record/record_json.h"
#include "support/stage_builder.h"

namespace vex {
namespace {

// Adds up count times width over the bound fields. Lists and texts are not in the total: the
// current stage gives 416, and the next count in its file stands at 8 + 416.
int FieldBytes(const cDataRecord& record, int version) {
  int bytes = 0;
  for (const cFieldEntry& f : Bind(record, version).fields)
    bytes += f.count * f.width;
  return bytes;
}

std::int32_t Int32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::int32_t v = 0;
  // memcpy reads from any offset, aligned or not. The caller must keep at + 4 within the vector,
  // since nothing here checks it.
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// Writes `stage` at `version` and reads it back with the load-time steps.
cStageData RoundTrip(const cStageData& stage, int version) {
  const std::vector<std::uint8_t> bytes = WriteRecordFile(stage, version);
  cStageData read;
  const cLoadResult r = ReadRecordFile(bytes, read, true);
  EXPECT_TRUE(r.Ok()) << version << ": " << r.Describe();
  // The context must carry the version the bytes were written at, because the upgrades depend on
  // it: heroBodyW becomes 16 for version 199 but stays as stored for 876.
  RunLoadSteps(read, cReadContext{version, true});
  return read;
}

TEST(StageData, SettingsFollowTheVersionColumns) {
  // Older files bind fewer fields; every later field shifts.
  const struct {
    int version;
    std::size_t fields;
    // Count and bytes together pin the width of what was added: from 150 to 155 eight fields bring
    // 32 bytes, from 199 to 200 fourteen bring 56, so four bytes each.
    int bytes;
  } cases[] = {
      {150, 71, 308}, {155, 79, 340}, {166, 80, 344}, {184, 82, 352},
      {199, 83, 356}, {200, 97, 412}, {225, 98, 416}, {876, 98, 416},
  };
  cStageData stage;
  for (const auto& c : cases) {
    EXPECT_EQ(Bind(stage, c.version).fields.size(), c.fields) << c.version;
    EXPECT_EQ(FieldBytes(stage, c.version), c.bytes) << c.version;
  }
}

TEST(StageData, CurrentFileStartsWithTheSettingsAndEndsWithTheMarker) {
  cStageData stage = test::StageFromMap({"H."});
  stage.text = "memo";
  const std::vector<std::uint8_t> bytes = WriteRecordFile(stage);
  // The header is two int32 values, version and field count, so the first field starts at offset
  // 8.
  EXPECT_EQ(Int32At(bytes, 0), 876);
  EXPECT_EQ(Int32At(bytes, 4), 98);
  EXPECT_EQ(Int32At(bytes, 8), stage.width);
  EXPECT_EQ(Int32At(bytes, 8 + 416), 1);  // M: the stage text follows
  EXPECT_EQ(Int32At(bytes, bytes.size() - 4), STAGE_TRAILER);
  // Placements keep a reserved int32 before each record.
  cStageData back;
  ASSERT_TRUE(ReadRecordFile(bytes, back, true).Ok());
  ASSERT_EQ(back.charas.size(), 1u);
  EXPECT_EQ(back.charas[0].isNpc, 0);
  EXPECT_EQ(back.text, "memo");
  // Writing the record again and comparing whole files also covers the fields that have no check
  // of their own above.
  EXPECT_EQ(WriteRecordFile(back), bytes);
}

TEST(StageData, OldFilesGetTheValuesTheyLacked) {
  cStageData stage = test::StageFromMap({"H"});
  // Values the old versions do not store; reading must not keep them.
  stage.heroBodyW = stage.heroBodyH = stage.heroFlyBodyW = stage.heroFlyBodyH = 99;
  stage.heroBodyBottom = 0;
  stage.heroFlyBodyBottom = 1;
  stage.heroBoxParam[0] = 7;
  stage.heroBoxParam[4] = 7;
  stage.charaBodyW = stage.charaBodyH = stage.charaFlyBodyW = stage.charaFlyBodyH = 99;
  stage.charaBodyBottom = stage.charaFlyBodyBottom = 0;
  stage.heroBoxAW = 12;
  stage.heroBoxAH = 14;
  stage.heroFlyBoxAW = stage.heroFlyBoxAH = 77;
  stage.heroBoxAMode = stage.charaFlyBoxAMode = 3;
  stage.bgmOption = 4;
  stage.bgmKeep = 1;
  stage.showStatusBar = 0;
  stage.autoAdvance = 1;
  stage.showStartPicture = 1;
  stage.rankingCategories = {1, 1, 1};

  // 199 is the last version before the fourteen fields that arrive at 200, so the body sizes must
  // come from the load steps.
  const cStageData v199 = RoundTrip(stage, 199);
  EXPECT_EQ(v199.heroBodyW, 16);
  EXPECT_EQ(v199.heroBodyH, 24);
  EXPECT_EQ(v199.heroFlyBodyW, 16);
  EXPECT_EQ(v199.heroFlyBodyH, 16);
  EXPECT_EQ(v199.heroBodyBottom, 1);
  EXPECT_EQ(v199.heroFlyBodyBottom, 0);
  EXPECT_EQ(v199.heroBoxParam[0], 0);
  EXPECT_EQ(v199.heroBoxParam[4], 5);
  EXPECT_EQ(v199.charaBodyW, 16);
  EXPECT_EQ(v199.charaBodyH, 30);
  EXPECT_EQ(v199.charaFlyBodyH, 30);
  EXPECT_EQ(v199.charaBodyBottom, 1);
  EXPECT_EQ(v199.charaFlyBodyBottom, 1);
  EXPECT_EQ(v199.bgmKeep, 1);
  EXPECT_EQ(v199.showStartPicture, 0);
  EXPECT_EQ(v199.bgmOption, 4);  // stored since 166

  const cStageData v154 = RoundTrip(stage, 154);
  // The flying box takes its size from the standing box, 12 by 14. The 77 set above is not in a
  // file this old.
  EXPECT_EQ(v154.heroFlyBoxAW, 12);
  EXPECT_EQ(v154.heroFlyBoxAH, 14);
  EXPECT_EQ(v154.heroBoxAMode, 0);
  EXPECT_EQ(v154.charaFlyBoxAMode, 0);
  EXPECT_EQ(v154.bgmOption, 1);
  EXPECT_EQ(v154.bgmKeep, 0);
  EXPECT_EQ(v154.showStatusBar, 1);
  EXPECT_EQ(v154.autoAdvance, 0);
  // The three stored categories keep their places and the list is padded with zeros to five.
  EXPECT_EQ(v154.rankingCategories, (std::vector<std::int32_t>{1, 1, 1, 0, 0}));
  EXPECT_EQ(v154.varNames.size(), kStageVariableCount);

  // The same source at the current version is the counter-check: stored values stay, and an empty
  // varNames list is not filled up as it is for 154.
  const cStageData v876 = RoundTrip(stage, 876);
  EXPECT_EQ(v876.heroBodyW, 99);
  EXPECT_EQ(v876.showStartPicture, 1);
  EXPECT_TRUE(v876.varNames.empty());
}

TEST(StageData, BackLayersOfEveryLayout) {
  cBackLayer layer;
  layer.shown = 0;
  layer.fillColour = 0x123456;
  layer.scrollFactorX = 2.5;
  layer.scrollFactorY = 0.5;
  layer.autoScrollXOn = 1;
  layer.autoScrollXSpeed = 9;
  layer.offsetX = 3;
  layer.picture = "bmp\\back\\sky.bmp";
  const struct {
    int version;
    int bytes;
  } layouts[] = {{60, 20}, {61, 44}, {62, 56}, {875, 56}, {876, 72}};
  for (const auto& l : layouts)
    EXPECT_EQ(FieldBytes(layer, l.version), l.bytes) << l.version;

  cStageData stage = test::StageFromMap({"H"});
  stage.backLayers = {layer};
  // Before 876 an auto-scrolling layer moved at its scroll factor.
  const cBackLayer old = RoundTrip(stage, 875).backLayers.at(0);
  // The stored factor 2.5 becomes the speed, the 9 is lost, and the factor itself is reset to 1.0.
  // The vertical axis has auto-scroll off and keeps its 0.5.
  EXPECT_EQ(old.autoScrollXSpeed, 2.5);
  EXPECT_EQ(old.scrollFactorX, 1.0);
  EXPECT_EQ(old.scrollFactorY, 0.5);  // no vertical auto-scroll
  EXPECT_EQ(old.offsetX, 3);
  const cBackLayer oldest = RoundTrip(stage, 60).backLayers.at(0);
  // The 20-byte layout has no place for `shown`, so the 0 written comes back as 1.
  EXPECT_EQ(oldest.shown, 1);
  EXPECT_EQ(oldest.fillColour, 0x123456);
  EXPECT_EQ(oldest.picture, layer.picture);
  const cBackLayer now = RoundTrip(stage, 876).backLayers.at(0);
  EXPECT_EQ(now.autoScrollXSpeed, 9);
  EXPECT_EQ(now.scrollFactorX, 2.5);
}

TEST(StageData, EnemyShotMarginAlwaysStoresEightFields) {
  cStageData stage;
  // Version alone does not decide the layout: at 100 the two margins bind five and eight fields,
  // and charaMargin reaches eight by 125. Binding both alike would shift everything read after
  // them.
  EXPECT_EQ(Bind(stage.charaMargin, 100).fields.size(), 5u);
  EXPECT_EQ(Bind(stage.enemyShotMargin, 100).fields.size(), 8u);
  EXPECT_EQ(Bind(stage.charaMargin, 125).fields.size(), 8u);
  stage = test::StageFromMap({"H"});
  stage.enemyShotMargin.bottomOn = 1;
  stage.enemyShotMargin.bottomMargin = 4;
  stage.charaMargin.rightOn = 1;
  const cStageData old = RoundTrip(stage, 100);
  EXPECT_EQ(old.enemyShotMargin.bottomOn, 1);
  EXPECT_EQ(old.enemyShotMargin.bottomMargin, 4);
  // rightOn is not among the five fields stored at 100, so the 1 set above is dropped and reads as
  // 0.
  EXPECT_EQ(old.charaMargin.rightOn, 0);
}

TEST(StageData, NormalizationDerivesTheSubSteps) {
  const struct {
    int level;
    int steps;
    double maxSpeed;
    // Levels 5, 10 and 20 use the level as step count with a top speed of 6 per step. Levels 11
    // and 15 use level minus 10 steps at a fixed 60. Below 1 the level becomes 1, and a huge one
    // becomes 100. Level 15 gives 5 steps, 60 / 5 = 12 per step, gravity 2 / 25 = 0.08 and 40 air
    // frames.
    int storedLevel;
  } cases[] = {
      {5, 5, 30, 5},     {10, 10, 60, 10}, {11, 1, 60, 11}, {15, 5, 60, 15},
      {20, 20, 120, 20}, {0, 1, 6, 1},     {-4, 1, 6, 1},   {1000000, 100, 600, 100},
  };
  for (const auto& c : cases) {
    cStageData s;
    s.judgeLevel = c.level;
    s.gravity = 2.0;
    s.NormalizeSettings();
    EXPECT_EQ(s.subSteps, c.steps) << c.level;
    EXPECT_EQ(s.subStepsSq, double(c.steps) * c.steps) << c.level;
    EXPECT_EQ(s.maxSpeed, c.maxSpeed) << c.level;
    // The doubles are compared exactly, so a rearranged formula that rounds differently in the
    // last bit would fail here.
    EXPECT_EQ(s.maxSpeedPerStep, c.maxSpeed / c.steps) << c.level;
    EXPECT_EQ(s.gravityPerStep, 2.0 / (c.steps * c.steps)) << c.level;
    EXPECT_EQ(s.airFrames, 8 * c.steps) << c.level;
    // Level 11 must stay 11 although it runs one step: stored as 1, the next normalization would
    // give a top speed of 6 instead of 60.
    EXPECT_EQ(s.judgeLevel, c.storedLevel) << c.level;
  }
}

TEST(StageData, ScrollLimitsStayInsideTheStage) {
  cStageData s;
  s.width = 30;
  s.height = 20;
  s.scrollLimitLeft = 50;
  s.scrollLimitRight = 50;
  s.scrollLimitTop = 50;
  s.scrollLimitBottom = 3;
  s.NormalizeSettings();
  // With width 30 and height 20 the limits are capped at 30 - 20 = 10, 30 - 1 = 29 and 20 - 15 =
  // 5; the bottom value 3 is already low enough and stays.
  EXPECT_EQ(s.scrollLimitLeft, 10);
  EXPECT_EQ(s.scrollLimitRight, 29);
  EXPECT_EQ(s.scrollLimitTop, 5);
  EXPECT_EQ(s.scrollLimitBottom, 3);
  s.width = INT32_MIN;
  s.NormalizeSettings();
  EXPECT_EQ(s.scrollLimitLeft, INT32_MIN);  // saturates, never wraps
}

TEST(StageData, TrailerIsSkippedNotCheckedWhenRead) {
  cStageData stage = test::StageFromMap({"H"});
  // LoadStage refuses a damaged marker in a current file; a file of 173 has one too, but its value
  // is not compared.
  std::vector<std::uint8_t> bytes = WriteRecordFile(stage, 173);
  bytes[bytes.size() - 1] ^= 0x7F;
  cStageData read;
  EXPECT_TRUE(ReadRecordFile(bytes, read, true).Ok());
  // Before 173 there is no marker at all.
  bytes = WriteRecordFile(stage, 172);
  EXPECT_EQ(bytes.size(), WriteRecordFile(stage, 173).size() - 4);
}

TEST(StageData, JsonCarriesEveryPartAndRebuildsTheSameBytes) {
  test::cStageLegend legend;
  cCharaData enemy = test::EnemyType();
  cFlow flow;
  flow.trigger = 1;
  cFlowCommand command;
  command.command = kCmdSummonChara;
  // `shot` is empty until emplace() creates it, so this has to come before the write to
  // summonIndex.
  command.shot.emplace();
  command.shot->summonIndex = 2;
  flow.commands = {command};
  cCondition appear;
  appear.kind = 2;
  enemy.flows = {flow};
  enemy.conditions = {appear};
  legend.charas['e'] = enemy;
  cStageData stage = test::StageFromMap({"#He"}, legend);
  stage.backLayers.resize(1);
  stage.varNames.resize(2);
  stage.varNames[1].name = "counter";
  for (const int version : {876, 199}) {
    const nlohmann::ordered_json body = RecordToJson(stage, version);
    EXPECT_EQ(body.contains("heroBodyW"), version >= 200) << version;
    // The map is placed from left to right, hero first, so the enemy with the flow is entry 1.
    EXPECT_EQ(body["charas"][1]["flows"][0]["commands"][0]["shot"]["summonIndex"], 2);
    EXPECT_EQ(body["varNames"][1]["name"], "counter");
    cStageData back;
    std::string error;
    ASSERT_TRUE(RecordFromJson(body, back, version, error)) << error;
    // Both sides are written at the version of the JSON, because 199 drops fields that 876 would
    // show as different.
    EXPECT_EQ(WriteRecordFile(back, version), WriteRecordFile(stage, version)) << version;
  }
}

TEST(StageData, HandWrittenJsonStartsFromTheTemplates) {
  const auto body = nlohmann::ordered_json::parse(R"({
    "width": 20, "height": 15,
    "charaPalette": [{}, {"name": "hero", "isNpc": 0}],
    "blocks": [{"pictureNo": 4, "x": 3}]
  })");
  cStageData stage;
  std::string error;
  EXPECT_FALSE(RecordFromJson(body, stage, DATA_VERSION, error));  // strict: keys are missing
  // Start again from a fresh stage, so that nothing set during the refused read can satisfy the
  // checks below.
  stage = cStageData{};
  ASSERT_TRUE(RecordFromJson(body, stage, DATA_VERSION, error, true)) << error;
  EXPECT_EQ(stage.frameRate, 60);
  EXPECT_EQ(stage.charaPalette.at(1).maxHP, 10);  // the empty entry's
  EXPECT_EQ(stage.charaPalette.at(1).isNpc, 0);
  // Not every default is zero: a block that leaves this key out must get -1, which a zero-filled
  // record would miss.
  EXPECT_EQ(stage.blocks.at(0).exemptForce, -1);
  EXPECT_EQ(stage.blocks.at(0).collision, 1);
  EXPECT_EQ(stage.blocks.at(0).x, 3);
  EXPECT_EQ(stage.enemyShotMargin.allFieldsStored, true);
}

}  // namespace
}  // namespace vex
