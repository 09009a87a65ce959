#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "scenes/scene_loop.h"

namespace vex {

class cStageWorld;

enum SceneKind : int {
  SCENE_TITLE = 0,
  SCENE_STORY = 1,
  SCENE_STORYMENU = 2,
  SCENE_CHALLENGE = 3,
  SCENE_STAGE = 4,
  SCENE_OPTION = 5,
};
inline constexpr int kSceneKindCount = 6;

// Thrown by scene entry and set-up; the manager logs it and closes the program.
class cSceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One screen of the game. Sub-state -1 = not entered, 0 = fading in, the last
// sub-state fades out and leaves; the ones between are the scene's own screens.
class cScene {
 public:
  cScene(cSceneLoop& loop, int kind) : loop(loop), kind(kind) {}
  virtual ~cScene() = default;
  cScene(const cScene&) = delete;
  cScene& operator=(const cScene&) = delete;

  // One frame: enter when needed, then run the current sub-state's handler.
  virtual int Frame();
  virtual void Enter() = 0;
  // Sub-state 0 and the last: draw the scene and fade one step per frame.
  virtual int FadeIn();
  virtual int FadeOut();
  // The scene's picture, drawn under each fade step.
  virtual void Draw() {}

  // The simulation in play, for the scenes that have one (state hashes, summaries).
  virtual const cStageWorld* World() const { return nullptr; }

  int Kind() const { return kind; }
  int SubState() const { return subState; }

 protected:
  // Number of sub-state handlers; handler 0 is FadeIn and the last is FadeOut.
  virtual int HandlerCount() const = 0;
  // Runs a handler between the first and the last.
  virtual int RunScreen(int index) = 0;
  // Names the next scene and starts fading out.
  void Leave(int nextKind);
  // Called by FadeOut once the fade is complete.
  void FinishLeaving();

  cSceneLoop& loop;
  const int kind;
  int subState = -1;

 private:
  int RunHandler(int index);
};

// Creates the scene object of a kind (0..5).
using SceneFactory = std::function<std::unique_ptr<cScene>(int kind, cSceneLoop& loop)>;

}  // namespace vex
