#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "audio/audio.h"
#include "data/project.h"
#include "graphics/dd_surface.h"
#include "input/key_input.h"
#include "platform/platform_set.h"
#include "scenes/menu_cursor.h"
#include "scenes/play_mode.h"
#include "scenes/scene_loop.h"
#include "scenes/stage_replay.h"
#include "shell/frame_pacer.h"
#include "shell/scene_manager.h"

namespace vex {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The running game: the platform, the loaded project, the back buffer and the
// frame loop that runs the scenes. Lives for one run of the program.
class cGame : public cSceneLoop {
 public:
  cGame(const cPlatform& platform, SceneFactory factory);

  // Frame helpers shared by the main loop and the nested loops.
  void FrameStart();
  void PollInput();
  void Present();
  void DrawFps(int fps, int averageMs);

  // Pumps window events and acts on a close request. True while the loop may go on.
  bool PumpAndCheck();
  // Runs frames until the body returns false or the program is closing: the
  // nested loops (pause, ranking) keep drawing while their starter waits.
  void RunNestedLoop(const std::function<bool()>& body) override;
  // The main loop: scene-manager frames until the program is closing.
  void RunMainLoop();

  // What scenes see of the game.
  cProject& Project() override { return project; }
  DDSURFACEDATA& BackBuffer() override { return backBuffer; }
  cKeyInput& Keys() override { return keyInput; }
  bool KeyDown(int virtualKey) const override;
  Host& Window() override { return host; }
  cAudio& Audio() override { return gameAudio; }
  cSceneSlots& Slots() override { return sceneManager; }
  cPlayState& Play() override { return play; }
  cCursorStack& Cursors() override { return cursors; }
  std::uint32_t NextStageSeed() override;
  bool DirectPlay() const override { return play.directPlay != 0; }
  std::function<void(std::string_view)> FlowTrace() const override { return flowTrace; }
  bool TestPlay() const override { return testPlay; }
  bool PaintsStage() const override { return paintStage; }
  cReplaySession& Replays() override { return replaySession; }
  std::optional<std::string> ScriptedFileChoice() const override { return scriptedFileChoice; }
  void SetCloseRedirect(std::function<void()> redirect) override {
    closeRedirect = std::move(redirect);
  }
  std::optional<std::string> ScriptedSaveChoice() const override { return scriptedSaveChoice; }
  void NoteStageEvent(StageEvent event) override {
    if (onStageEvent) onStageEvent(event);
  }

  Host& host;
  Presenter& presenter;
  Clock& clock;
  InputDevices& input;
  AudioBackend& audio;

  cProject project;
  // Sound effects and music over the platform's back end.
  cAudio gameAudio{audio, project};
  // The drawing device's back buffer (every scene draws into it).
  DDSURFACEDATA& backBuffer;
  cInputSnapshot inputSnapshot;
  cKeyInput keyInput;
  cReplaySession replaySession;
  cPlayState play;
  cCursorStack cursors;
  cFramePacer pacer;
  cFrameStopwatch stopwatch;

  // Called when a close was requested; returns true when the program is to close.
  std::function<bool()> onCloseRequest;
  // Takes close requests while a chooser is open.
  std::function<void()> closeRedirect;
  // Draws the FPS line; set by the text layer.
  std::function<void(int fps, int averageMs)> fpsPainter;
  // Called after each presented frame of the main loop (state and frame hashes).
  std::function<void()> afterFrame;
  // Told what the stage in play does (--until).
  std::function<void(StageEvent)> onStageEvent;

  // One line per flow started and command begun (--trace-flows).
  std::function<void(std::string_view)> flowTrace;
  // Set in headless runs: what the file chooser answers (--open and --save, or empty).
  std::optional<std::string> scriptedFileChoice;
  std::optional<std::string> scriptedSaveChoice;
  // Stage set-ups take this seed instead of the clock (--seed).
  std::optional<std::uint32_t> fixedSeed;
  int showFps = 0;
  bool testPlay = false;
  bool paintStage = true;
  bool closing = false;
  int nestedDepth = 0;
  std::uint64_t framesRun = 0;
  // Ends the run normally after this many presented frames (0 = no limit).
  std::uint64_t frameLimit = 0;

  // Declared last: scenes refer to the members above while they are destroyed.
  cSceneManager sceneManager;
};

}  // namespace vex
