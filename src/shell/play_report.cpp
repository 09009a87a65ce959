/*
 * Takes read-only snapshots of a running game for the summary written after a run. Each reader
 * first looks for the scene it needs in the scene manager and returns an empty optional when that
 * scene does not fit, so a caller can leave the part out. The stage snapshot goes through a plain
 * struct that a separate step turns into JSON, while the map snapshot is built as JSON at once.
 */
#include "shell/play_report.h"

#include "scenes/story_map_scene.h"
#include "shell/game.h"
#include "stage/hero.h"
#include "stage/stage_world.h"

namespace vex {

std::optional<int> MenuCursorRow(const cGame& game) {
  // The row is read only for these two scenes; in any other scene the cursor is not looked at.
  const int scene = game.sceneManager.m_nScene;
  if (scene != SCENE_TITLE && scene != SCENE_CHALLENGE) return std::nullopt;
  return game.cursors.Current().row;
}

std::optional<cPlayReport> MakePlayReport(const cGame& game) {
  const cScene* scene = game.sceneManager.Scene(SCENE_STAGE);
  // A stage scene can exist without a world, so both pointers are tested before anything is read.
  const cStageWorld* world = scene ? scene->World() : nullptr;
  if (!world) return std::nullopt;
  cPlayReport report;
  report.subState = scene->SubState();
  report.frameCount = world->FrameCount();
  report.timeLeft = world->TimeLeft();
  report.stageScore = world->StageScore();
  // Lives come from the project's progress, not from the stage world as the counts around them do.
  report.lives = game.project.progress.livesLeft;
  report.characters = world->LiveCharaCount();
  report.shots = world->Shots().LiveCount();
  report.items = world->Items().LiveCount();
  report.scrollX = world->ScrollX();
  report.scrollY = world->ScrollY();
  const cHero& hero = world->Hero();
  report.heroLeft = hero.left;
  report.heroTop = hero.top;
  report.heroRight = hero.right;
  report.heroBottom = hero.bottom;
  report.heroHP = world->HeroHP();
  report.heroDead = world->HeroDead();
  return report;
}

nlohmann::ordered_json PlayReportJson(const cPlayReport& report) {
  // An ordered_json keeps keys in the order they are first assigned, so moving these lines changes
  // the written output.
  nlohmann::ordered_json play;
  play["subState"] = report.subState;
  play["frameCount"] = report.frameCount;
  play["timeLeft"] = report.timeLeft;
  play["stageScore"] = report.stageScore;
  play["lives"] = report.lives;
  play["characters"] = report.characters;
  play["shots"] = report.shots;
  play["items"] = report.items;
  play["scrollX"] = report.scrollX;
  play["scrollY"] = report.scrollY;
  play["hero"] = {{"left", report.heroLeft},   {"top", report.heroTop},
                  {"right", report.heroRight}, {"bottom", report.heroBottom},
                  {"hp", report.heroHP},       {"dead", report.heroDead}};
  return play;
}

std::optional<nlohmann::ordered_json> MapReportJson(const cGame& game) {
  // The cast of a null pointer is null too, so one test covers a missing scene and one of another
  // type.
  const auto* scene = dynamic_cast<const cStoryMapScene*>(game.sceneManager.Scene(SCENE_STORY));
  if (!scene) return std::nullopt;
  const cGameProgress& progress = game.project.progress;
  // Made an array explicitly so that no cleared flag gives [] and not null; flags 2 and 5 give
  // [2,5]. Flag 0 is not looked at.
  nlohmann::ordered_json cleared = nlohmann::ordered_json::array();
  for (int flag = 1; flag < kMapFlags; ++flag)
    if (progress.MapFlag(flag)) cleared.push_back(flag);
  nlohmann::ordered_json map;
  map["subState"] = scene->SubState();
  map["x"] = scene->Walker().x;
  map["y"] = scene->Walker().y;
  map["facing"] = scene->Walker().facing;
  map["cleared"] = cleared;
  map["bestTotal"] = progress.bestTotal;
  map["slot"] = progress.slot;
  map["lives"] = progress.livesLeft;
  return map;
}

}  // namespace vex
