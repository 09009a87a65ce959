#pragma once
// Replay files (*.rpl4_NNN): a whole stage, the keys of one attempt and the
// game progress as the attempt began, so an attempt plays back without the
// stage file.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/common_palette.h"
#include "data/databases.h"
#include "data/game_progress.h"
#include "data/game_root.h"
#include "data/stage_data.h"
#include "input/replay_keys.h"
#include "input/replay_recorder.h"
#include "record/load_result.h"
#include "record/record.h"

namespace vex {

// Replays older than this carry no progress snapshot.
inline constexpr int kReplaySnapshotVersion = 173;

using cGameReplays = cReplayRecorder<cGameProgress>;

class cReplayFile : public cRecord<cReplayFile> {
 public:
  cStageData stage;
  cReplayKeys keys;
  cGameProgress progress;  // only in files of kReplaySnapshotVersion and later

  template <class V>
  void visit(V& v, int version) {
    v.NoRecordPart();
    v.Record("stage", stage);
    v.Record("keys", keys);
    if (version >= kReplaySnapshotVersion) v.Record("progress", progress);
  }
  std::string CheckStored() const override { return keys.CheckStored(); }
};

// What replays are read and written against.
struct cReplayEnv {
  const cGameRoot& root;
  const cCommonPalette& common;
  const cDatabases& databases;
  bool keepTestPlayFlows = false;
  // Replay paths come from the file dialog and may lie anywhere.
  PathOrigin origin = PathOrigin::User;
};

// The running game's state a replay is made from and loaded into.
struct cReplayLive {
  cStageData& stage;     // the stage record in play
  cStageData& pristine;  // its copy as loaded, for restarts
  cGameProgress& progress;
  cGameReplays& replays;
};

// The replay of `attempt`: the settings, ranking categories and margins of the
// stage as loaded, the palettes, placements, layers and variable names of the
// stage in play.
cReplayFile MakeReplay(const cStageData& stage, const cStageData& pristine,
                       const cReplayAttempt<cGameProgress>& attempt);

// A replay file's bytes into `out` (read into as it is: pass a blank one),
// checked and with its load-time steps run; the stage is not resolved yet.
cLoadResult ReadReplay(std::span<const std::uint8_t> bytes, cReplayFile& out);

// Writes attempt `which` (kReplayCurrent or kReplayPrevious) to `path`
// atomically. A failure is logged and shown in an error box; the game goes on.
cSaveResult SaveReplay(int which, const cReplayEnv& env, std::string_view path,
                       const cReplayLive& live);

// Reads the replay at `path` into the live state: the stage (resolved) with
// its pristine copy, the keys into the current attempt and, when the file has
// one, the progress snapshot. The stage's path becomes `path`. `bytesOut`, when
// given, receives the file's bytes, from which a restart can read it again
// (LoadReplayBytes). On false an error box was shown and nothing live changed.
bool LoadReplay(const cReplayEnv& env, std::string_view path, const cReplayLive& live,
                std::vector<std::uint8_t>* bytesOut = nullptr);
bool LoadReplayBytes(const cReplayEnv& env, std::span<const std::uint8_t> bytes,
                     std::string_view path, const cReplayLive& live);

}  // namespace vex
