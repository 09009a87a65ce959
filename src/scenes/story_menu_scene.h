#pragma once
#include <vector>

#include "data/progress_files.h"
#include "input/key_state.h"
#include "scenes/menu_scene.h"

namespace vex {

class cSystemData;

// The story menu's items shown, by kind (0 save, 1 auto-save, 2 back to the
// map, 3 back to the title): the enabled ones, or the save alone.
std::vector<int> ShownStoryMenuKinds(const cSystemData& system);
// The first slot row shown when the save screen opens on `row`: ten rows fit.
int SaveListTop(int row);

// The story menu, opened from the map: save, auto-save, back to the map, back to the title.
class cStoryMenuScene : public cMenuScene {
 public:
  enum Screen : int {
    kFadeIn = 0,
    kMenu = 1,
    kSave = 2,
    kAutoSave = 3,
    kBackToMap = 4,
    kBackToTitle = 5,
    kFadeOut = 6,
  };

  cStoryMenuScene(cSceneLoop& loop, int kind);
  ~cStoryMenuScene() override;

  void Enter() override;
  void Draw() override;

  int Step() const { return step; }

 protected:
  int HandlerCount() const override { return 7; }
  int RunScreen(int index) override;

 private:
  int MenuScreen();
  int SaveScreen();
  int AutoSaveScreen();
  int TitleScreen();
  void BackToMenu();
  bool SaveTo(int slot);
  void DrawCursor(int cellX);
  int Question(const std::vector<std::string>& texts, int y);

  std::vector<int> shown;
  cSaveSlotList slots;
  int slotTop = 0;
  int step = 0;
};

}  // namespace vex
