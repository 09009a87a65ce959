#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "input/key_state.h"
#include "scenes/cmd_menu.h"
#include "scenes/play_mode.h"
#include "scenes/scene.h"
#include "scenes/stage_end.h"
#include "scenes/stage_replay.h"
#include "scenes/stage_result.h"
#include "stage/stage_painter.h"
#include "stage/stage_world.h"

namespace vex {

// The screens of the stage scene, by sub-state.
enum StageScreen : int {
  kStageFadeIn = 0,
  kStageStartPicture = 1,
  kStagePlay = 2,
  kStagePause = 3,
  kStageEnd = 4,
  kStageRetryMenu = 5,
  kStageGameOver = 6,
  kStageFadeOut = 7,
};

// The scene of the stage in play: it builds the world and restarts it, runs
// one world frame per play frame, and shows the stage's own screens around
// play: start pictures, the pause menu, the result, the retry menu and game
// over. Every screen shows the world under it, as it stands.
class cStageScene : public cScene, private cModalWaitHost {
 public:
  cStageScene(cSceneLoop& loop, int kind);
  int Frame() override;
  void Enter() override;
  int FadeOut() override;
  void Draw() override;
  const cStageWorld* World() const override { return world ? &*world : nullptr; }

  // (Re)builds the world: `bLoadStage` reads the stage afresh (from the
  // replay in playback, else from the copy kept as loaded); `keepMusic` also
  // restarts the same music when the stage asks for that.
  void SetStage(bool bLoadStage, bool keepMusic);

  // What tests and summaries read.
  int MenuStep() const { return menuStep; }
  const cCmd& PauseMenu() const { return pauseMenu; }
  const std::array<int, kRankingSlotCount>& RankingSlots() const { return rankingSlots; }
  const std::array<std::int32_t, kRankingSlotCount>& RankingValues() const { return rankingValues; }
  bool Qualifies() const { return qualifies; }
  cPlayContext PlayContext() const;

 protected:
  int HandlerCount() const override { return 8; }
  int RunScreen(int index) override;

 private:
  int StartPicture();
  int PlayFrame();
  int PauseScreen();
  int StageEndScreen();
  int RetryScreen();
  int GameOverScreen();

  void GoTo(int screen);
  void ResetRun();
  void StartStageMusic(bool keepMusic);
  void MaskDecideKey();
  void OpenPause();
  void Resume();
  void Restart();
  void BeginStageEnd();
  void HandleMiss();
  void LeaveStageEnd();
  bool LoadNextPart(const std::string& name);
  void TakeStageStartCopies();
  cCarriedGauges TakeOverHero();
  bool DecidePressed() const;
  bool CancelPressed() const;
  void ReloadDirectPlayStage();
  // A frame of a flow's wait: the world stands still, the screen goes on.
  bool WaitFrame(std::uint16_t& buttons) override;
  // A tune a flow asked for.
  void PlayFlowMusic(const cMusicRequest& request);

  // Only when a stage is loaded.
  std::optional<cStageWorld> world;
  // Made at the first frame drawn; none while nothing is shown.
  std::unique_ptr<cStagePainter> painter;
  cStageReplay replay;
  // The player's words as menus read them.
  cKeyState menuKeys;
  cCmd pauseMenu;
  cCmd retryMenu;

  // Frames into the current screen; 0 when it is being entered.
  int menuStep = 0;
  // Which start picture shows (0 the first, 1 the start picture, 2 none left).
  int startPhase = 0;
  int savedSubState = kStagePlay;
  int savedMenuStep = 0;
  // The decide key that closed a menu is ignored until it is released.
  bool suppressDecideKey = false;

  std::array<int, kRankingSlotCount> rankingSlots{};
  std::array<std::int32_t, kRankingSlotCount> rankingValues{};
  bool qualifies = false;
  bool registered = false;
  // The stage end has read the next part of the series: it is played as read.
  bool nextPartLoaded = false;
};

}  // namespace vex
