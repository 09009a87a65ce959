#pragma once
// A stage file (*.stg4_NNN): the stage settings, its three palettes, the placed
// blocks, characters and items, background layers and variable names. Replay
// files embed the same stored form.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/palette_records.h"
#include "record/record.h"

namespace vex {

// The last int32 of every stage written since version 173.
inline constexpr std::int32_t STAGE_TRAILER = 123456789;
inline constexpr int kStageTrailerVersion = 173;
// A stage has this many variables; older files named fewer.
inline constexpr std::size_t kStageVariableCount = 1000;
inline constexpr std::size_t kRankingCategoryCount = 5;
// Palettes are never shorter: entry 0 is the empty entry, entry 1 the first real one.
inline constexpr std::size_t kMinPaletteSize = 2;
// Hit-judgement levels outside 1..this are brought inside on load.
inline constexpr std::int32_t kMaxJudgeLevel = 100;

// The area beyond the screen past which objects of one kind are removed.
class cMarginRecord : public cRecord<cMarginRecord> {
 public:
  std::int32_t leftOn = 0;
  std::int32_t rightOn = 0;
  std::int32_t topOn = 0;
  std::int32_t bottomOn = 0;
  std::int32_t leftMargin = 0;  // blocks beyond the screen's edge
  std::int32_t rightMargin = 0;
  std::int32_t topMargin = 0;
  std::int32_t bottomMargin = 0;
  // The enemy-shot margin was always stored with all eight fields.
  bool allFieldsStored = false;

  bool LayoutFollowsValues() const override { return true; }

  template <class V>
  void visit(V& v, int version) {
    const bool all = allFieldsStored || version >= 125;
    v.Int32("leftOn", leftOn);
    if (all) {
      v.Int32("rightOn", rightOn);
      v.Int32("topOn", topOn);
      v.Int32("bottomOn", bottomOn);
    }
    v.Int32("leftMargin", leftMargin);
    v.Int32("rightMargin", rightMargin);
    v.Int32("topMargin", topMargin);
    v.Int32("bottomMargin", bottomMargin);
  }
};

class cBackLayer : public cRecord<cBackLayer> {
 public:
  std::int32_t shown = 1;  // files before 62 had no switch: every layer shows
  std::int32_t fillOn = 0;
  std::int32_t fillColour = 0;
  std::int32_t front = 0;  // 0 behind the characters, 1 in front
  double scrollFactorX = 1.0;
  double scrollFactorY = 1.0;
  std::int32_t autoScrollXOn = 0;
  std::int32_t autoScrollYOn = 0;
  double autoScrollXSpeed = 0;  // dots per frame
  double autoScrollYSpeed = 0;
  double offsetX = 0;  // running auto-scroll offset
  double offsetY = 0;
  std::array<std::int32_t, 2> oldValues{};  // stored by versions up to 61, unused
  std::string picture;

  template <class V>
  void visit(V& v, int version) {
    if (version >= 62) v.Int32("shown", shown);
    v.Int32("fillOn", fillOn);
    v.Int32("fillColour", fillColour);
    v.Int32("front", front);
    if (version >= 61) {
      v.Double("scrollFactorX", scrollFactorX);
      v.Double("scrollFactorY", scrollFactorY);
      v.Int32("autoScrollXOn", autoScrollXOn);
      v.Int32("autoScrollYOn", autoScrollYOn);
    }
    if (version >= 876) {
      v.Double("autoScrollXSpeed", autoScrollXSpeed);
      v.Double("autoScrollYSpeed", autoScrollYSpeed);
    }
    if (version >= 62) {
      v.Double("offsetX", offsetX);
      v.Double("offsetY", offsetY);
    } else {
      v.Int32("oldValues", oldValues);
    }
    v.String("picture", picture);
  }
};

// The name of one stage variable.
class cVarName : public cRecord<cVarName> {
 public:
  std::string name;

  template <class V>
  void visit(V& v, int /*version*/) {
    v.String("name", name);
  }
};

class cStageData : public cRecord<cStageData> {
 public:
  std::int32_t width = 0;  // in blocks
  std::int32_t editorValue1 = 0;
  std::int32_t editorValue2 = 0;
  std::int32_t height = 0;
  std::int32_t scrollLimitLeftOn = 0;
  std::int32_t scrollLimitRightOn = 0;
  std::int32_t scrollLimitTopOn = 0;
  std::int32_t scrollLimitBottomOn = 0;
  std::int32_t scrollLimitLeft = 0;  // block column or row
  std::int32_t scrollLimitRight = 0;
  std::int32_t scrollLimitTop = 0;
  std::int32_t scrollLimitBottom = 0;
  std::int32_t frameRate = 60;
  std::int32_t timeLimitOn = 0;
  std::int32_t timeLimit = 0;    // seconds
  std::int32_t timeWarning = 0;  // seconds left when the warning sounds
  std::int32_t autoScrollXOn = 0;
  std::int32_t autoScrollYOn = 0;
  std::int32_t autoScrollXSpeed = 0;  // tenths of a dot per frame
  std::int32_t autoScrollYSpeed = 0;
  double gravity = 0;  // dots per frame squared
  std::int32_t judgeLevel = 1;
  std::int32_t processFrequency = 0;
  std::int32_t bgm = 0;
  std::int32_t bgmOption = 1;
  std::int32_t bgmKeep = 0;
  std::int32_t layeredDrawing = 0;
  std::int32_t takeOverHeroStatus = 0;
  std::int32_t handOverHeroStatus = 0;
  std::int32_t showStatusBar = 1;
  std::int32_t autoAdvance = 0;
  std::int32_t showStageNumber = 0;
  std::int32_t showStartPicture = 0;
  std::int32_t showClearPicture = 0;
  std::int32_t showGameOverPicture = 0;
  // The hero's boxes (dots): the body box against blocks, boxes A to D.
  std::int32_t heroBodyW = 16, heroBodyH = 24;
  std::int32_t heroFlyBodyW = 16, heroFlyBodyH = 16;
  std::int32_t heroBoxAW = 0, heroBoxAH = 0;
  std::int32_t heroFlyBoxAW = 0, heroFlyBoxAH = 0;
  std::int32_t heroBoxBW = 0, heroBoxBH = 0;
  std::int32_t heroBoxCW = 0, heroBoxCH = 0;
  std::int32_t heroBodyBottom = 1;  // 1: bottom of the 32-dot cell, 0: centred
  std::int32_t heroFlyBodyBottom = 0;
  std::int32_t heroBoxAMode = 0;
  std::int32_t heroFlyBoxAMode = 0;
  std::array<std::int32_t, 8> heroBoxParam{0, 0, 0, 0, 5, 0, 0, 0};
  // The same roles for the other characters.
  std::int32_t charaBodyW = 16, charaBodyH = 30;
  std::int32_t charaFlyBodyW = 16, charaFlyBodyH = 30;
  std::int32_t charaBoxAW = 0, charaBoxAH = 0;
  std::int32_t charaFlyBoxAW = 0, charaFlyBoxAH = 0;
  std::int32_t charaBoxBW = 0, charaBoxBH = 0;
  std::int32_t charaBodyBottom = 1;
  std::int32_t charaFlyBodyBottom = 1;
  std::int32_t charaBoxAMode = 0;
  std::int32_t charaFlyBoxAMode = 0;
  std::int32_t itemBoxW = 0, itemBoxH = 0;
  std::int32_t heroBoxDW = 0, heroBoxDH = 0;
  std::int32_t charaParam1 = 0, charaParam2 = 0;
  std::int32_t charaBoxDW = 0, charaBoxDH = 0;
  std::int32_t charaParam3 = 0, charaParam4 = 0, charaParam5 = 0;
  std::int32_t viewExtendX = 0;
  std::int32_t viewExtendY = 0;
  // Derived from judgeLevel and gravity whenever the stage is loaded or written.
  std::int32_t subSteps = 1;
  double subStepsF = 1;
  double subStepsSq = 1;
  double maxSpeed = 6;
  double gravityPerStep = 0;
  double maxSpeedPerStep = 6;
  std::int32_t airFrames = 8;
  std::int32_t contestOnScreenOnly = 0;
  // Frame counts (times the sub-steps): hero immunity per attacker, hero
  // damage invincibility, the others' immunity, their invincibility.
  std::array<std::int32_t, 4> contestParam{};
  std::string text;  // carried, never shown

  std::vector<std::int32_t> rankingCategories;
  cMarginRecord charaMargin;
  cMarginRecord blockCharaMargin;
  cMarginRecord itemMargin;
  cMarginRecord heroShotMargin;
  cMarginRecord enemyShotMargin;
  std::vector<cBlockData> blockPalette;
  std::vector<cCharaData> charaPalette;
  std::vector<cItemData> itemPalette;
  std::vector<cBlockData> blocks;
  std::vector<cCharaData> charas;
  std::vector<cItemData> items;
  std::vector<cBackLayer> backLayers;
  std::vector<cVarName> varNames;

  // Not stored: where the stage came from.
  std::string path;        // relative to the game folder when it lies inside
  bool versioned = false;  // `path` was found as the newest of a versioned name
  bool loaded = false;     // the last load succeeded

  cStageData() { enemyShotMargin.allFieldsStored = true; }

  template <class V>
  void visit(V& v, int version) {
    VisitSettings(v, version);
    v.String("text", text);
    v.Int32List("rankingCategories", rankingCategories);
    v.Record("charaMargin", charaMargin);
    v.Record("blockCharaMargin", blockCharaMargin);
    v.Record("itemMargin", itemMargin);
    v.Record("heroShotMargin", heroShotMargin);
    v.Record("enemyShotMargin", enemyShotMargin);
    v.List("blockPalette", blockPalette);
    v.List("charaPalette", charaPalette);
    v.List("itemPalette", itemPalette);
    v.ReservedList("blocks", blocks);
    v.ReservedList("charas", charas);
    v.ReservedList("items", items);
    v.List("backLayers", backLayers);
    v.List("varNames", varNames);
    // Older readers tolerate any value; the loader checks it before reading.
    if (version >= kStageTrailerVersion) v.EndMarker("trailer", STAGE_TRAILER, false);
  }
  // Upgrades of stages older than this program. The palette entries, the
  // placements and their links are resolved afterwards (ResolveStage).
  void AfterLoad(const cReadContext& ctx) override;

  // Scroll limits inside the stage and the derived physics values; run after
  // every load and before every write.
  void NormalizeSettings();
  // The map's extent beyond the screen, as the authoring tool derives it from
  // the stage's size.
  void DeriveViewExtent();
  // Raises a stored extent that would put the map's edge inside the stage
  // area to the map's own edge; true when it changed anything.
  bool RepairViewExtent();
  // The parts a restart starts from (settings, text, ranking categories,
  // margins); palettes and placements stay with the stage in play.
  void CopySettingsFrom(const cStageData& from);
  // Makes this the pristine copy of `stage`: its settings, layers and variable
  // names, with empty palettes and placements (the runtime reads those from the
  // stage in play).
  void MakePristineCopyOf(const cStageData& stage);
  // Index of the hero's placement: the first placed character that is the
  // hero and present at start; -1 when there is none.
  int FindHeroPlacement() const;

 private:
  void VisitSettings(cBinder& v, int version);
};

}  // namespace vex
