#include "shell/app.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/access_fault.h"
#include "core/cp932.h"
#include "core/messages.h"
#include "core/report_log.h"
#include "data/data_folders.h"
#include "data/path_helpers.h"
#include "data/progress_files.h"
#include "data/record_file.h"
#include "data/stage_loader.h"
#include "graphics/dd_device.h"
#include "graphics/png_writer.h"
#include "graphics/screen_fonts.h"
#include "graphics/system_surfaces.h"
#include "input/replay_file.h"
#include "scenes/play_start.h"
#include "scenes/scene_factory.h"
#include "shell/fps_display.h"
#include "shell/hash_log.h"
#include "shell/play_report.h"
#include "shell/system_report.h"
#include "shell/window_placement.h"
#include "stage/stage_world.h"

namespace vex {

namespace {

std::string AbsoluteFromCurrentDir(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return name;
  return std::string(cwd) + "/" + name;
}

void Fail(cAppOutcome& outcome, const std::string& reason) {
  std::fprintf(stderr, "vexplay: %s\n", reason.c_str());
  outcome.exitCode = 1;
  outcome.exitReason = "startup-failed";
}

}  // namespace

cApp::cApp(cCommandLine options, PlatformMaker makePlatform)
    : options(std::move(options)), makePlatform(std::move(makePlatform)) {}

cApp::~cApp() {
  // Put back what was there before the run (a test's report sink, say).
  if (!attached) return;
  AttachMessageHost(previousMessageHost);
  SetAccessFaultHandler(std::move(previousFaultHandler));
}

cAppOutcome cApp::Run() {
  cAppOutcome outcome;
  SetTraceLog(false, "EC_Game.txt");
  if (!CreateReportLog(AbsoluteFromCurrentDir("Report_Game.txt"))) {
    Fail(outcome, "cannot create Report_Game.txt in the game folder");
    return outcome;
  }
  Report("App : ver %s", kAppVersion);
  WriteSystemReport();

  platform = makePlatform(options);
  if (!platform) {
    ReportText("ウインドウが生成出来ません！");
    Fail(outcome, "the window could not be created (see Report_Game.txt)");
    return outcome;
  }
  cPlatform p = platform->Get();
  previousMessageHost = AttachMessageHost(&p.host);
  previousFaultHandler = SetAccessFaultHandler([](std::string_view text) {
    ReportText(text);
    PostClose();
  });
  attached = true;

  if (!TakeInstanceLock(p.host)) {
    if (startupCancelled) {
      outcome.exitReason = "cancelled";
    } else {
      Fail(outcome, "the running copy of this game could not be ended");
    }
    return outcome;
  }

  game = std::make_unique<cGame>(p, CreateScene);
  game->onCloseRequest = [this] { return OnCloseRequest(); };
  game->frameLimit = options.frames;
  game->testPlay = options.testPlay;
  game->fixedSeed = options.seed;
  if (options.headless) {
    game->scriptedFileChoice = options.open;
    game->scriptedSaveChoice = options.save;
  }
  // A headless run shows nothing unless its pictures are asked for.
  game->paintStage = !options.headless || !options.screenshot.empty() || !options.frameHash.empty();
  if (!options.until.empty() || options.untilReplayEnd)
    game->onStageEvent = [this](StageEvent event) { OnStageEvent(event); };
  if (!OpenFlowTrace(outcome)) return outcome;
  if (!OpenAudioLog(outcome)) return outcome;

  if (!InitGame()) {
    ExitGame();
    if (startupCancelled) {
      outcome.exitReason = "cancelled";
    } else {
      Fail(outcome, "start-up failed (see Report_Game.txt)");
    }
    return outcome;
  }

  if (!OpenHashLogs(outcome)) {
    ExitGame();
    return outcome;
  }
  windowReady = true;
  game->RunMainLoop();
  outcome.replayEnd = replayEnd;
  if (!untilReached.empty()) {
    outcome.exitReason = untilReached;
  } else {
    outcome.exitReason =
        (options.frames != 0 && game->framesRun >= options.frames) ? "frames" : "close";
  }
  Finish(outcome);
  ExitGame();
  return outcome;
}

bool cApp::OpenFlowTrace(cAppOutcome& outcome) {
  if (options.traceFlows.empty()) return true;
  flowTraceFile.reset(std::fopen(options.traceFlows.c_str(), "w"), [](std::FILE* f) {
    if (f) std::fclose(f);
  });
  if (!flowTraceFile) {
    Fail(outcome, "cannot write " + options.traceFlows);
    return false;
  }
  game->flowTrace = [file = flowTraceFile](std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), file.get());
    std::fputc('\n', file.get());
  };
  return true;
}

bool cApp::OpenAudioLog(cAppOutcome& outcome) {
  if (options.audioLog.empty()) return true;
  audioLogFile.reset(std::fopen(options.audioLog.c_str(), "w"), [](std::FILE* f) {
    if (f) std::fclose(f);
  });
  if (!audioLogFile) {
    Fail(outcome, "cannot write " + options.audioLog);
    return false;
  }
  game->gameAudio.SetLog([file = audioLogFile](const cAudioCall& call) {
    const std::string line = AudioCallLine(call);
    std::fwrite(line.data(), 1, line.size(), file.get());
    std::fputc('\n', file.get());
  });
  return true;
}

bool cApp::OpenHashLogs(cAppOutcome& outcome) {
  for (auto [path, log] :
       {std::pair{&options.stateHash, &stateHashes}, std::pair{&options.frameHash, &frameHashes}}) {
    if (!path->empty() && !log->Open(*path)) {
      Fail(outcome, "cannot write " + *path);
      return false;
    }
  }
  if (stateHashes.IsOpen() || frameHashes.IsOpen()) game->afterFrame = [this] { WriteHashes(); };
  return true;
}

// The world's line is written once per play frame; the picture's every frame.
void cApp::WriteHashes() {
  if (frameHashes.IsOpen()) frameHashes.Write(game->framesRun, HashPicture(DDPresentView()));
  if (!stateHashes.IsOpen()) return;
  const cScene* scene = game->sceneManager.Current();
  const cStageWorld* world = scene ? scene->World() : nullptr;
  if (!world) {
    lastHashedWorldFrame.reset();
    return;
  }
  if (lastHashedWorldFrame == world->FrameCount()) return;
  lastHashedWorldFrame = world->FrameCount();
  stateHashes.Write(world->FrameCount(), world->StateHash());
}

bool cApp::TakeInstanceLock(Host& host) {
  mkdir("user_data", 0755);
  const std::string lockPath = "user_data/vexplay.lock";
  auto result = instanceLock.TryAcquire(lockPath);
  if (result == cInstanceLock::Result::Acquired) return true;
  if (result == cInstanceLock::Result::Failed) {
    // Without a lock file (read-only folder) the game still runs; it only cannot
    // guard against a second copy.
    Report("instance lock unavailable: %s", lockPath.c_str());
    return true;
  }
  auto answer = host.MessageBox(
      "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\nWould you like to "
      "restart the game?",
      "二重起動", MessageBoxType::YesNo);
  if (answer != MessageBoxResult::Yes) {
    startupCancelled = true;
    return false;
  }
  if (!instanceLock.EndHolder(500)) {
    host.MessageBox("プログラムの終了に失敗しました。", "二重起動", MessageBoxType::Ok);
    return false;
  }
  // The ended copy releases its lock as it exits; allow it a moment to do so.
  for (int tries = 0; tries < 200; ++tries) {
    if (instanceLock.TryAcquire(lockPath) == cInstanceLock::Result::Acquired) return true;
    usleep(10000);
  }
  host.MessageBox("プログラムの終了に失敗しました。", "二重起動", MessageBoxType::Ok);
  return false;
}

// Each step brings one subsystem up; the order matters (later steps read what
// earlier ones loaded).
bool cApp::InitGame() {
  cGame& g = *game;
  if (!PrepareProjectData()) return false;
  CreateDataFolders(g.project.root);
  if (!LoadProjectDatabases()) return false;
  g.project.databases.BuildLookups();
  if (!LoadSystemData()) return false;
  // A run asked to record keeps its attempts whatever the project says.
  if (!options.record.empty()) g.project.systemData.recordReplays = 1;
  g.sceneManager.m_nFps = 60;
  g.showFps = options.showFps >= 0 ? options.showFps : 0;
  g.host.SetTitle(Cp932ToUtf8(g.project.systemData.gameTitle));
  if (!StartGraphics()) return false;
  // After the device: a fallback start releases it, and the root with it.
  DDSetImageRoot(g.project.root);
  // A size chosen with --scale wins over the saved one.
  RestoreWindowPlacement(g.host, g.project.root, options.scale == 0);
  WriteDisplayReport(g.host, g.host.IsWindowed());
  Trace("DDInit成功");
  if (!LoadSystemImages()) return false;
  if (!CreateFonts()) return false;
  g.keyInput.Init();
  LoadKeyConfig(g.project.root, g.keyInput.keyConfig);
  LoadOptions(g.project.userFiles, g.project.options);
  g.gameAudio.Start(options.mute);
  if (!LoadWorldMap()) return false;
  if (!LoadCommonPalette()) return false;
  return StartDirectPlay();
}

bool cApp::PrepareProjectData() {
  const ProjectDataStatus status = EnsureProjectData(game->project.root);
  if (status == ProjectDataStatus::Ready) return true;
  // The player's "no" also shows the message, but ends the run as a cancel (exit 0).
  startupCancelled = status == ProjectDataStatus::Cancelled;
  ReportError("「data」フォルダの作成に失敗…\n「default」フォルダに問題がある可能性があります。");
  return false;
}

bool cApp::LoadProjectDatabases() {
  if (LoadDatabases(game->project.root, game->project.databases).ok) return true;
  ReportError("データベースの読み込みに失敗…");
  return false;
}

bool cApp::LoadSystemData() {
  const std::string_view path = names::kSystemData;
  const cLoadResult loaded = LoadFile(game->project.root, path, game->project.systemData);
  if (loaded.Ok()) return true;
  const std::string shown = Cp932ToUtf8(path);
  if (loaded.status == LoadStatus::TooNew) {
    ReportError(
        "%s の読み込みに失敗…\n実行ファイル(.exe)より上位のバージョンのファイルは使用できません。",
        shown.c_str());
  } else {
    ReportError("%s の読み込みに失敗…", shown.c_str());
  }
  Report("  %s", loaded.Describe().c_str());
  return false;
}

bool cApp::LoadWorldMap() {
  const std::string_view path = names::kWorldMap;
  const cLoadResult loaded = LoadFile(game->project.root, path, game->project.worldMap);
  if (loaded.Ok()) return true;
  ReportError("%s のロードに失敗！", Cp932ToUtf8(path).c_str());
  Report("  %s", loaded.Describe().c_str());
  return false;
}

bool cApp::LoadCommonPalette() {
  const cLoadResult loaded =
      vex::LoadCommonPalette(game->project.root, game->project.commonPalette);
  if (loaded.Ok()) return true;
  ReportError("%s のロードに失敗！", Cp932ToUtf8(names::kCommonPalette).c_str());
  Report("  %s", loaded.Describe().c_str());
  return false;
}

// A stage named on the command line is played at once, with the title as the
// scene to return to. A name with no stage file behind it is reported and the
// game starts at the title instead.
bool cApp::StartDirectPlay() {
  cGame& g = *game;
  if (!options.replay.empty()) return StartReplay();
  const std::string& freeStage = options.stageFile;
  if (freeStage.empty()) return true;
  if (!FindNewestVersionedFile(g.project.root, freeStage, names::kStageExtension,
                               PathOrigin::User)) {
    ReportTrace("「%s」の読み込みに失敗しました！", Cp932ToUtf8(freeStage).c_str());
    options.stageFile.clear();
    return true;
  }
  // Free play of the named stage, as if the title's free play had chosen it:
  // its part series and lives without end come with it.
  g.play.directPlay = 1;
  g.play.lastTitleItem = kTitleFree;
  SetPlayMode(g.play, g.project.systemData, kPlayModeFree);
  if (!StartFreeStage(g.project, g.play, g.testPlay, freeStage, true)) return false;
  Report("stage %s loaded for direct play", Cp932ToUtf8(g.project.stage.path).c_str());
  g.sceneManager.m_nScene = SCENE_STAGE;
  g.sceneManager.m_nPrevScene = SCENE_TITLE;
  return true;
}

// A replay named on the command line is played back at once, with the title as
// the scene to return to. Its bytes are kept: every restart reads the stage
// from them again.
bool cApp::StartReplay() {
  cGame& g = *game;
  cReplaySession& session = g.replaySession;
  const cReplayEnv env = ReplayEnvOf(g.project, g.testPlay);
  const cReplayLive live = ReplayLiveOf(g.project, session);
  if (!LoadReplay(env, options.replay, live, &session.bytes)) return false;
  session.path = options.replay;
  session.replays.playback = true;
  g.play.lastTitleItem = kTitleReplay;
  SetPlayMode(g.play, g.project.systemData, kPlayModeReplay);
  Report("replay %s loaded for playback", options.replay.c_str());
  if (options.untilReplayEnd) {
    // A replay that never ends (a stage that will not start, say) stops at
    // twice its length and the longest start and end screens.
    std::uint64_t keyFrames = 0;
    for (const std::int32_t run : session.replays.current.keys.dirRuns)
      keyFrames += static_cast<std::uint64_t>(std::max(run, 0));
    game->frameLimit = 2 * keyFrames + 100000;
  }
  g.sceneManager.m_nScene = SCENE_STAGE;
  g.sceneManager.m_nPrevScene = SCENE_TITLE;
  return true;
}

void cApp::OnStageEvent(StageEvent event) {
  if (options.untilReplayEnd) {
    NoteReplayEnd(event);
    return;
  }
  static constexpr std::pair<StageEvent, const char*> kNames[] = {
      {StageEvent::Clear, "clear"}, {StageEvent::Miss, "miss"}, {StageEvent::HandOver, "end"}};
  for (const auto& [kind, name] : kNames) {
    if (kind != event || options.until != name || !untilReached.empty()) continue;
    untilReached = name;
    game->closing = true;
    // A miss restarts the stage within this frame and begins a new attempt:
    // the one asked for is the one that just ended.
    if (!options.record.empty()) SaveRecordedReplay();
  }
}

// A replay ends at its first miss or clear, or where its keys run out; the
// stage would start again at once, so the world is taken as it stands.
void cApp::NoteReplayEnd(StageEvent event) {
  static constexpr std::pair<StageEvent, const char*> kEnds[] = {
      {StageEvent::ReplayEnd, "keys"}, {StageEvent::Miss, "miss"}, {StageEvent::Clear, "clear"}};
  if (replayEnd) return;
  const cScene* scene = game->sceneManager.Current();
  const cStageWorld* world = scene ? scene->World() : nullptr;
  for (const auto& [kind, name] : kEnds) {
    if (kind != event || !world) continue;
    replayEnd =
        cAppOutcome::cReplayEnd{name, world->FrameCount(), world->StateHash(), world->PaceRate()};
    untilReached = name;
    game->closing = true;
  }
}

// The current attempt as a replay file (--record), saved once as the run
// ends; a failure only sets the exit code.
void cApp::SaveRecordedReplay() {
  if (recordSaved) return;
  recordSaved = true;
  cGame& g = *game;
  cReplaySession& session = g.replaySession;
  const cReplayEnv env = ReplayEnvOf(g.project, g.testPlay);
  const cReplayLive live = ReplayLiveOf(g.project, session);
  if (session.replays.Attempt(kReplayCurrent).keys.Empty()) {
    std::fprintf(stderr, "vexplay: no attempt was recorded; %s not written\n",
                 options.record.c_str());
    recordFailed = true;
    return;
  }
  if (!SaveReplay(kReplayCurrent, env, options.record, live).Ok()) {
    std::fprintf(stderr, "vexplay: cannot write the replay %s\n", options.record.c_str());
    recordFailed = true;
  }
}

// The drawing device in the screen mode of System.ini (its defaults until the
// file is read); a failed accelerated start falls back to the software renderer.
bool cApp::StartGraphics() {
  cGame& g = *game;
  DDDisplayMode mode = DDDecideDisplayMode(DDScreenSettings{});
  if (DDInit(mode, g.presenter, g.host)) return true;
  if (mode.useDirect3D) {
    DDRelease();
    mode.useDirect3D = false;
    if (DDInit(mode, g.presenter, g.host)) return true;
  }
  ReportTrace("DDInit失敗");
  return false;
}

// The system palette, the transparent colour and the two images every scene
// needs. A game folder without the palette image starts without system images.
bool cApp::LoadSystemImages() {
  if (!DDSystemImagesPresent()) {
    Report("%s not found: starting without system images", kSystemSurfaceTable[0].fileName);
    return true;
  }
  const cSystemData& system = game->project.systemData;
  const cSystemData::cRgb key = system.TransparentColour();
  if (!DDLoadSystemPalette(system.imageColourMode, static_cast<std::uint8_t>(key.red),
                           static_cast<std::uint8_t>(key.green),
                           static_cast<std::uint8_t>(key.blue)))
    return false;
  static constexpr int kEveryScene[] = {1, 50};
  return DDLoadSystemSurfaces(kEveryScene);
}

// The three screen fonts in the project's face. System.ini's cache settings are
// those of a new project until that file is read.
bool cApp::CreateFonts() {
  cGame& g = *game;
  cScreenFontSettings settings;
  settings.fontFace = g.project.systemData.fontFace;
  settings.fontFlagMiddle = g.project.systemData.fontFlagMiddle;
  settings.fontFlagSmall = g.project.systemData.fontFlagSmall;
  settings.direct3D = DDContext().mode.useDirect3D;
  if (!CreateScreenFonts(settings)) return false;
  g.fpsPainter = [&g](int fps, int averageMs) {
    DrawFrameRate(&g.backBuffer, g.showFps, fps, averageMs);
  };
  return true;
}

void cApp::ExitGame() {
  if (DDContext().initialised) {
    Report("Font10 : %d", ScreenFont(FONT_SMALL).CacheCount());
    Report("Font16 : %d", ScreenFont(FONT_MIDDLE).CacheCount());
  }
  if (game) {
    game->gameAudio.Shutdown();
    game->sceneManager.DestroyAll();
    game->fpsPainter = nullptr;
  }
  ReleaseScreenFonts();
  DDRelease();
}

bool ShouldAskBeforeClosing(const cGame& g) {
  return !g.host.CloseIsForced() && !g.DirectPlay() && !g.testPlay && g.host.IsWindowed() &&
         g.sceneManager.m_nScene != SCENE_TITLE;
}

bool cApp::OnCloseRequest() {
  cGame& g = *game;
  Host& host = g.host;
  if (ShouldAskBeforeClosing(g)) {
    if (host.MessageBox("終了しますか？\n", "終了確認", MessageBoxType::YesNo) !=
        MessageBoxResult::Yes)
      return false;
  }
  if (windowReady) SaveWindowPlacement(host, g.project.root);
  if (g.nestedDepth > 0) Report("WM_CLOSE thPause.m_hThread");
  Report("WM_CLOSE 成功！");
  return true;
}

void cApp::Finish(cAppOutcome& outcome) {
  outcome.frames = game->framesRun;
  outcome.scene = game->sceneManager.m_nScene;
  outcome.mode = game->play.mode;
  outcome.cursor = MenuCursorRow(*game);
  outcome.direction = game->keyInput.Player(0).direction;
  outcome.buttons = game->keyInput.Player(0).buttons;
  if (game->project.stage.loaded) outcome.stage = Cp932ToUtf8(game->project.stage.path);
  outcome.play = MakePlayReport(*game);
  outcome.map = MapReportJson(*game);
  outcome.sounds = game->gameAudio.SoundsPlayed();
  outcome.music = Cp932ToUtf8(game->gameAudio.Music().PlayingFile());
  if (!options.record.empty()) SaveRecordedReplay();
  if (recordFailed) outcome.exitCode = 1;
  if (!options.screenshot.empty()) {
    // In a window the picture is the one on the screen, read back from it.
    cFrameView view = game->backBuffer.image.View();
    std::vector<std::uint32_t> shown;
    if (!options.headless && game->presenter.Capture(shown)) {
      view = {shown.data(), 640, 480, 640 * 4};
      Report("Screenshot : presenter");
    } else {
      Report("Screenshot : back buffer");
    }
    if (!WritePng(options.screenshot, view))
      std::fprintf(stderr, "vexplay: cannot write screenshot %s\n", options.screenshot.c_str());
  }
}

std::string SummaryLine(const cAppOutcome& outcome) {
  nlohmann::ordered_json summary;
  summary["frames"] = outcome.frames;
  summary["scene"] = outcome.scene;
  summary["exit"] = outcome.exitReason;
  summary["code"] = outcome.exitCode;
  summary["dir"] = outcome.direction;
  summary["buttons"] = outcome.buttons;
  summary["mode"] = outcome.mode;
  if (outcome.cursor) summary["cursor"] = *outcome.cursor;
  if (!outcome.stage.empty()) summary["stage"] = outcome.stage;
  if (outcome.play) summary["play"] = PlayReportJson(*outcome.play);
  if (outcome.map) summary["map"] = *outcome.map;
  summary["sounds"] = outcome.sounds;
  summary["music"] = outcome.music;
  return summary.dump();
}

}  // namespace vex
