/*
 * Keeps the run's stage identity, clear records, best total and map position in step with each
 * other. A stage path is cut to a base without its version, and base plus suffix form the key
 * under which clears are stored and looked up. SetCurrentStage must therefore run before
 * RecordClear or BestScoreOfCurrentStage, which read that key from the progress. The best total
 * then decides which map entries SelectEntry offers.
 */
#include "data/story_progress.h"

#include <algorithm>

#include "core/numeric.h"
#include "core/report_log.h"
#include "data/data_folders.h"
#include "data/path_helpers.h"
#include "data/system_data.h"
#include "flow/cond_eval.h"

namespace vex {

namespace {
// The story's settings are those of play mode 0.
constexpr int kStoryMode = 0;
}  // namespace

// The search runs backwards, so the last "-1" wins: "cave-1.stg4_003" gives "cave." as a series,
// while "forest.stg4_002" gives "forest." and no series. The closing '.' is kept in both cases,
// and the functions below count on it. Searching bytes works in CP932 because '-', '1' and '.' lie
// below 0x40 and are never the second byte of a character.
cStageBase StageBaseOf(std::string_view path) {
  for (std::size_t i = path.size(); i-- > 1;) {
    if (path[i - 1] == '-' && path[i] == '1')
      return {std::string(path.substr(0, i - 1)) + ".", true};
  }
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return {std::string(path), false};
  return {std::string(path.substr(0, dot + 1)), false};
}

std::string StageKeyOf(std::string_view base, std::int32_t suffixOn, std::int32_t suffixA,
                       std::int32_t suffixB) {
  std::string key(base);
  if (suffixOn == 0) return key;
  // The suffix goes in front of the last '.', so "cave." with suffixes 2 and 5 becomes
  // "cave_c002_5.".
  const std::string suffix = FormatText("_c%03d_%d", suffixA, suffixB);
  const std::size_t dot = key.rfind('.');
  key.insert(dot == std::string::npos ? key.size() : dot, suffix);
  return key;
}

void SetCurrentStage(cGameProgress& progress, std::string_view path, std::int32_t suffixOn,
                     std::int32_t suffixA, std::int32_t suffixB) {
  progress.suffixOn = suffixOn;
  progress.suffixA = suffixA;
  progress.suffixB = suffixB;
  const cStageBase base = StageBaseOf(path);
  progress.partSeries = base.partSeries ? 1 : 0;
  progress.stagePath = base.base;
  progress.stageKey = StageKeyOf(base.base, suffixOn, suffixA, suffixB);
}

std::optional<std::string> NextPartName(const cGameProgress& progress, const cGameRoot& root,
                                        std::int32_t nextNumber, std::string_view nextFile,
                                        PathOrigin origin) {
  if (progress.partSeries == 0 || nextNumber == 0) return std::nullopt;
  std::string name;
  if (!nextFile.empty()) {
    if (nextFile.back() == '.') nextFile.remove_suffix(1);
    name =
        FormatText("%.*s.%.*s", static_cast<int>(nextFile.size()), nextFile.data(),
                   static_cast<int>(names::kStageExtension.size()), names::kStageExtension.data());
  } else {
    // The base ends in '.', which has to go before the number is added: "cave." and 2 give
    // "cave-2.stg4".
    std::string_view base = progress.stagePath;
    if (!base.empty() && base.back() == '.') base.remove_suffix(1);
    name =
        FormatText("%.*s-%d.%.*s", static_cast<int>(base.size()), base.data(), nextNumber,
                   static_cast<int>(names::kStageExtension.size()), names::kStageExtension.data());
  }
  // Only existence is tested here. The name is returned without its _NNN, so the caller has to
  // look up the newest version again when it loads.
  if (!FindNewestVersionedFile(root, name, names::kStageExtension, origin)) return std::nullopt;
  return name;
}

const cMapEntry* SelectEntry(const cGameProgress& progress, const cMapPoint& point) {
  // Order in the point matters, as the first match hides later ones. A requiredFlag of 0 or less
  // and a varNo of 0 switch their tests off. The returned pointer refers into the point and lives
  // no longer than its entries.
  for (const cMapEntry& entry : point.entries) {
    if (entry.requiredFlag > 0 && !progress.MapFlag(entry.requiredFlag)) continue;
    if (entry.varNo != 0 &&
        !CompareValues(entry.varCompare, progress.CommonVariable(entry.varNo), entry.varValue))
      continue;
    if (progress.bestTotal < entry.minBestTotal) continue;
    return &entry;
  }
  return nullptr;
}

bool IsCleared(const cGameProgress& progress, const cMapEntry& entry) {
  return progress.MapFlag(entry.clearFlag);
}

bool NeedsQuestion(const cGameProgress& progress, const cMapEntry& entry) {
  return entry.askFirst != 0 || IsCleared(progress, entry);
}

namespace {

bool RecordOfEntry(const cClearRecord& record, const cMapEntry& entry) {
  // The entry's file is cut to its base first, since records hold bases; a record thus still
  // matches after the stage file gets a new version number.
  return entry.kind == cMapEntry::kStage && record.suffixOn == entry.suffixOn &&
         record.suffixA == entry.suffixA && record.suffixB == entry.suffixB &&
         record.stagePath == StageBaseOf(entry.stageFile).base;
}

bool RecordOnMap(const cClearRecord& record, const cWorldMap& map) {
  for (const cMapPoint& point : map.points)
    for (const cMapEntry& entry : point.entries)
      if (RecordOfEntry(record, entry)) return true;
  return false;
}

}  // namespace

void SumBestScores(cGameProgress& progress, const cWorldMap& map) {
  std::int64_t total = 0;
  // Looping over records rather than entries counts a score once even when several entries lead to
  // the same stage.
  for (const cClearRecord& record : progress.clearRecords)
    if (RecordOnMap(record, map)) total += record.score;
  progress.bestTotal = ClampToInt(total);
}

void RecordClear(cGameProgress& progress, std::int32_t score) {
  for (cClearRecord& record : progress.clearRecords) {
    if (record.stageKey != progress.stageKey) continue;
    if (record.score < score) {
      // Only the gain is added, and it must be worked out before the old score is overwritten:
      // total 5000 with a best of 1200 raised to 1500 gives 5300. The 64-bit sum is clamped so
      // that it cannot wrap.
      progress.bestTotal =
          ClampToInt(static_cast<std::int64_t>(progress.bestTotal) + score - record.score);
      record.score = score;
    }
    // Leaves even when the score was not beaten, so a key never gets a second record.
    return;
  }
  cClearRecord record;
  record.stagePath = progress.stagePath;
  record.stageKey = progress.stageKey;
  record.suffixOn = progress.suffixOn;
  record.suffixA = progress.suffixA;
  record.suffixB = progress.suffixB;
  record.score = score;
  progress.clearRecords.push_back(std::move(record));
  progress.bestTotal = ClampToInt(static_cast<std::int64_t>(progress.bestTotal) + score);
}

std::int32_t BestScoreOfCurrentStage(const cGameProgress& progress) {
  for (const cClearRecord& record : progress.clearRecords)
    if (record.stageKey == progress.stageKey) return record.score;
  return 0;
}

void StartSecondLap(cGameProgress& progress, const cWorldMap& map) {
  ++progress.lap;
  // Clear records, and with them the best total, survive into the new lap; only the map flags and
  // the position start over.
  progress.mapFlags.assign(kMapFlags, 0);
  progress.mapFlags[0] = 1;
  progress.mapX = map.startX;
  progress.mapY = map.startY;
}

// References count from 1 through the points in order: after a point with two entries, the next
// point's first entry is 3. Entries are compared by address, so both arguments must come from this
// very map; a copy yields 0. MapEntryOf walks the same order, and reordering the map changes what
// a kept reference means.
std::int32_t MapEntryRef(const cWorldMap& map, const cMapPoint& point, const cMapEntry& entry) {
  std::int32_t ref = 1;
  for (const cMapPoint& p : map.points) {
    for (const cMapEntry& e : p.entries) {
      if (&p == &point && &e == &entry) return ref;
      ++ref;
    }
  }
  return 0;
}

const cMapEntry* MapEntryOf(const cWorldMap& map, std::int32_t ref) {
  if (ref <= 0) return nullptr;
  std::int32_t n = 1;
  for (const cMapPoint& p : map.points)
    for (const cMapEntry& e : p.entries)
      if (n++ == ref) return &e;
  return nullptr;
}

void StartMapStage(cGameProgress& progress, const cSystemData& system, std::int32_t entryRef,
                   const cMapEntry& entry, std::string_view loadedPath) {
  progress.currentMapEntry = entryRef;
  SetCurrentStage(progress, loadedPath, entry.suffixOn, entry.suffixA, entry.suffixB);
  progress.stageNo = entry.clearFlag;
  progress.partNo = 1;
  if (system.InfiniteLives(kStoryMode)) {
    progress.livesAtStart = kInfiniteLives;
  } else if (system.livesCarryOver != 0) {
    // One more than livesLeft, so 2 left means starting with 3; widened first because adding 1 to
    // the largest int32 would overflow.
    progress.livesAtStart = ClampToInt(static_cast<std::int64_t>(progress.livesLeft) + 1);
  } else {
    progress.livesAtStart = system.InitialLives(kStoryMode);
  }
}

bool NextRankingGenre(cGameProgress& progress, const cModeSettings& mode) {
  int enabled = 0;
  for (int g = 0; g < kRankingGenres; ++g)
    enabled += mode.GenreOn(g) ? 1 : 0;
  // This also guards the loop below, which would never end with no genre enabled.
  if (enabled < 2) return false;
  // Clamping keeps an out-of-range genre from reaching the modulo step. With genres 0 and 2
  // enabled, 0 moves to 2, skipping 1.
  int genre = std::clamp(progress.rankingGenre, 0, kRankingGenres - 1);
  do {
    genre = (genre + 1) % kRankingGenres;
  } while (!mode.GenreOn(genre));
  progress.rankingGenre = genre;
  return true;
}

}  // namespace vex
