#pragma once
// The files the progress and the options live in: the 99 story save slots,
// the challenge record and the option file.
#include <array>
#include <string>

#include "data/game_progress.h"
#include "data/option_data.h"
#include "data/user_files.h"
#include "data/world_map.h"

namespace vex {

inline constexpr int kSaveSlots = 99;

// "user_data\\story\\StoryNN.dat" for slot k (0-based; NN = k + 1).
std::string StorySlotPath(int k);

// A slot that is there but cannot be read is damaged: it is neither free for a
// new game nor loadable, and it is moved aside before it is saved over.
enum class SlotState { Unused, Used, Damaged };

struct cSaveSlotInfo {
  SlotState state = SlotState::Unused;
  cSaveTime saveTime;  // of a used slot
};
using cSaveSlotList = std::array<cSaveSlotInfo, kSaveSlots>;

// What the lives become when a saved progress is taken up in a play mode
// (the system data's settings of that mode).
struct cLivesRule {
  bool infinite = false;
  std::int32_t initialLives = 0;
};

// The rules of a project with this world map and challenge count.
cProgressRules ProgressRules(const cWorldMap& map, int challengeCount);

// Opens every slot and notes its state and save time.
cSaveSlotList ScanSaveSlots(const cUserFiles& files);

// Saves the progress into slot k with the time of now, as the progress's slot.
// On failure the slot file, the progress and the list are as they were.
cSaveResult SaveSlot(cUserFiles& files, cGameProgress& progress, int k, const cProgressRules& rules,
                     cSaveSlotList* list = nullptr);
// Reads slot k into the progress; on failure the progress is untouched. The
// progress's slot becomes k and the lives follow `lives`.
cLoadResult LoadSlot(const cUserFiles& files, cGameProgress& progress, int k,
                     const cProgressRules& rules, const cLivesRule& lives);

// "user_data\\challenge\\Challenge.dat". False when it cannot be read (the
// caller starts a fresh record).
bool LoadChallengeRecord(const cUserFiles& files, cGameProgress& progress,
                         const cProgressRules& rules, const cLivesRule& lives);
cSaveResult SaveChallengeRecord(cUserFiles& files, cGameProgress& progress,
                                const cProgressRules& rules);

// "user_data\\Option.dat"; the options are left as they are when it cannot be read.
cLoadResult LoadOptions(const cUserFiles& files, cOptionData& options);
cSaveResult SaveOptions(cUserFiles& files, const cOptionData& options);

}  // namespace vex
