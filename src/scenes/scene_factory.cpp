/*
 * Maps a scene kind to a new scene object, which the caller owns. The scene keeps a reference to
 * the loop, so the loop must outlive it. Of the six kinds SCENE_OPTION alone has no case; it takes
 * the default, as does a number outside the enum.
 */
#include "scenes/scene_factory.h"

#include "scenes/challenge_scene.h"
#include "scenes/placeholder_scene.h"
#include "scenes/stage_scene.h"
#include "scenes/story_map_scene.h"
#include "scenes/story_menu_scene.h"
#include "scenes/title_scene.h"

namespace vex {

std::unique_ptr<cScene> CreateScene(int kind, cSceneLoop& loop) {
  switch (kind) {
    case SCENE_TITLE:
      return std::make_unique<cTitleScene>(loop, kind);
    case SCENE_STORY:
      return std::make_unique<cStoryMapScene>(loop, kind);
    case SCENE_STORYMENU:
      return std::make_unique<cStoryMenuScene>(loop, kind);
    case SCENE_CHALLENGE:
      return std::make_unique<cChallengeScene>(loop, kind);
    case SCENE_STAGE:
      return std::make_unique<cStageScene>(loop, kind);
    // The other kinds show the placeholder until their own screens exist.
    default:
      return std::make_unique<cPlaceholderScene>(loop, kind);
  }
}

}  // namespace vex
