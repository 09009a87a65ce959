#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/command_line.h"
#include "shell/game.h"
#include "shell/single_instance.h"

namespace vex {

inline constexpr const char* kAppVersion = "876";

// Owns the host interfaces of one run (SDL or headless).
class cPlatformSet {
 public:
  virtual ~cPlatformSet() = default;
  virtual Platform Get() = 0;
};

struct AppOutcome {
  int exitCode = 0;
  std::string exitReason;  // "frames", "close", "cancelled", "startup-failed"
  std::uint64_t frames = 0;
  int scene = 0;
  // Player 0's key words on the last frame.
  int direction = 0;
  int buttons = 0;
  // The stage loaded for direct play ("" when none).
  std::string stage;
};

// The exit question is asked in windowed mode outside the title, unless the game
// was started straight into a stage, by the authoring tool, or is being ended by
// a second copy.
bool ShouldAskBeforeClosing(const cGame& game);

// One JSON line describing how a run ended (the --summary output).
std::string SummaryLine(const AppOutcome& outcome);

// The process from start to exit: report log, single-instance rule, start-up,
// the frame loop, the close protocol and shutdown.
class cApp {
 public:
  using PlatformMaker = std::function<std::unique_ptr<cPlatformSet>(const CommandLine&)>;

  cApp(CommandLine options, PlatformMaker makePlatform);
  ~cApp();

  // Runs the whole program; the current directory must be the game folder.
  AppOutcome Run();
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
  void ExitGame();
  bool OnCloseRequest();
  void Finish(AppOutcome& outcome);

  CommandLine options;
  PlatformMaker makePlatform;
  std::unique_ptr<cPlatformSet> platform;
  std::unique_ptr<cGame> game;
  cInstanceLock instanceLock;
  bool startupCancelled = false;
  // Start-up succeeded: the window's place is worth keeping at close.
  bool windowReady = false;
};

}  // namespace vex
