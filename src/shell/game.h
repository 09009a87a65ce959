#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/random.h"
#include "data/common_palette.h"
#include "data/databases.h"
#include "data/game_progress.h"
#include "data/game_root.h"
#include "data/option_data.h"
#include "data/stage_data.h"
#include "data/system_data.h"
#include "data/user_files.h"
#include "data/world_map.h"
#include "graphics/dd_surface.h"
#include "input/key_input.h"
#include "platform/host.h"
#include "shell/frame_pacer.h"
#include "shell/scene_manager.h"

namespace vex {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The machine a game runs on: the host interfaces of one run.
struct Platform {
  Host& host;
  Presenter& presenter;
  Clock& clock;
  InputDevices& input;
};

// The running game: the platform, the back buffer, the scene manager and the
// process-wide state every scene shares. Lives for one run of the program.
class cGame {
 public:
  cGame(const Platform& platform, SceneFactory factory);

  // Frame helpers shared by the main loop and the nested loops.
  void FrameStart();
  void PollInput();
  void Present();
  void DrawFps(int fps, int averageMs);

  // Pumps window events and acts on a close request. True while the loop may go on.
  bool PumpAndCheck();
  // Runs frames until the body returns false or the program is closing: the
  // nested loops (pause, ranking) keep drawing while their starter waits.
  void RunNestedLoop(const std::function<bool()>& body);
  // The main loop: scene-manager frames until the program is closing.
  void RunMainLoop();

  Host& host;
  Presenter& presenter;
  Clock& clock;
  InputDevices& input;

  // The game folder: the current directory of the run.
  cGameRoot root;
  // The player's files under user_data (saves, challenge record, options).
  cUserFiles userFiles{root};
  // The drawing device's back buffer (every scene draws into it).
  DDSURFACEDATA& backBuffer;
  InputSnapshot inputSnapshot;
  cKeyInput keyInput;
  cRandom random;
  // The project: loaded at start-up, read-only afterwards.
  cDatabases databases;
  cSystemData systemData;
  // Read at start-up, never written.
  cWorldMap worldMap;
  cCommonPalette commonPalette;
  // The stage being played; the copy of its settings a restart begins from;
  // its hero placement as loaded.
  cStageData stage;
  cStageData pristineStage;
  cCharaData heroPlacement;
  // The run's progress (saved to slots and the challenge file) and the player's options.
  cGameProgress progress;
  cOptionData options;
  cFramePacer pacer;
  cFrameStopwatch stopwatch;

  // Called when a close was requested; returns true when the program is to close.
  std::function<bool()> onCloseRequest;
  // Draws the FPS line; set by the text layer.
  std::function<void(int fps, int averageMs)> fpsPainter;

  int showFps = 0;
  bool directPlay = false;
  bool testPlay = false;
  bool closing = false;
  int nestedDepth = 0;
  std::uint64_t framesRun = 0;
  // Ends the run normally after this many presented frames (0 = no limit).
  std::uint64_t frameLimit = 0;

  // Declared last: scenes refer to the members above while they are destroyed.
  cSceneManager sceneManager;
};

}  // namespace vex
