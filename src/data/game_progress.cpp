/*
 * Brings a loaded game progress up to date and gives bounded access to its flags and variables.
 * AfterLoad handles what depends on the save alone, by version and fixed ranges; Normalise then
 * handles what depends on the project and counts on coordinates already being non-negative.
 */
#include "data/game_progress.h"

#include <algorithm>

namespace vex {

namespace {

// Extends a list to `size` zeros; longer lists keep what they hold.
void PadTo(std::vector<std::int32_t>& list, std::size_t size) {
  if (list.size() < size) list.resize(size, 0);
}

}  // namespace

void cClearRecord::AfterLoad(const cReadContext& ctx) {
  // Records before 759 store no key, so the path stands in for it.
  if (ctx.version < 759) stageKey = stagePath;
}

void cGameProgress::AfterLoad(const cReadContext& ctx) {
  const int v = ctx.version;
  if (v < 166) stageMusicLoop = 1;
  if (v < 169) autoSave = 0;
  if (v < 182) totalHP = totalSP = 0;
  if (v < 190) givenUp = 0;
  // <= because these are stored from 191 on, while givenUp is already in a version 190 save.
  if (v <= 190) beforeEntryX = beforeEntryY = 0;
  if (v < 194) facing = 0;
  if (v <= 500) carriedFlags.assign(kCarriedGroups, 1);
  if (v < 754) {
    // Cuts as well as grows: variable 1000 of such a save is dropped, and the padding below brings
    // it back as 0.
    commonVariables.resize(1000, 0);
    commonVariablesAtStart.resize(1000, 0);
  }
  // Older saves stored shorter lists; every user indexes the full range.
  PadTo(carriedFlags, kCarriedGroups);
  PadTo(mapFlags, kMapFlags);
  PadTo(commonVariables, kCommonVariables);
  // Needs the padding above, since a stored list may be empty.
  if (v < 804) mapFlags[0] = 1;

  // Values used as indexes or positions are brought into range.
  if (slot < -1 || slot > 98) slot = -1;
  rankingGenre = std::clamp(rankingGenre, 0, kRankingGenres - 1);
  facing = std::clamp(facing, 0, 3);
  mapX = std::max(mapX, 0);
  mapY = std::max(mapY, 0);
  beforeEntryX = std::max(beforeEntryX, 0);
  beforeEntryY = std::max(beforeEntryY, 0);
}

void cGameProgress::Normalise(const cProgressRules& rules) {
  // One coordinate off the map moves both: on a map 20 wide, mapX 20 sends the position to the
  // start.
  if (mapX >= rules.mapWidth || mapY >= rules.mapHeight) {
    mapX = rules.startX;
    mapY = rules.startY;
  }
  const int count = std::max(rules.challengeCount, 0);
  // Cuts surplus records or adds blank ones; the challenge number stays tied to the index.
  challengeRecords.resize(static_cast<std::size_t>(count));
  challengeUnlocked = std::min(challengeUnlocked, count);
}

void cGameProgress::ResetProgress() {
  Clear();
  carriedFlags.assign(kCarriedGroups, 0);
  heroStatuses.assign(1, cHeroStatus{});
  mapFlags.assign(kMapFlags, 0);
  mapFlags[0] = 1;
  commonVariables.assign(kCommonVariables, 0);
  commonVariablesAtStart.assign(kCommonVariables, 0);
  livesAtStageStart = 0;
  totalScoreAtStageStart = 0;
  clearRecords.clear();
  // Left empty here; Normalise gives it the project's length.
  challengeRecords.clear();
  saveTime = cSaveTime{};
  challengeUnlocked = 1;
  slot = -1;
  playerName = "aaa";
}

bool cGameProgress::MapFlag(int n) const {
  // The size test matters for an object neither loaded nor reset, whose list is still empty.
  if (n < 0 || n >= kMapFlags || static_cast<std::size_t>(n) >= mapFlags.size()) return false;
  return mapFlags[static_cast<std::size_t>(n)] != 0;
}

void cGameProgress::SetMapFlag(int n, bool on) {
  if (n < 0 || n >= kMapFlags) return;
  PadTo(mapFlags, kMapFlags);
  mapFlags[static_cast<std::size_t>(n)] = on ? 1 : 0;
}

std::int32_t cGameProgress::CommonVariable(int n) const {
  if (n < 0 || n >= kCommonVariables || static_cast<std::size_t>(n) >= commonVariables.size())
    return 0;
  return commonVariables[static_cast<std::size_t>(n)];
}

void cGameProgress::SetCommonVariable(int n, std::int32_t value) {
  if (n < 0 || n >= kCommonVariables) return;
  // Grows a short list first so that the write lands inside it.
  PadTo(commonVariables, kCommonVariables);
  commonVariables[static_cast<std::size_t>(n)] = value;
}

}  // namespace vex
