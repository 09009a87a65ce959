#pragma once
#include <vector>

#include "data/progress_files.h"
#include "graphics/dd_surface.h"
#include "input/key_state.h"
#include "scenes/menu_scene.h"

namespace vex {

class cSystemData;

// The kinds the title menu shows, in kind order: the enabled items, or the
// new game alone when none is enabled.
std::vector<int> ShownTitleKinds(const cSystemData& system);
// The menu row the cursor starts on: the remembered kind's row, or the first
// row when that kind is not shown.
int TitleCursorRow(const std::vector<int>& shown, int lastTitleItem);

// The title menu: fade-in, the menu, the new-game and continue slot lists, fade-out.
class cTitleScene : public cMenuScene {
 public:
  cTitleScene(cSceneLoop& loop, int kind);
  ~cTitleScene() override;

  void Enter() override;
  void Draw() override;

  enum Screen : int { kFadeIn = 0, kMenu = 1, kNewGameSlots = 2, kContinueSlots = 3, kFadeOut = 4 };

 protected:
  int HandlerCount() const override { return 5; }
  int RunScreen(int index) override;

 private:
  int MenuScreen();
  int SlotScreen(bool newGame);
  void Decide(int titleKind);
  bool OpenSlotList(bool newGame);
  bool ChooseSlot(bool newGame, int slot);
  void BuildMenuSurface();
  void DrawMenu();
  void DrawSlots();

  std::vector<int> shown;
  int menuX = 0;
  DDSURFACEDATA menuSurface;
  cSaveSlotList slots;
  int slotTop = 0;
  int slotStep = 0;
  // The fade-out shows the screen it leaves from.
  bool leavingFromSlots = false;
};

}  // namespace vex
