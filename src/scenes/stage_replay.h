#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "input/key_state.h"
#include "input/replay_file.h"

namespace vex {

class cProject;
class cSceneLoop;

// The run's replays: the current and the previous attempt, and, in playback,
// the replay file's own bytes, from which every restart reads the stage again.
struct cReplaySession {
  cGameReplays replays;
  std::vector<std::uint8_t> bytes;
  std::string path;
};

// What replay files of the project are read and written against, and the
// game's state they are made from and loaded into.
cReplayEnv ReplayEnvOf(const cProject& project, bool testPlay);
cReplayLive ReplayLiveOf(cProject& project, cReplaySession& session);

// The stage scene's side of replays: it seeds each attempt, records or plays
// back the player's two key words frame by frame, and saves attempts on F1/F2.
class cStageReplay {
 public:
  explicit cStageReplay(cSceneLoop& loop);

  bool Playback() const;
  // A stage (re)starts: the seed of the attempt (the replay's own in
  // playback), with the key records reset and, when recording, a new attempt
  // begun. Call before the world is built.
  std::uint32_t BeginAttempt();
  // The F1/F2 check at the top of the play, stage-end, retry and game-over
  // screens: true when a save was made and the frame is to do nothing else.
  bool RequestSave();

  enum class FrameKeys { Ready, Exhausted };
  // This play frame's keys of player 0: live keys are recorded (the caller has
  // already applied its own masking), playback takes them from the replay.
  // Exhausted: the replay is over and the stage is to restart.
  FrameKeys TakeFrameKeys();
  // The keys the world plays this frame with.
  const cKeyState& Keys() const;

  // Retry, give up and a miss stop recording: the attempt keeps what it has.
  void StopRecording() { recording = false; }
  bool Recording() const { return recording; }

  // Playback restart: the stage as the replay holds it. False after an error
  // box; the stage in play is then left as it was.
  bool ReloadStage();

 private:
  bool RecordReplays() const;

  cSceneLoop& loop;
  bool recording = false;
};

}  // namespace vex
