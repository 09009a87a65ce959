#pragma once
// What story play does to the progress: the current stage and its key, the
// parts of a series, which entry of a map point is there, clears and best
// scores, and the second lap.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/game_progress.h"
#include "data/game_root.h"
#include "data/world_map.h"

namespace vex {

class cModeSettings;
class cSystemData;

// Moves the progress's ranking genre on to the next genre the mode records,
// when it records two or more. True when it moved.
bool NextRankingGenre(cGameProgress& progress, const cModeSettings& mode);

// A stage path as the progress keeps it: the text before a "-1" followed by a
// '.', else the text up to its last '.', and whether it names a part series.
struct cStageBase {
  std::string base;
  bool partSeries = false;
};
cStageBase StageBaseOf(std::string_view path);
// The key of a stage's clear record and ranking file.
std::string StageKeyOf(std::string_view base, std::int32_t suffixOn, std::int32_t suffixA,
                       std::int32_t suffixB);

void SetCurrentStage(cGameProgress& progress, std::string_view path, std::int32_t suffixOn,
                     std::int32_t suffixA, std::int32_t suffixB);

// The next part of the current series, as the versioned base name of its
// stage file (name.stg4); none outside a series, for number 0, or when no
// version of the file exists. `nextFile` is the stage file "ステージクリア"
// named (ending in '.'), empty for none.
std::optional<std::string> NextPartName(const cGameProgress& progress, const cGameRoot& root,
                                        std::int32_t nextNumber, std::string_view nextFile,
                                        PathOrigin origin = PathOrigin::Data);

// The first entry of the point whose flag, variable and best-total tests hold.
const cMapEntry* SelectEntry(const cGameProgress& progress, const cMapPoint& point);
bool IsCleared(const cGameProgress& progress, const cMapEntry& entry);
bool NeedsQuestion(const cGameProgress& progress, const cMapEntry& entry);

// The best total as the sum of the clear records of the map's stage entries.
void SumBestScores(cGameProgress& progress, const cWorldMap& map);
// The clear of the current stage with this score; the best total follows.
void RecordClear(cGameProgress& progress, std::int32_t score);
// The score of the current stage's clear record, 0 when it has none.
std::int32_t BestScoreOfCurrentStage(const cGameProgress& progress);
void StartSecondLap(cGameProgress& progress, const cWorldMap& map);

// The progress's reference to a map entry (0 none) and back.
std::int32_t MapEntryRef(const cWorldMap& map, const cMapPoint& point, const cMapEntry& entry);
const cMapEntry* MapEntryOf(const cWorldMap& map, std::int32_t ref);

// A stage entered from the map: its entry remembered, its stage current, the
// stage number its clear flag, and the lives it starts with.
void StartMapStage(cGameProgress& progress, const cSystemData& system, std::int32_t entryRef,
                   const cMapEntry& entry, std::string_view loadedPath);

}  // namespace vex
