/*
 * Moves progress and options between memory and the player's files through cUserFiles. Progress is
 * normalised against the project's rules both before a save and after a load, and a load then
 * applies the lives rule of the play mode. Story slots are numbered from 0 in code and from 1 in
 * file names.
 */
#include "data/progress_files.h"

#include "core/report_log.h"
#include "data/data_folders.h"

namespace vex {

namespace {

// A finite count in the save is kept; only a saved infinite count is replaced when the mode is not
// infinite.
void ApplyLivesRule(cGameProgress& progress, const cLivesRule& lives) {
  if (lives.infinite) {
    progress.livesAtStart = progress.livesLeft = kInfiniteLives;
  } else if (progress.livesLeft == kInfiniteLives) {
    progress.livesLeft = lives.initialLives;
  }
}

}  // namespace

// The precision argument is needed because a string_view need not end in a NUL. Slot 0 gives "01"
// and slot 98 gives "99".
std::string StorySlotPath(int k) {
  return FormatText("%.*s%02d.dat", static_cast<int>(names::kStorySlotPrefix.size()),
                    names::kStorySlotPrefix.data(), k + 1);
}

cProgressRules ProgressRules(const cWorldMap& map, int challengeCount) {
  // Filled by position: these are plain numbers, so a changed member order in cProgressRules could
  // still compile and mix them up.
  return {map.width, map.height, map.startX, map.startY, challengeCount};
}

cSaveSlotList ScanSaveSlots(const cUserFiles& files) {
  cSaveSlotList list;
  for (int k = 0; k < kSaveSlots; ++k) {
    // A new scratch for each slot keeps one file's data out of the next.
    cGameProgress scratch;
    const cLoadResult loaded = files.Load(StorySlotPath(k), scratch);
    cSaveSlotInfo& info = list[static_cast<std::size_t>(k)];
    if (loaded.Ok()) {
      info.state = SlotState::Used;
      info.saveTime = scratch.saveTime;
    } else {
      // Any failure other than a missing file counts as damaged, so the slot is not offered as
      // free.
      info.state = loaded.status == LoadStatus::Missing ? SlotState::Unused : SlotState::Damaged;
    }
  }
  return list;
}

cSaveResult SaveSlot(cUserFiles& files, cGameProgress& progress, int k, const cProgressRules& rules,
                     cSaveSlotList* list) {
  if (k < 0 || k >= kSaveSlots) {
    Report("SaveSlot(%d): no such slot", k);
    return cSaveResult::Failure("no such slot");
  }
  progress.Normalise(rules);
  // Time and slot are set on a copy, and the live progress and the list take them only once the
  // file is written.
  cGameProgress saved = progress;
  saved.saveTime = files.Now();
  saved.slot = k;
  const cSaveResult result = files.Save(StorySlotPath(k), saved);
  if (!result.Ok()) return result;
  progress.saveTime = saved.saveTime;
  progress.slot = k;
  if (list) (*list)[static_cast<std::size_t>(k)] = {SlotState::Used, saved.saveTime};
  return result;
}

cLoadResult LoadSlot(const cUserFiles& files, cGameProgress& progress, int k,
                     const cProgressRules& rules, const cLivesRule& lives) {
  if (k < 0 || k >= kSaveSlots) return cLoadResult::Failure(LoadStatus::Missing, "no such slot");
  const cLoadResult result = files.Load(StorySlotPath(k), progress);
  if (!result.Ok()) return result;
  // A slot file copied from another slot still names that one.
  progress.slot = k;
  progress.Normalise(rules);
  // Comes last, so that the mode's rule decides the lives the run starts with.
  ApplyLivesRule(progress, lives);
  return result;
}

bool LoadChallengeRecord(const cUserFiles& files, cGameProgress& progress,
                         const cProgressRules& rules, const cLivesRule& lives) {
  // The reason for a failure is dropped here; the caller learns only that there is no record to
  // use.
  if (!files.Load(names::kChallengeProgress, progress).Ok()) return false;
  progress.Normalise(rules);
  ApplyLivesRule(progress, lives);
  return true;
}

cSaveResult SaveChallengeRecord(cUserFiles& files, cGameProgress& progress,
                                const cProgressRules& rules) {
  progress.Normalise(rules);
  return files.Save(names::kChallengeProgress, progress);
}

cLoadResult LoadOptions(const cUserFiles& files, cOptionData& options) {
  return files.Load(names::kOptions, options);
}

cSaveResult SaveOptions(cUserFiles& files, const cOptionData& options) {
  return files.Save(names::kOptions, options);
}

}  // namespace vex
