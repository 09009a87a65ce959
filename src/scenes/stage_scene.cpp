/*
 * Runs a stage from fade-in to fade-out as a set of screens: start picture, play, pause, stage
 * end, retry menu and game over. Enter prepares the run and builds the world once, and SetStage
 * begins each attempt. PlayFrame then feeds the world its keys and turns the end it reports into a
 * restart, another screen or the stage's result. GoTo switches screens and clears their shared
 * counters, while Leave starts the way out that FadeOut completes. Lives, scores and the stage
 * itself are kept in the project, so they survive from one attempt to the next.
 */
#include "scenes/stage_scene.h"

#include <algorithm>
#include <string>

#include "core/cp932.h"
#include "core/messages.h"
#include "core/report_log.h"
#include "data/project.h"
#include "data/stage_loader.h"
#include "graphics/dd_draw.h"
#include "graphics/screen_fonts.h"
#include "graphics/system_surfaces.h"
#include "input/key_config.h"
#include "input/key_input.h"
#include "platform/host.h"
#include "scenes/menu_scene.h"
#include "scenes/play_start.h"
#include "scenes/stage_menus.h"
#include "scenes/stage_pictures.h"
#include "scenes/stage_result.h"

namespace vex {

namespace {

// System sounds of the stage's own (the menus' are shared with them).
constexpr int kSoundPause = kSoundMenu;
constexpr int kSoundStageEnd = 14;
constexpr int kSoundExtraLife = 15;

// Every screen but play is paced at this rate.
constexpr int kMenuRate = 60;
constexpr int kScreenCentreX = 320;
constexpr int kScreenCentreY = 240;

// At 60 frames a second each start picture stays for about 1.3 seconds.
constexpr int kStartPictureFrames = 80;
// The result screen's counter grows by this per frame and waits for the key from kStageEndReady.
constexpr int kStageEndStep = 4;
// The counter gets here in 200 / 4 = 50 frames, a little under a second, before the result screen
// can be left.
constexpr int kStageEndReady = 200;
constexpr int kRankingHintText = 28;
constexpr int kRankingHintY = 456;

}  // namespace

cStageScene::cStageScene(cSceneLoop& loop, int kind) : cScene(loop, kind), replay(loop) {}

// The mode comes from the replay state first, so code that asks for it sees kPlayModeReplay during
// playback even if the run began as story or challenge.
cPlayContext cStageScene::PlayContext() const {
  // A replay in playback is one whatever mode the run was in.
  return {replay.Playback() ? kPlayModeReplay : loop.Play().mode, loop.DirectPlay(),
          loop.TestPlay()};
}

int cStageScene::Frame() {
  // Read before the screen runs, because play may afterwards mask the decide button or replace
  // player 0's words with the replay's. The menus therefore follow the real device.
  ReadMenuKeys(loop.Keys().Player(0), menuKeys);
  const int result = cScene::Frame();
  // Play runs at the stage's own rate; every other screen at 60.
  loop.Slots().m_nFps = subState == kStagePlay && world ? world->PaceRate() : kMenuRate;
  return result;
}

void cStageScene::Enter() {
  DDClear(&loop.BackBuffer(), 0);
  GoTo(kStageFadeIn);
  nextPartLoaded = false;
  rankingSlots.fill(0);
  rankingValues.fill(0);
  cProject& project = loop.Project();
  // Without a loaded stage the world is not set up here; the screens test for a missing world
  // themselves.
  if (!project.stage.loaded) return;
  // Coming from the stage scene itself means a next part or another go, and the totals and lives
  // then run on. Any other scene starts a new run.
  if (loop.Slots().m_nPrevScene != SCENE_STAGE) {
    // A game folder without system images plays without them, as it started.
    static constexpr int kStageImages[] = {kWindowImage, kWordSheetSurface};
    if (DDSystemImagesPresent() && !DDLoadSystemSurfaces(kStageImages)) PostClose();
    ResetRun();
  }
  // Has to follow ResetRun, so that the copy holds the lives after one was put in play: with 3
  // lives at the start, both livesLeft and the copy are 2.
  TakeStageStartCopies();
  // The world is built on the first entry and reused afterwards; SetStage below puts it on the
  // current stage. The wait host makes its waits run through WaitFrame.
  if (!world) {
    world.emplace(project);
    world->Shows().SetWaitHost(this);
  }
  SetStage(replay.Playback(), true);
}

// A run that comes from another scene starts its counters afresh and puts one
// of its lives in play.
void cStageScene::ResetRun() {
  cGameProgress& progress = loop.Project().progress;
  progress.score = 0;
  progress.totalScore = 0;
  progress.totalTimeLeft = 0;
  progress.totalClearTime = 0;
  progress.totalHP = 0;
  progress.totalSP = 0;
  // A stage from the command line is played with infinite lives.
  if (loop.DirectPlay()) progress.livesAtStart = kInfiniteLives;
  progress.livesLeft = progress.livesAtStart;
  progress.nextStartOn = 0;
  qualifies = false;
  registered = false;
  // In playback the current replay is the one to be shown, so it must not be emptied.
  if (!replay.Playback()) {
    cGameReplays& replays = loop.Replays().replays;
    replays.current = {};
    replays.previous = {};
  }
  // kInfiniteLives is a marker, not a number to count down from.
  if (progress.livesLeft != kInfiniteLives) --progress.livesLeft;
}

// Every set-up of a stage that takes the hero over starts from the carried
// status: the placement a restart copies back takes it too.
cCarriedGauges cStageScene::TakeOverHero() {
  cProject& project = loop.Project();
  // The first call prepares the pristine copy and the hero placement, and its gauges are dropped;
  // the second, on the stage in play, gives the gauges the caller uses.
  TakeOverHeroStatus(project.progress, project.pristineStage, project.heroPlacement);
  const int heroIndex = project.stage.FindHeroPlacement();
  // A stage with no hero placed writes the character fields into a throwaway record, while the
  // time and music still reach the stage.
  cCharaData scratch;
  cCharaData& placed =
      heroIndex >= 0 ? project.stage.charas[static_cast<std::size_t>(heroIndex)] : scratch;
  return TakeOverHeroStatus(project.progress, project.stage, placed);
}

// What a replayed clear puts back: the progress as the stage began.
void cStageScene::TakeStageStartCopies() {
  cGameProgress& progress = loop.Project().progress;
  progress.commonVariablesAtStart = progress.commonVariables;
  progress.livesAtStageStart = progress.livesLeft;
  progress.totalScoreAtStageStart = progress.totalScore;
}

void cStageScene::SetStage(bool bLoadStage, bool keepMusic) {
  if (!world) return;
  Report("In SetStage bLoadStage = %d", bLoadStage ? 1 : 0);
  cProject& project = loop.Project();
  const bool playback = replay.Playback();
  // A replay that cannot be read again leaves the stage as it was, after its error box.
  if (bLoadStage && playback) replay.ReloadStage();
  const std::uint32_t seed = replay.BeginAttempt();
  world->SetFlowTrace(loop.FlowTrace());
  world->SetLivesLeft(project.progress.livesLeft);
  // The carried status must be on the stage and the placement before the world is set up from
  // them.
  const cCarriedGauges gauges = TakeOverHero();
  // In playback the world is told not to load the stage again, since ReloadStage has already dealt
  // with it.
  if (!world->SetStage(seed, bLoadStage && !playback)) {
    ErrorBox("メモリ不足により、ステージの初期設定に失敗しました！");
    PostClose();
    return;
  }
  // Applied after the set-up, which would otherwise put the hero's gauges back. A gauge of -1
  // means the group was not carried.
  world->TakeHeroGauges(gauges.hp, gauges.sp);
  StartStageMusic(keepMusic);
  // Built anew for each attempt, because the entries depend on the progress and on the play mode.
  pauseMenu = MakePauseMenu(project.systemData, project.progress, PlayContext().mode);
  retryMenu = MakeRetryMenu(project.systemData);
  // The key that chose a retry must not act in the new attempt.
  suppressDecideKey = true;
  Report("Out SetStage");
}

void cStageScene::StartStageMusic(bool keepMusic) {
  const cStageData& stage = loop.Project().stage;
  loop.Audio().Music().StartStageMusic(stage.bgm, stage.bgmOption != 0, stage.bgmKeep != 0,
                                       keepMusic);
}

void cStageScene::Draw() {
  DDSURFACEDATA* back = &loop.BackBuffer();
  if (!world || !loop.PaintsStage()) {
    DDClear(back, 0);
    return;
  }
  // The painter is made at the first drawing and again after LeaveStageEnd has dropped it for a
  // next part, which is how the new part's pictures get loaded.
  if (!painter) {
    if (DDSystemImagesPresent()) LoadStageSheets();
    painter = std::make_unique<cStagePainter>(SystemStageSheets());
    painter->LoadPictures(loop.Project().databases);
    painter->SetMessageFont(&ScreenFont(FONT_MIDDLE));
  }
  // Paint's answer decides whether the status display is drawn; the screen colour goes over the
  // picture either way, last of all.
  if (painter->Paint(*world, back, subState == kStagePause))
    PaintStatus(*world, back, SystemStatusSheets(), ScreenFont(FONT_MIDDLE),
                ScreenFont(FONT_SMALL));
  painter->PaintScreenColour(*world, back);
}

// Runs one frame inside a wait of the world and hands back the buttons of that frame. The body
// returns false to end the nested loop after a single pass. The result is false when the loop
// never ran the body or when the replay has no frame left.
bool cStageScene::WaitFrame(std::uint16_t& buttons) {
  bool ran = false;
  bool keys = true;
  loop.RunNestedLoop([&] {
    ran = true;
    // Sounds asked for before the wait are played now, as PlayFrame does not get to them until the
    // world's frame is over. Clearing the requests keeps them from sounding twice.
    for (const int place : world->SoundRequests())
      loop.Audio().PlaySound(place);
    world->ClearSoundRequests();
    // The wait's frames are the replay's frames too, so a replayed wait ends where it did.
    keys = replay.TakeFrameKeys() == cStageReplay::FrameKeys::Ready;
    buttons = replay.Keys().buttons;
    Draw();
    return false;
  });
  return ran && keys;
}

void cStageScene::PlayFlowMusic(const cMusicRequest& request) {
  if (request.pending) loop.Audio().Music().RequestFlowMusic(request.number, request.second);
}

// Clears the counters that the screens share, so a value meant for the new screen has to be set
// after this call.
void cStageScene::GoTo(int screen) {
  subState = screen;
  menuStep = 0;
  startPhase = 0;
}

int cStageScene::RunScreen(int index) {
  switch (index) {
    case kStageStartPicture:
      return StartPicture();
    case kStagePlay:
      return PlayFrame();
    case kStagePause:
      return PauseScreen();
    case kStageEnd:
      return StageEndScreen();
    case kStageRetryMenu:
      return RetryScreen();
    default:
      return GameOverScreen();
  }
}

bool cStageScene::DecidePressed() const {
  return (menuKeys.buttons & kDecideButton) != 0;
}

bool cStageScene::CancelPressed() const {
  return (menuKeys.buttons & kCancelButton) != 0;
}

int cStageScene::StartPicture() {
  Draw();
  DDSURFACEDATA* back = &loop.BackBuffer();
  const cProject& project = loop.Project();
  const bool playback = replay.Playback();
  // The authoring tool's test play of a stage begins at once.
  const bool pictures = !(loop.DirectPlay() && loop.TestPlay());
  // Phase 0 is the stage number, or the replay sign in playback, and phase 1 is the start sign,
  // which playback leaves out.
  const bool phaseShown[2] = {
      pictures && (playback || project.stage.showStageNumber != 0),
      pictures && !playback && project.stage.showStartPicture != 0,
  };
  // Skips phases that are switched off. With both off, play is entered in this same call and no
  // picture is shown.
  while (startPhase < 2 && !phaseShown[startPhase])
    ++startPhase;
  if (startPhase >= 2) {
    if (world) world->RestartHeroAnimation();
    GoTo(kStagePlay);
    return 0;
  }
  if (startPhase == 1) {
    DrawWord(back, kWordStart, 280, 224);
  } else if (playback) {
    DrawWord(back, kWordReplay, 256, 224);
  } else {
    DrawWord(back, kWordStageNumber, 256, 224);
    // The number starts at 384, right where the 128 wide label drawn at 256 ends.
    DrawWordNumber(back, project.progress.stageNo, 384, 224);
  }
  if (++menuStep >= kStartPictureFrames) {
    menuStep = 0;
    ++startPhase;
  }
  return 0;
}

int cStageScene::PlayFrame() {
  if (!world) {
    Draw();
    return 0;
  }
  // Tested before the frame's keys are taken, so a frame that opens the pause is neither recorded
  // nor taken from the replay. The save request below returns early for the same reason.
  if (loop.Project().systemData.pauseKeyOn != 0 && loop.KeyDown(kVkSpace)) {
    OpenPause();
    return 0;
  }
  if (replay.RequestSave()) return 0;
  // Masked before TakeFrameKeys records the words, so the replay holds the keys the world really
  // got. Playback is left alone, as the mask is already in its keys.
  if (!replay.Playback()) MaskDecideKey();
  if (replay.TakeFrameKeys() == cStageReplay::FrameKeys::Exhausted) {
    // A replay plays again from its start until the player leaves.
    loop.NoteStageEvent(StageEvent::ReplayEnd);
    SetStage(true, true);
    GoTo(kStageStartPicture);
    return 0;
  }
  const FrameEnd end = world->Frame(replay.Keys());
  for (const int place : world->SoundRequests())
    loop.Audio().PlaySound(place);
  world->ClearSoundRequests();
  // Taken after the world's frame, so music asked for by the stage's flow starts in the frame that
  // asked for it.
  PlayFlowMusic(world->Shows().TakeMusicRequest());
  Draw();
  if (end == FrameEnd::StageEnd) {
    BeginStageEnd();
  } else if (end == FrameEnd::Miss) {
    HandleMiss();
  }
  return 0;
}

void cStageScene::MaskDecideKey() {
  // Holds the decide button back from the world until it has been seen released once; from then on
  // presses count again.
  if (!suppressDecideKey) return;
  cKeyState& keys = loop.Keys().Player(0);
  if ((keys.buttons & kDecideButton) != 0) {
    keys.buttons = static_cast<std::uint16_t>(keys.buttons & ~kDecideButton);
  } else {
    suppressDecideKey = false;
  }
}

void cStageScene::OpenPause() {
  loop.Audio().PlaySound(kSoundPause);
  // Saved before GoTo, which clears menuStep and changes the screen.
  savedSubState = subState;
  savedMenuStep = menuStep;
  GoTo(kStagePause);
}

void cStageScene::Resume() {
  // Restores the fields directly, because GoTo would reset the saved step. The button that closed
  // the menu is then held back from play.
  subState = savedSubState;
  menuStep = savedMenuStep;
  suppressDecideKey = true;
}

void cStageScene::Restart() {
  // Closes the old attempt's record first; BeginAttempt, reached through SetStage, decides anew
  // whether to record.
  replay.StopRecording();
  SetStage(true, false);
  GoTo(kStageStartPicture);
}

int cStageScene::PauseScreen() {
  if (pauseMenu.Move(menuKeys)) loop.Audio().PlaySound(kSoundCursor);
  Draw();
  pauseMenu.Draw(&loop.BackBuffer(), kScreenCentreX, kScreenCentreY);
  // When both buttons are down the decide button wins.
  if (CancelPressed() && !DecidePressed()) {
    loop.Audio().PlaySound(kSoundCancel);
    Resume();
    return 0;
  }
  if (!DecidePressed()) return 0;
  loop.Audio().PlaySound(kSoundDecide);
  switch (pauseMenu.GetCmdNum()) {
    case kPauseQuit:
      Leave(SCENE_TITLE);
      break;
    case kPauseResume:
      Resume();
      break;
    case kPauseRetry:
      Restart();
      break;
    case kPauseGiveUp:
      replay.StopRecording();
      // Marks the stage as given up before the story scene takes over; no clear is booked on this
      // way out.
      loop.Project().progress.givenUp = 1;
      Leave(SCENE_STORY);
      break;
  }
  return 0;
}

void cStageScene::HandleMiss() {
  loop.NoteStageEvent(StageEvent::Miss);
  // A miss in playback costs no life and opens no menu: the replay starts over with the music
  // kept.
  if (replay.Playback()) {
    SetStage(true, true);
    GoTo(kStageStartPicture);
    return;
  }
  const cSystemData& system = loop.Project().systemData;
  cGameProgress& progress = loop.Project().progress;
  const cPlayContext play = PlayContext();
  // Lives are spared when the run carries the infinite marker or when the system grants them for
  // this mode.
  if (progress.livesLeft != kInfiniteLives && !system.InfiniteLives(play.mode)) {
    // livesLeft counts the lives beyond the one in play. Starting from 2, the first two misses
    // leave 1 and then 0, and the third ends the game.
    if (progress.livesLeft <= 0) {
      GoTo(kStageGameOver);
      return;
    }
    --progress.livesLeft;
  }
  // The life is already gone when the menu opens, so choosing to try again there costs nothing
  // more.
  if (play.mode == kPlayModeStory && system.storyRetryMenu != 0) {
    replay.StopRecording();
    GoTo(kStageRetryMenu);
    return;
  }
  Restart();
}

void cStageScene::BeginStageEnd() {
  cProject& project = loop.Project();
  loop.Audio().PlaySound(kSoundStageEnd);
  const cStageEndValues values{world->StageScore(), !world->NoTimeLimit(), world->TimeLeft(),
                               world->PlayTime(),   world->HeroHP(),       world->HeroSP()};
  // Runs in playback too; ReplayResult later puts the lives and the total score back to their
  // values at the stage's start.
  const cStageEndResult result = StageEndBookKeeping(project.progress, values, project.systemData,
                                                     project.stage, PlayContext());
  if (result.extraLives > 0) loop.Audio().PlaySound(kSoundExtraLife);
  rankingSlots = result.rankingSlots;
  rankingValues = result.rankingValues;
  qualifies = result.Qualifies();
  registered = false;
  GoTo(kStageEnd);
  // Without the clear picture there is nothing to wait for.
  if (project.stage.showClearPicture == 0) menuStep = kStageEndReady;
  loop.NoteStageEvent(StageEvent::Clear);
}

int cStageScene::StageEndScreen() {
  if (replay.RequestSave()) return 0;
  const cProject& project = loop.Project();
  DDSURFACEDATA* back = &loop.BackBuffer();
  Draw();
  // The sign fades in as the counter grows: level 96 at step 0, 56 at step 40, and plain from step
  // 96, which is reached after 24 frames.
  if (project.stage.showClearPicture != 0)
    DrawWord(back, kWordClear, 256, 192, std::max(0, kWordFadeLevels - menuStep));
  const bool waitsForKey = project.stage.autoAdvance == 0;
  if (waitsForKey && qualifies && !registered) {
    DrawCentredText(back, project.systemData.SystemText(kRankingHintText), kRankingHintY);
    if (loop.KeyDown(kVkF3)) {
      Report("ranking registration is not available yet");
      registered = true;
    }
  }
  // A stage with autoAdvance leaves as soon as the counter is full; the others wait for the decide
  // button.
  if (menuStep >= kStageEndReady && (!waitsForKey || DecidePressed())) {
    LeaveStageEnd();
    return 0;
  }
  menuStep = std::min(menuStep + kStageEndStep, kStageEndReady);
  return 0;
}

void cStageScene::LeaveStageEnd() {
  cProject& project = loop.Project();
  // Stored before StageResult, because a next part loaded there overwrites project.stage, whose
  // hand-over setting and music are read here.
  StoreHeroStatus(
      project.progress, project.systemData, project.stage,
      {world->Hero().type, world->HeroHP(), world->HeroSP(), world->TimeLeft(), project.stage.bgm});
  // A copy, so the replay item set below does not reach the loop's own play state.
  cPlayState play = loop.Play();
  // A replay in playback plays again whatever started it.
  if (replay.Playback()) play.lastTitleItem = kTitleReplay;
  const cStageResultEnv env{project, play, world->ClearOrder(), loop.DirectPlay(),
                            [this](const std::string& name) { return LoadNextPart(name); }};
  const cStageOutcome outcome = StageResult(env);
  if (outcome.saveFailed) loop.Audio().PlaySound(kSoundRefused);
  nextPartLoaded = outcome.nextPart;
  if (outcome.nextPart) {
    // The old attempts belong to the part just finished and must not be offered as replays of the
    // new one.
    cGameReplays& replays = loop.Replays().replays;
    replays.current = {};
    replays.previous = {};
    // The next part brings its own pictures.
    painter.reset();
  }
  Leave(outcome.nextScene);
}

// Reads the part into the stage, the pristine copy and the hero placement together, as a restart
// relies on all three matching. Free play looks the name up as a user path, the other modes as
// project data.
bool cStageScene::LoadNextPart(const std::string& name) {
  cProject& project = loop.Project();
  const cStageLoadEnv env{
      project.root, project.commonPalette, project.databases, loop.TestPlay(),
      loop.Play().lastTitleItem == kTitleFree ? PathOrigin::User : PathOrigin::Data};
  if (LoadStage(env, name, true, project.stage, &project.pristineStage, &project.heroPlacement))
    return true;
  Report("the next part %s cannot be read", Cp932ToUtf8(name).c_str());
  return false;
}

int cStageScene::RetryScreen() {
  if (replay.RequestSave()) return 0;
  if (retryMenu.Move(menuKeys)) loop.Audio().PlaySound(kSoundCursor);
  Draw();
  retryMenu.Draw(&loop.BackBuffer(), kScreenCentreX, kScreenCentreY);
  if (!DecidePressed()) return 0;
  loop.Audio().PlaySound(kSoundDecide);
  if (retryMenu.GetCmdNum() == kRetryAgain) {
    // HandleMiss has already stopped the recording and taken the life, so the stage is just set up
    // again.
    SetStage(true, false);
    GoTo(kStageStartPicture);
  } else {
    loop.Project().progress.givenUp = 1;
    Leave(SCENE_STORY);
  }
  return 0;
}

int cStageScene::GameOverScreen() {
  if (replay.RequestSave()) return 0;
  Draw();
  if (loop.Project().stage.showGameOverPicture != 0)
    DrawWord(&loop.BackBuffer(), kWordGameOver, 248, 224);
  if (DecidePressed()) {
    loop.Audio().PlaySound(kSoundDecide);
    Leave(SCENE_TITLE);
  }
  return 0;
}

int cStageScene::FadeOut() {
  Draw();
  // The stage is drawn and darkened frame after frame until the fade reports that it is done;
  // everything below then runs once.
  if (!DDFadeOut(nullptr, 0, 255, 0, 0, 0, DDContext().fadeStep, nullptr, false)) return 0;
  if (loop.DirectPlay()) {
    ReloadDirectPlayStage();
  } else if (loop.Play().mode == kPlayModeFree && !replay.Playback() && !nextPartLoaded) {
    // Free play reads its stage afresh whenever it leaves (the next part of
    // a series has just been read).
    cProject& project = loop.Project();
    // Copied first, because the load writes into the very stage that owns this string.
    const std::string path = project.stage.path;
    if (!StartFreeStage(project, loop.Play(), loop.TestPlay(), path, false)) PostClose();
  }
  // Cleared after the test above, so the flag protects just this one hand-over and a later exit
  // reads the stage afresh again.
  nextPartLoaded = false;
  DDClear(&loop.BackBuffer(), 0);
  loop.Slots().m_nFps = kMenuRate;
  FinishLeaving();
  loop.NoteStageEvent(StageEvent::HandOver);
  return 0;
}

// The command-line stage is read again from its file, so an edit made while
// it was played shows in the next attempt.
void cStageScene::ReloadDirectPlayStage() {
  cProject& project = loop.Project();
  const cStageLoadEnv env{project.root, project.commonPalette, project.databases, loop.TestPlay(),
                          PathOrigin::User};
  // The path is copied because LoadStage fills project.stage, which holds it. A failed read closes
  // the game, as there is no other stage to go to.
  const std::string path = project.stage.path;
  if (!LoadStage(env, path, project.stage.versioned, project.stage, &project.pristineStage,
                 &project.heroPlacement))
    PostClose();
}

}  // namespace vex
