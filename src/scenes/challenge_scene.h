#pragma once
#include <string>

#include "graphics/dd_surface.h"
#include "input/key_state.h"
#include "scenes/menu_scene.h"

namespace vex {

class cGameProgress;
class cSystemData;

// Rows of the challenge list: every challenge when all are open, else the
// unlocked ones; never more than the project has, never below 0.
int ChallengeListLength(const cSystemData& system, const cGameProgress& progress);
// The stage base name of challenge n (1-based), whose newest version is played.
std::string ChallengeStageName(int n);

// The challenge list: pick a challenge and play its stages in a row.
class cChallengeScene : public cMenuScene {
 public:
  cChallengeScene(cSceneLoop& loop, int kind);
  ~cChallengeScene() override;

  void Enter() override;
  void Draw() override;

 protected:
  int HandlerCount() const override { return 3; }
  int RunScreen(int index) override;

 private:
  int ListScreen();
  void SelectChallenge(int n);
  void DrawList();
  bool StartChallenge(int row);
  int Visible() const;
  void DrawCursor();

  DDSURFACEDATA listSurface;
  int length = 0;
  int top = 0;
};

}  // namespace vex
