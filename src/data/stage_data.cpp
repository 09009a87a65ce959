/*
 * Decides which settings a stage file holds for its version, then turns what was read into values
 * the game can run on. VisitSettings binds each field in stored order. AfterLoad fills in what
 * older files lacked and ends in NormalizeSettings, which limits the scroll bounds and derives the
 * sub-step physics from judgeLevel and gravity. The view extent is handled apart from that, by
 * DeriveViewExtent and RepairViewExtent. The copy methods then make the restart copy from a
 * finished stage, so they belong after loading and repair.
 */
#include "data/stage_data.h"

#include <algorithm>

#include "core/numeric.h"

namespace vex {

namespace {
constexpr std::int64_t kBlockDots = 32;
// The map's extent is stored as what lies beyond one screen width, on both axes.
constexpr std::int64_t kScreenWidthDots = 640;
}  // namespace

// The order of these calls is the file layout: moving, adding or dropping one without a version
// test shifts every field after it. A field skipped for an old version is not touched here;
// AfterLoad gives it a value under the same version number.
void cStageData::VisitSettings(cBinder& v, int version) {
  const bool boxes155 = version >= 155;
  const bool boxes200 = version >= 200;
  v.Int32("width", width);
  v.Int32("editorValue1", editorValue1);
  v.Int32("editorValue2", editorValue2);
  v.Int32("height", height);
  v.Int32("scrollLimitLeftOn", scrollLimitLeftOn);
  v.Int32("scrollLimitRightOn", scrollLimitRightOn);
  v.Int32("scrollLimitTopOn", scrollLimitTopOn);
  v.Int32("scrollLimitBottomOn", scrollLimitBottomOn);
  v.Int32("scrollLimitLeft", scrollLimitLeft);
  v.Int32("scrollLimitRight", scrollLimitRight);
  v.Int32("scrollLimitTop", scrollLimitTop);
  v.Int32("scrollLimitBottom", scrollLimitBottom);
  v.Int32("frameRate", frameRate);
  v.Int32("timeLimitOn", timeLimitOn);
  v.Int32("timeLimit", timeLimit);
  v.Int32("timeWarning", timeWarning);
  v.Int32("autoScrollXOn", autoScrollXOn);
  v.Int32("autoScrollYOn", autoScrollYOn);
  v.Int32("autoScrollXSpeed", autoScrollXSpeed);
  v.Int32("autoScrollYSpeed", autoScrollYSpeed);
  v.Double("gravity", gravity);
  v.Int32("judgeLevel", judgeLevel);
  v.Int32("processFrequency", processFrequency);
  v.Int32("bgm", bgm);
  if (version >= 166) v.Int32("bgmOption", bgmOption);
  if (version >= 199) v.Int32("bgmKeep", bgmKeep);
  v.Int32("layeredDrawing", layeredDrawing);
  v.Int32("takeOverHeroStatus", takeOverHeroStatus);
  v.Int32("handOverHeroStatus", handOverHeroStatus);
  if (version >= 183) v.Int32("showStatusBar", showStatusBar);
  if (version >= 184) v.Int32("autoAdvance", autoAdvance);
  v.Int32("showStageNumber", showStageNumber);
  if (version >= 225) v.Int32("showStartPicture", showStartPicture);
  v.Int32("showClearPicture", showClearPicture);
  v.Int32("showGameOverPicture", showGameOverPicture);

  if (boxes200) {
    v.Int32("heroBodyW", heroBodyW);
    v.Int32("heroBodyH", heroBodyH);
    v.Int32("heroFlyBodyW", heroFlyBodyW);
    v.Int32("heroFlyBodyH", heroFlyBodyH);
  }
  v.Int32("heroBoxAW", heroBoxAW);
  v.Int32("heroBoxAH", heroBoxAH);
  if (boxes155) {
    v.Int32("heroFlyBoxAW", heroFlyBoxAW);
    v.Int32("heroFlyBoxAH", heroFlyBoxAH);
  }
  v.Int32("heroBoxBW", heroBoxBW);
  v.Int32("heroBoxBH", heroBoxBH);
  v.Int32("heroBoxCW", heroBoxCW);
  v.Int32("heroBoxCH", heroBoxCH);
  if (boxes200) {
    v.Int32("heroBodyBottom", heroBodyBottom);
    v.Int32("heroFlyBodyBottom", heroFlyBodyBottom);
  }
  if (boxes155) {
    v.Int32("heroBoxAMode", heroBoxAMode);
    v.Int32("heroFlyBoxAMode", heroFlyBoxAMode);
  }
  // Entries 0 and 4 joined the file at version 200, in the middle of the others, so older files
  // hold six of the eight. The stored names count from 1, the array from 0.
  if (boxes200) v.Int32("heroBoxParam1", heroBoxParam[0]);
  v.Int32("heroBoxParam2", heroBoxParam[1]);
  v.Int32("heroBoxParam3", heroBoxParam[2]);
  v.Int32("heroBoxParam4", heroBoxParam[3]);
  if (boxes200) v.Int32("heroBoxParam5", heroBoxParam[4]);
  v.Int32("heroBoxParam6", heroBoxParam[5]);
  v.Int32("heroBoxParam7", heroBoxParam[6]);
  v.Int32("heroBoxParam8", heroBoxParam[7]);

  if (boxes200) {
    v.Int32("charaBodyW", charaBodyW);
    v.Int32("charaBodyH", charaBodyH);
    v.Int32("charaFlyBodyW", charaFlyBodyW);
    v.Int32("charaFlyBodyH", charaFlyBodyH);
  }
  v.Int32("charaBoxAW", charaBoxAW);
  v.Int32("charaBoxAH", charaBoxAH);
  if (boxes155) {
    v.Int32("charaFlyBoxAW", charaFlyBoxAW);
    v.Int32("charaFlyBoxAH", charaFlyBoxAH);
  }
  v.Int32("charaBoxBW", charaBoxBW);
  v.Int32("charaBoxBH", charaBoxBH);
  if (boxes200) {
    v.Int32("charaBodyBottom", charaBodyBottom);
    v.Int32("charaFlyBodyBottom", charaFlyBodyBottom);
  }
  if (boxes155) {
    v.Int32("charaBoxAMode", charaBoxAMode);
    v.Int32("charaFlyBoxAMode", charaFlyBoxAMode);
  }
  v.Int32("itemBoxW", itemBoxW);
  v.Int32("itemBoxH", itemBoxH);
  v.Int32("heroBoxDW", heroBoxDW);
  v.Int32("heroBoxDH", heroBoxDH);
  v.Int32("charaParam1", charaParam1);
  v.Int32("charaParam2", charaParam2);
  v.Int32("charaBoxDW", charaBoxDW);
  v.Int32("charaBoxDH", charaBoxDH);
  v.Int32("charaParam3", charaParam3);
  v.Int32("charaParam4", charaParam4);
  v.Int32("charaParam5", charaParam5);

  v.Int32("viewExtendX", viewExtendX);
  v.Int32("viewExtendY", viewExtendY);
  // The values from here to airFrames are stored although NormalizeSettings works them out again;
  // they must stay bound to keep the layout.
  v.Int32("subSteps", subSteps);
  v.Double("subStepsF", subStepsF);
  v.Double("subStepsSq", subStepsSq);
  v.Double("maxSpeed", maxSpeed);
  v.Double("gravityPerStep", gravityPerStep);
  v.Double("maxSpeedPerStep", maxSpeedPerStep);
  v.Int32("airFrames", airFrames);
  v.Int32("contestOnScreenOnly", contestOnScreenOnly);
  v.Int32("contestParam1", contestParam[0]);
  v.Int32("contestParam2", contestParam[1]);
  v.Int32("contestParam3", contestParam[2]);
  v.Int32("contestParam4", contestParam[3]);
}

// The version tests mirror those in VisitSettings, so a new gated field needs a line in both.
void cStageData::AfterLoad(const cReadContext& ctx) {
  const int v = ctx.version;
  // Before 155 there was one size for both states, so the flying boxes take over the sizes just
  // read.
  if (v < 155) {
    heroFlyBoxAW = heroBoxAW;
    heroFlyBoxAH = heroBoxAH;
    charaFlyBoxAW = charaBoxAW;
    charaFlyBoxAH = charaBoxAH;
    heroBoxAMode = heroFlyBoxAMode = charaBoxAMode = charaFlyBoxAMode = 0;
  }
  if (v < 166) bgmOption = 1;
  if (v < 181) {
    // The resize comes first so that entries 3 and 4 exist when they are cleared.
    rankingCategories.resize(kRankingCategoryCount, 0);
    rankingCategories[3] = rankingCategories[4] = 0;
  }
  if (v < 183) showStatusBar = 1;
  if (v < 184) autoAdvance = 0;
  if (v < 199) bgmKeep = 0;
  // These equal the member initialisers, so an old file gets the same boxes as a newly built
  // stage.
  if (v < 200) {
    heroBodyW = 16, heroBodyH = 24;
    heroFlyBodyW = 16, heroFlyBodyH = 16;
    heroBodyBottom = 1, heroFlyBodyBottom = 0;
    heroBoxParam[0] = 0, heroBoxParam[4] = 5;
    charaBodyW = 16, charaBodyH = 30;
    charaFlyBodyW = 16, charaFlyBodyH = 30;
    charaBodyBottom = 1, charaFlyBodyBottom = 1;
  }
  if (v < 225) showStartPicture = 0;
  // Only a short list grows, with empty names; a longer one is left whole.
  if (v < 754 && varNames.size() < kStageVariableCount) varNames.resize(kStageVariableCount);
  if (v < 876) {
    // Layer auto-scroll used to run at the scroll factor's speed.
    for (cBackLayer& layer : backLayers) {
      // The factor must be saved as the speed before it is reset. A layer with factor 0.5 and
      // auto-scroll on ends with speed 0.5 and factor 1.0; with auto-scroll off its factor stays
      // 0.5. Each axis is judged alone.
      if (layer.autoScrollXOn != 0) {
        layer.autoScrollXSpeed = layer.scrollFactorX;
        layer.scrollFactorX = 1.0;
      }
      if (layer.autoScrollYOn != 0) {
        layer.autoScrollYSpeed = layer.scrollFactorY;
        layer.scrollFactorY = 1.0;
      }
    }
  }
  NormalizeSettings();
}

void cStageData::NormalizeSettings() {
  // Only the upper side is limited, so a stage 10 blocks wide brings the left limit down to -10 or
  // less. The 64-bit subtraction cannot overflow even for an extreme stored width.
  const auto atMost = [](std::int32_t& value, std::int64_t limit) {
    value = ClampToInt(std::min<std::int64_t>(value, limit));
  };
  // The left limit leaves room for 20 columns, which at 32 dots are the 640 of a screen width: a
  // width of 100 allows at most 80 here and 99 on the right. The top leaves 15 rows in the same
  // way.
  atMost(scrollLimitLeft, std::int64_t{width} - 20);
  atMost(scrollLimitRight, std::int64_t{width} - 1);
  atMost(scrollLimitTop, std::int64_t{height} - 15);
  atMost(scrollLimitBottom, std::int64_t{height} - 1);

  // No sub-steps would divide by zero and stop time; a huge count would hang
  // every frame. Neither is a stage anyone made.
  judgeLevel = std::clamp(judgeLevel, 1, kMaxJudgeLevel);
  // Levels 11 to 19 are the fine levels: fewer sub-steps, a fixed speed cap.
  const std::int32_t level = judgeLevel;
  // Level 5 gives 5 sub-steps and a cap of 30, or 6 per step. Level 15 also gives 5 sub-steps but
  // a cap of 60, or 12 per step. Level 20 is coarse again, with 20 sub-steps. After the clamp n
  // lies between 1 and 100, so the divisions below never meet zero.
  const bool coarse = level <= 10 || level >= 20;
  const std::int32_t n = coarse ? level : level - 10;
  subSteps = n;
  subStepsF = n;
  subStepsSq = static_cast<double>(n) * n;
  maxSpeed = coarse ? 6.0 * n : 60.0;
  maxSpeedPerStep = maxSpeed / n;
  // Divided by n twice, because both speed and time are counted in sub-steps. With gravity 0.5 and
  // n = 5 each step adds 0.02; five steps make 0.1 dots per step, which is 0.5 dots per frame.
  gravityPerStep = gravity / subStepsSq;
  airFrames = 8 * n;
}

// A negative size counts as 0. A width of 100 gives 3200, the same value RepairViewExtent would
// set.
void cStageData::DeriveViewExtent() {
  viewExtendX = ClampToInt(std::int64_t{std::max(width, 0)} * kBlockDots);
  viewExtendY = ClampToInt(std::int64_t{std::max(height, 0)} * kBlockDots);
}

bool cStageData::RepairViewExtent() {
  const auto repair = [](std::int32_t& extend, std::int32_t size) {
    const std::int64_t blocks = std::max(size, 0);
    // An extent passes if, with one screen width added, it reaches 10 blocks past the stage. For a
    // width of 100 that means 2880 or more; anything lower becomes 120 * 32 - 640 = 3200. Larger
    // extents are kept.
    if (std::int64_t{extend} + kScreenWidthDots >= (blocks + 10) * kBlockDots) return false;
    extend = ClampToInt((blocks + 20) * kBlockDots - kScreenWidthDots);
    return true;
  };
  // Both axes are repaired before the results are joined; calling repair inside the || would skip
  // the height whenever the width had changed.
  const bool x = repair(viewExtendX, width);
  const bool y = repair(viewExtendY, height);
  return x || y;
}

void cStageData::CopySettingsFrom(const cStageData& from) {
  CopyFrom(from);
  rankingCategories = from.rankingCategories;
  charaMargin = from.charaMargin;
  blockCharaMargin = from.blockCharaMargin;
  itemMargin = from.itemMargin;
  heroShotMargin = from.heroShotMargin;
  enemyShotMargin = from.enemyShotMargin;
}

// The source must be another object, since the lists cleared here would otherwise be its own.
// Clearing also drops what an earlier stage left behind, and FindHeroPlacement on the copy returns
// -1.
void cStageData::MakePristineCopyOf(const cStageData& stage) {
  CopySettingsFrom(stage);
  backLayers = stage.backLayers;
  varNames = stage.varNames;
  blockPalette.clear();
  charaPalette.clear();
  itemPalette.clear();
  blocks.clear();
  charas.clear();
  items.clear();
  path = stage.path;
  versioned = stage.versioned;
  loaded = stage.loaded;
}

// If several placements have isNpc 0, the lowest index wins, so the order of charas matters.
int cStageData::FindHeroPlacement() const {
  for (std::size_t i = 0; i < charas.size(); ++i)
    if (charas[i].isNpc == 0) return static_cast<int>(i);
  return -1;
}

}  // namespace vex
