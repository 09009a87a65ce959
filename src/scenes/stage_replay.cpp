/*
 * Feeds a stage either live keys or a replay's keys and keeps the record of the attempt.
 * BeginAttempt gives the seed and decides whether to record; TakeFrameKeys then runs for each
 * played frame, appends to or reads from the current replay, and derives the other key forms in
 * player 0's state, which Keys hands to the world. RequestSave writes an attempt to a file the
 * player chooses, and ReloadStage restores the stage from the bytes held in the session. The
 * replays live in the loop's session, not here.
 */
#include "scenes/stage_replay.h"

#include "core/cp932.h"
#include "core/report_log.h"
#include "data/project.h"
#include "input/key_config.h"
#include "input/key_input.h"
#include "input/replay_name.h"
#include "platform/host.h"
#include "scenes/file_chooser.h"
#include "scenes/scene_loop.h"

namespace vex {

namespace {

// The derived forms a stage reads, from the two words of the frame.
void DeriveStageKeys(cKeyState& keys) {
  UpdatePadDirection(keys);
  UpdateRunHistory(keys);
  UpdateEdgeLists(keys);
}

// Every key record starts the attempt with no history.
void ResetKeyRecord(cKeyState& keys) {
  ResetHistory(keys);
  for (auto& list : keys.directionEdges)
    list.clear();
  for (auto& list : keys.buttonEdges)
    list.clear();
  TrimEdgeLists(keys);
  keys.directionHistory = 0;
}

}  // namespace

cReplayEnv ReplayEnvOf(const cProject& project, bool testPlay) {
  return {project.root, project.commonPalette, project.databases, testPlay, PathOrigin::User};
}

cReplayLive ReplayLiveOf(cProject& project, cReplaySession& session) {
  return {project.stage, project.pristineStage, project.progress, session.replays};
}

cStageReplay::cStageReplay(cSceneLoop& loop) : loop(loop) {}

bool cStageReplay::Playback() const {
  return loop.Replays().replays.playback;
}

bool cStageReplay::RecordReplays() const {
  return loop.Project().systemData.recordReplays != 0;
}

std::uint32_t cStageReplay::BeginAttempt() {
  cGameReplays& replays = loop.Replays().replays;
  cRandom unused;  // the world seeds its own generator with the result
  const std::uint32_t seed =
      replays.BeginAttempt(loop.NextStageSeed(), RecordReplays(), loop.Project().progress, unused);
  // Playback never records, so the replay being shown is not appended to. Setting the flag afresh
  // also undoes a StopRecording from the attempt before.
  recording = !replays.playback && RecordReplays();
  for (cKeyState& keys : loop.Keys().keyStates)
    ResetKeyRecord(keys);
  return seed;
}

bool cStageReplay::RequestSave() {
  cReplaySession& session = loop.Replays();
  const cSaveReplayRequest request =
      session.replays.RequestSaveReplay(loop.KeyDown(kVkF1), loop.KeyDown(kVkF2), RecordReplays());
  if (request.sound != 0) loop.Audio().PlaySound(request.sound);
  // The pending save is taken before the result is looked at; a negative number means there is
  // none.
  const int which = session.replays.TakePendingSave();
  if (request.result == 0 || which < 0) return false;
  cProject& project = loop.Project();
  const cReplayNameSource source{project.progress.stagePath, project.progress.suffixOn,
                                 project.progress.suffixA, project.progress.suffixB};
  const std::string name =
      MakeReplayName(project.stage.path, source, LocalCalendarTime(),
                     [&project](const std::string& stored) { return project.root.Exists(stored); });
  if (name.empty()) {
    Report("replay not saved: the stage has no path");
    return true;
  }
  const std::optional<std::string> chosen = RunFileChooser(loop, ChooserKind::SaveReplay, name);
  // Leaving the chooser without a name still returns true, since the frame was spent on the dialog
  // and must not play on.
  if (!chosen) return true;
  const cSaveResult saved = SaveReplay(which, ReplayEnvOf(project, loop.TestPlay()), *chosen,
                                       ReplayLiveOf(project, session));
  if (saved.Ok()) Report("replay saved: %s", Cp932ToUtf8(*chosen).c_str());
  return true;
}

cStageReplay::FrameKeys cStageReplay::TakeFrameKeys() {
  cKeyState& keys = loop.Keys().Player(0);
  cReplaySession& session = loop.Replays();
  if (session.replays.playback) {
    // The devices were read this frame all the same; only their words are replaced.
    std::uint16_t direction = 0, buttons = 0;
    // When no frame is left this returns before the key words or their derived forms are touched.
    if (NextFrame(session.replays.current.keys, session.replays.cursor, direction, buttons) != 0)
      return FrameKeys::Exhausted;
    keys.direction = direction;
    keys.buttons = buttons;
  } else if (recording) {
    AppendFrame(session.replays.current.keys, keys.direction, keys.buttons);
  }
  // Derived after the words are final, so live and replayed frames go through the same steps and
  // the world sees the same edges for the same words.
  DeriveStageKeys(keys);
  return FrameKeys::Ready;
}

const cKeyState& cStageReplay::Keys() const {
  return loop.Keys().Player(0);
}

bool cStageReplay::ReloadStage() {
  cReplaySession& session = loop.Replays();
  cProject& project = loop.Project();
  return LoadReplayBytes(ReplayEnvOf(project, loop.TestPlay()), session.bytes, session.path,
                         ReplayLiveOf(project, session));
}

}  // namespace vex
