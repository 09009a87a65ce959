#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/access_fault.h"
#include "core/messages.h"
#include "platform/platform_set.h"
#include "shell/command_line.h"
#include "shell/game.h"
#include "shell/hash_log.h"
#include "shell/play_report.h"
#include "shell/single_instance.h"

namespace vex {

inline constexpr const char* kAppVersion = "876";

struct cAppOutcome {
  int exitCode = 0;
  // "frames", "close", "cancelled", "startup-failed"; with --until "clear",
  // "miss" or "end".
  std::string exitReason;
  std::uint64_t frames = 0;
  int scene = 0;
  // The play mode, and the menu cursor's row on the title and challenge scenes.
  int mode = 0;
  std::optional<int> cursor;
  // Player 0's key words on the last frame.
  int direction = 0;
  int buttons = 0;
  // The stage loaded for direct play ("" when none).
  std::string stage;
  // The stage in play when the run ended.
  std::optional<cPlayReport> play;
  // The world map while the story is shown.
  std::optional<nlohmann::ordered_json> map;
  // Sound effects played, and the tune playing at the end ("" none).
  std::uint64_t sounds = 0;
  std::string music;
  // Where the replay in playback ended (untilReplayEnd): "keys", "miss" or
  // "clear", and the world as it stood then.
  struct cReplayEnd {
    std::string how;
    std::uint64_t frames = 0;
    std::uint64_t hash = 0;
    int rate = 60;  // play frames a second
  };
  std::optional<cReplayEnd> replayEnd;
};

// The exit question is asked in windowed mode outside the title, unless the game
// was started straight into a stage, by the authoring tool, or is being ended by
// a second copy.
bool ShouldAskBeforeClosing(const cGame& game);

// One JSON line describing how a run ended (the --summary output).
std::string SummaryLine(const cAppOutcome& outcome);

// The process from start to exit: report log, single-instance rule, start-up,
// the frame loop, the close protocol and shutdown.
class cApp {
 public:
  using PlatformMaker = std::function<std::unique_ptr<cPlatformSet>(const cCommandLine&)>;

  cApp(cCommandLine options, PlatformMaker makePlatform);
  ~cApp();

  // Runs the whole program; the current directory must be the game folder.
  cAppOutcome Run();
  cGame* Game() { return game.get(); }

 private:
  bool TakeInstanceLock(Host& host);
  bool InitGame();
  bool PrepareProjectData();
  bool LoadProjectDatabases();
  bool LoadSystemData();
  bool StartGraphics();
  bool LoadSystemImages();
  bool CreateFonts();
  bool LoadWorldMap();
  bool LoadCommonPalette();
  bool StartDirectPlay();
  bool StartReplay();
  void OnStageEvent(StageEvent event);
  void NoteReplayEnd(StageEvent event);
  void SaveRecordedReplay();
  void ExitGame();
  bool OnCloseRequest();
  void Finish(cAppOutcome& outcome);
  bool OpenHashLogs(cAppOutcome& outcome);
  bool OpenFlowTrace(cAppOutcome& outcome);
  bool OpenAudioLog(cAppOutcome& outcome);
  void WriteHashes();

  cCommandLine options;
  PlatformMaker makePlatform;
  std::unique_ptr<cPlatformSet> platform;
  std::unique_ptr<cGame> game;
  cInstanceLock instanceLock;
  bool startupCancelled = false;
  // Shared with the game's trace function, which may outlive a scene.
  std::shared_ptr<std::FILE> flowTraceFile;
  std::shared_ptr<std::FILE> audioLogFile;
  cHashLog stateHashes;
  cHashLog frameHashes;
  std::optional<std::uint64_t> lastHashedWorldFrame;
  // The --until stop that ended the run ("" none).
  std::string untilReached;
  std::optional<cAppOutcome::cReplayEnd> replayEnd;
  bool recordSaved = false;
  bool recordFailed = false;
  // What the run replaced, restored when it ends.
  bool attached = false;
  cMessageHost* previousMessageHost = nullptr;
  AccessFaultHandler previousFaultHandler;
  // Start-up succeeded: the window's place is worth keeping at close.
  bool windowReady = false;
};

}  // namespace vex
