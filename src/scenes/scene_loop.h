#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "audio/audio.h"

namespace vex {

class Host;
class cCursorStack;
class cKeyInput;
class cProject;
struct cPlayState;
struct cReplaySession;
struct DDSURFACEDATA;

// What a stage tells the loop as it plays (scripted runs stop at one of them).
enum class StageEvent {
  Clear,      // the stage was cleared: its result screen begins
  Miss,       // the hero's death has played out
  HandOver,   // the stage scene hands over to the next scene
  ReplayEnd,  // a replay's keys ran out: its stage starts again
};

// The scene kinds the scene manager switches between, and the frame rate it
// paces to. Scenes write them to leave; the manager acts at the next frame.
struct cSceneSlots {
  int m_nScene = 0;
  int m_nNextScene = 0;
  int m_nPrevScene = 0;
  int m_nFps = 60;
};

// What a scene asks of the frame loop that runs it. The shell implements it,
// so scenes never see the shell.
class cSceneLoop {
 public:
  virtual ~cSceneLoop() = default;

  virtual cProject& Project() = 0;
  // The drawing device's back buffer; every scene draws into it.
  virtual DDSURFACEDATA& BackBuffer() = 0;
  // The players' key words of this frame.
  virtual cKeyInput& Keys() = 0;
  // Keys outside the players' words (SPACE, F1..F3), by Windows key code.
  virtual bool KeyDown(int virtualKey) const = 0;
  // Message boxes and dialogs.
  virtual Host& Window() = 0;
  virtual cAudio& Audio() = 0;
  virtual cSceneSlots& Slots() = 0;
  // The run's play mode and the menus' cursors, shared by every scene.
  virtual cPlayState& Play() = 0;
  virtual cCursorStack& Cursors() = 0;
  // Runs frames (input, body, present) until the body returns false or the
  // program closes: the pauses that keep the screen alive while a scene waits.
  virtual void RunNestedLoop(const std::function<bool()>& body) = 0;
  // The seed of the next stage set-up: fixed by the command line, else the clock.
  virtual std::uint32_t NextStageSeed() = 0;
  // Started straight into a command-line stage; started by the authoring tool.
  virtual bool DirectPlay() const = 0;
  virtual bool TestPlay() const = 0;
  // The recorded attempts and the replay being played back; they outlive scenes.
  virtual cReplaySession& Replays() = 0;
  virtual void NoteStageEvent(StageEvent) {}
  // False when no one will see the play field: the stage is then not drawn.
  virtual bool PaintsStage() const { return true; }
  // Headless runs answer the file chooser from the command line: the file to
  // open (empty: cancelled), the file to save to (empty: the proposed name).
  // nullopt: the player chooses on the screen.
  virtual std::optional<std::string> ScriptedFileChoice() const { return std::nullopt; }
  // While set, a close request (Escape, the window's close button) calls it
  // instead of closing: a window over the game takes Escape as its cancel.
  virtual void SetCloseRedirect(std::function<void()>) {}
  virtual std::optional<std::string> ScriptedSaveChoice() const { return std::nullopt; }
  // Where the authors' trace of flows goes (--trace-flows); empty for none.
  virtual std::function<void(std::string_view)> FlowTrace() const { return {}; }
};

}  // namespace vex
