#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "input/key_state.h"
#include "scenes/menu_scene.h"

namespace vex {

class cGameProgress;
class cMapEntry;
class cMapPoint;
class cWorldMap;

// The walker on the world map: its cell and facing (0 down, 1 up, 2 left, 3 right).
struct cWalker {
  int x = 0;
  int y = 0;
  int facing = 0;
};

// One step: the first of left, right, up, down pressed turns the walker and
// moves it a cell, kept inside the map. The step is taken back onto a blocked
// cell that has no entry there, and onto a wall; the turn stays. True when
// the walker moved.
bool StepWalker(const cWorldMap& map, const cGameProgress& progress, cWalker& walker,
                std::uint16_t direction);

// A window of text rows at (x, y): 16 pixels a row, one cell wider than the
// longest text, the texts one cell in (the question windows of the story).
void DrawTextRows(DDSURFACEDATA* dest, const std::vector<std::string>& texts, int x, int y);
int TextRowsWidth(const std::vector<std::string>& texts);

// The story's world map: the walker goes from stage to stage; standing on a
// stage shows its title and best score, and entering it asks first.
class cStoryMapScene : public cMenuScene {
 public:
  enum Screen : int { kFadeIn = 0, kWalk = 1, kQuestion = 2, kFadeOut = 3 };

  cStoryMapScene(cSceneLoop& loop, int kind);
  ~cStoryMapScene() override;

  void Enter() override;
  int FadeIn() override;
  void Draw() override { DrawFrame(true); }

  const cWalker& Walker() const { return walker; }

 protected:
  int HandlerCount() const override { return 4; }
  int RunScreen(int index) override;

 private:
  int WalkScreen();
  int QuestionScreen();
  void EndQuestion();
  void TakeEntry();
  void PrepareEntry();
  bool StageEntrySelected() const;
  void StartStage();
  void PanelKeys();
  void FollowWalker();
  void DrawMap();
  void DrawFrame(bool info);
  void DrawLives(DDSURFACEDATA* back);
  void DrawInfo(DDSURFACEDATA* back);

  cWalker walker;
  cWalker remembered;  // where the walker stood before its last move
  int viewX = 0;
  int viewY = 0;
  const cMapPoint* point = nullptr;
  const cMapEntry* entry = nullptr;
  int preparedX = -1;
  int preparedY = -1;
  std::int32_t entryBest = 0;
  bool stageLoaded = false;
  int questionStep = 0;
  int walkFrame = 1;
  bool mapDirty = true;
};

}  // namespace vex
