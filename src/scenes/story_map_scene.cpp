/*
 * Runs the story's world map: the fade-in, the walk from cell to cell and the question that opens
 * a stage. The walker's cell decides the rest: after a move FollowWalker sets the view and
 * TakeEntry the point and entry under it, and the question, the info lines and StartStage work
 * from those two pointers. PrepareEntry makes the entry the current stage of the progress and
 * fetches its best score. The progress also carries the walker's cell across scenes, and Enter
 * rebuilds the walker from it. The map has a surface of its own, repainted only when mapDirty is
 * set.
 */
#include "scenes/story_map_scene.h"

#include <algorithm>
#include <array>

#include "core/cp932.h"
#include "core/messages.h"
#include "core/report_log.h"
#include "data/progress_files.h"
#include "data/project.h"
#include "data/stage_loader.h"
#include "data/story_progress.h"
#include "graphics/dd_context.h"
#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "graphics/screen_fonts.h"
#include "graphics/system_surfaces.h"
#include "input/key_input.h"
#include "scenes/cmd_menu.h"
#include "scenes/menu_cursor.h"
#include "scenes/play_mode.h"

namespace vex {

namespace {

constexpr int kChipImage = 52;
constexpr int kEventImage = 53;
constexpr int kBackImage = 54;
constexpr int kMapSurface = 67;
constexpr int kMapImages[] = {kBackImage,   kChipImage,   kEventImage,
                              kAccessories, kWindowImage, kMapSurface};

constexpr std::uint16_t kLeft = 1, kRight = 2, kUp = 4, kDown = 8;

constexpr int kCell = 32;
constexpr int kViewColumns = 20;
constexpr int kViewRows = 15;
// The walker stays put on the screen while the map moves under it: 9 * 32 = 288 and 7 * 32 = 224
// give kWalkerX and kWalkerY, so these change together.
constexpr int kViewLeft = 9;  // the walker's cell in the view
constexpr int kViewTop = 7;
constexpr int kWalkerX = 288;
constexpr int kWalkerY = 224;
constexpr int kWalkFrames = 80;
constexpr int kInfoCentre = 304;
constexpr int kQuestionY = 260;
constexpr int kRow = 16;
constexpr int kChipsPerRow = 5;
constexpr int kEnterText = 10;
constexpr int kDeclineText = 11;
constexpr int kScoreText = 2;

// Walker cells of the accessory image by facing: down, up, left, right.
constexpr std::array<std::array<int, 2>, 4> kWalkerCells{{{0, 64}, {64, 64}, {64, 96}, {0, 96}}};

// A cell on the map has a point that holds an entry there.
const cMapEntry* EntryAt(const cWorldMap& map, const cGameProgress& progress, int x, int y,
                         const cMapPoint** pointOut = nullptr) {
  const cMapPoint* point = map.PointAt(x, y);
  if (pointOut) *pointOut = point;
  return point ? SelectEntry(progress, *point) : nullptr;
}

}  // namespace

bool StepWalker(const cWorldMap& map, const cGameProgress& progress, cWalker& walker,
                std::uint16_t direction) {
  static constexpr struct {
    std::uint16_t key;
    int facing, dx, dy;
  } kSteps[] = {{kLeft, 2, -1, 0}, {kRight, 3, 1, 0}, {kUp, 1, 0, -1}, {kDown, 0, 0, 1}};
  for (const auto& step : kSteps) {
    if ((direction & step.key) == 0) continue;
    walker.facing = step.facing;
    // The inner max keeps the upper bound from falling below 0 on an empty map, which std::clamp
    // does not allow. At x = 0 a press to the left clamps -1 to 0, the same cell, so the walker
    // turns but the result is false.
    const int x = std::clamp(walker.x + step.dx, 0, std::max(map.width - 1, 0));
    const int y = std::clamp(walker.y + step.dy, 0, std::max(map.height - 1, 0));
    const cMapEntry* entry = EntryAt(map, progress, x, y);
    const cTerrainKind* terrain = map.TerrainAt(x, y);
    // An entry outranks the terrain: a stage on blocked ground can be entered, and a wall entry
    // stops the walker on open ground. Only without an entry does the terrain decide, and a cell
    // without terrain is open.
    const bool blocked =
        entry ? entry->kind == cMapEntry::kWall : terrain != nullptr && terrain->blocked != 0;
    if (blocked || (x == walker.x && y == walker.y)) return false;
    walker.x = x;
    walker.y = y;
    return true;
  }
  return false;
}

int TextRowsWidth(const std::vector<std::string>& texts) {
  int longest = 0;
  for (const std::string& text : texts)
    longest = std::max(longest, CountCells(text));
  // The extra cell is the column on the left where the cursor stands. A longest text of 5 cells
  // gives 16 * 6 = 96 pixels.
  return kRow * (longest + 1);
}

void DrawTextRows(DDSURFACEDATA* dest, const std::vector<std::string>& texts, int x, int y) {
  Font& font = ScreenFont(FONT_MIDDLE);
  const cFontParams& params = font.Params();
  DDDrawWindowBox(dest, x, y, TextRowsWidth(texts), kRow * static_cast<int>(texts.size()),
                  params.skin, params.frameThickness, params.frameColour);
  for (std::size_t i = 0; i < texts.size(); ++i)
    font.PutText(dest, x + kRow, y + kRow * static_cast<int>(i), texts[i]);
}

cStoryMapScene::cStoryMapScene(cSceneLoop& loop, int kind) : cMenuScene(loop, kind) {}

cStoryMapScene::~cStoryMapScene() {
  for (int image : kMapImages)
    DDReleaseSurface(&DDSystemSurface(image));
}

void cStoryMapScene::Enter() {
  loop.Audio().Music().SceneMusic(kStoryMusic);
  cProject& project = loop.Project();
  const cWorldMap& map = project.worldMap;
  if (DDSystemImagesPresent()) {
    // The map's own background takes the place of the default one.
    auto table = kSystemSurfaceTable;
    // The table copy holds only a pointer into map.picture, so the string must stay unchanged
    // until the load below is done.
    if (!map.picture.empty()) table[kBackImage].fileName = map.picture.c_str();
    if (!DDLoadSystemSurfaces(DDContext().systemSurfaces, table, kMapImages)) PostClose();
  }
  loop.Cursors().ResetCursors();
  cGameProgress& progress = project.progress;
  SumBestScores(progress, map);
  walker = {progress.mapX, progress.mapY, std::clamp(progress.facing, 0, 3)};
  remembered = walker;
  FollowWalker();
  TakeEntry();
  preparedX = preparedY = -1;
  if (StageEntrySelected()) PrepareEntry();
  // Autosave runs only on the way back from a stage and needs a slot chosen earlier. A failed save
  // is heard but does not hold up the map.
  if (progress.autoSave != 0 && progress.slot >= 0 && loop.Slots().m_nPrevScene == SCENE_STAGE) {
    const cProgressRules rules = ProgressRules(map, project.systemData.challengeCount);
    if (!SaveSlot(project.userFiles, progress, progress.slot, rules).Ok())
      loop.Audio().PlaySound(kSoundRefused);
  }
  mapDirty = true;
  questionStep = 0;
  walkFrame = 1;
}

void cStoryMapScene::FollowWalker() {
  // At the map's top left corner the view starts at (-9, -7), so both values may be negative and
  // DrawMap has to allow for it.
  const int x = walker.x - kViewLeft;
  const int y = walker.y - kViewTop;
  if (x != viewX || y != viewY) mapDirty = true;
  viewX = x;
  viewY = y;
}

void cStoryMapScene::TakeEntry() {
  // Both pointers belong to the walker's present cell and are stale after a move. SelectEntry also
  // goes by the progress, so the same cell can give another entry later.
  entry = EntryAt(loop.Project().worldMap, loop.Project().progress, walker.x, walker.y, &point);
}

bool cStoryMapScene::StageEntrySelected() const {
  return entry != nullptr && entry->kind == cMapEntry::kStage;
}

void cStoryMapScene::PrepareEntry() {
  cGameProgress& progress = loop.Project().progress;
  // The best score is asked for the current stage, so the stage has to be set first. The entry
  // must not be null; callers test StageEntrySelected before.
  SetCurrentStage(progress, entry->stageFile, entry->suffixOn, entry->suffixA, entry->suffixB);
  entryBest = BestScoreOfCurrentStage(progress);
  preparedX = walker.x;
  preparedY = walker.y;
}

int cStoryMapScene::RunScreen(int index) {
  if (index == kWalk) return WalkScreen();
  return QuestionScreen();
}

int cStoryMapScene::FadeIn() {
  cProject& project = loop.Project();
  cGameProgress& progress = project.progress;
  // After giving up, the info lines stay hidden during the fade, as the walker may be put on
  // another cell at its end.
  DrawFrame(progress.givenUp == 0);
  if (!DDFadeIn(nullptr, 0, 255, 0, 0, 0, DDContext().fadeStep, nullptr, false)) return 0;
  // A given-up stage that is not cleared sends the walker back to the cell it came from; on a
  // cleared one it stays. The flag is reset in both cases, so it acts only once.
  if (StageEntrySelected() && progress.givenUp != 0) {
    progress.givenUp = 0;
    if (!IsCleared(progress, *entry)) {
      walker.x = progress.beforeEntryX;
      walker.y = progress.beforeEntryY;
      FollowWalker();
      TakeEntry();
      mapDirty = true;
    }
  } else if (StageEntrySelected() && loop.Slots().m_nPrevScene != SCENE_STORYMENU &&
             !NeedsQuestion(progress, *entry)) {
    // The entry needs no question and the player did not come from the story menu, so the stage
    // starts straight from the fade. After the menu the walk screen runs instead and opens the
    // question, which leaves a way to decline.
    const cStageLoadEnv env{project.root, project.commonPalette, project.databases, loop.TestPlay(),
                            PathOrigin::Data};
    if (!LoadStage(env, entry->stageFile, true, project.stage, &project.pristineStage,
                   &project.heroPlacement)) {
      ErrorBoxf("ステージファイル %s が読み込めません！", Cp932ToUtf8(entry->stageFile).c_str());
      PostClose();
      return 0;
    }
    // The cell the walker came from stays where giving up returns it: were it
    // the entry itself, the question would open again at once.
    StartStage();
    return 0;
  }
  subState = kWalk;
  return 0;
}

void cStoryMapScene::StartStage() {
  cProject& project = loop.Project();
  cGameProgress& progress = project.progress;
  const cWorldMap& map = project.worldMap;
  // Needs point and entry set and the stage already loaded, since its path is taken from
  // project.stage. Both callers come here only after LoadStage has succeeded.
  StartMapStage(progress, project.systemData, MapEntryRef(map, *point, *entry), *entry,
                project.stage.path);
  Leave(SCENE_STAGE);
}

int cStoryMapScene::WalkScreen() {
  cProject& project = loop.Project();
  cGameProgress& progress = project.progress;
  if ((menuKeys.direction & (kLeft | kRight | kUp | kDown)) != 0) {
    // Stored before the step, while walker still holds the cell being left. EndQuestion goes back
    // to remembered; FadeIn uses the copy in the progress, because Enter overwrites remembered
    // after a stage.
    remembered = walker;
    progress.beforeEntryX = walker.x;
    progress.beforeEntryY = walker.y;
    if (StepWalker(project.worldMap, progress, walker, menuKeys.direction)) {
      FollowWalker();
      progress.facing = walker.facing;
    }
  }
  CursorSound(loop.Audio(), menuKeys, 3);
  TakeEntry();
  if (StageEntrySelected()) {
    if (walker.x != preparedX || walker.y != preparedY) PrepareEntry();
    const bool decide = (menuKeys.buttons & kDecideButton) != 0;
    // Where NeedsQuestion is false the question opens by itself on arrival. Elsewhere it takes the
    // decide key, and an entry already cleared opens only if it is replayable.
    if (!NeedsQuestion(progress, *entry) ||
        (decide && (!IsCleared(progress, *entry) || entry->replayable != 0))) {
      // Enter places the walker from mapX and mapY, so they are stored before the question can
      // lead to a stage.
      progress.mapX = walker.x;
      progress.mapY = walker.y;
      loop.Cursors().PushCursor(0);
      questionStep = 0;
      subState = kQuestion;
      DrawFrame(true);
      return 0;
    }
    PanelKeys();
  }
  if ((menuKeys.buttons & kCancelButton) != 0) {
    loop.Audio().PlaySound(kSoundMenu);
    progress.mapX = walker.x;
    progress.mapY = walker.y;
    Leave(SCENE_STORYMENU);
    return 0;
  }
  DrawFrame(true);
  return 0;
}

// The ranking panel's switches; the panel itself comes with the rankings.
void cStoryMapScene::PanelKeys() {
  cGameProgress& progress = loop.Project().progress;
  const cModeSettings& settings = loop.Project().systemData.ModeSettings(kPlayModeStory);
  if ((menuKeys.buttons & kPanelButton) != 0) {
    if (settings.rankingEnabled != 0) {
      loop.Audio().PlaySound(kSoundRanking);
      progress.rankingPanel = progress.rankingPanel != 0 ? 0 : 1;
    } else {
      progress.rankingPanel = 0;
    }
  }
  if ((menuKeys.buttons & kGenreButton) != 0 && settings.rankingEnabled != 0 &&
      NextRankingGenre(progress, settings))
    loop.Audio().PlaySound(kSoundRanking);
}

int cStoryMapScene::QuestionScreen() {
  cProject& project = loop.Project();
  const cSystemData& system = project.systemData;
  const std::vector<std::string> texts = {system.SystemText(kEnterText),
                                          system.SystemText(kDeclineText)};
  const int x = kInfoCentre - TextRowsWidth(texts) / 2;
  cCursor& cursor = loop.Cursors().Current();
  if (questionStep == 0) {
    loop.Audio().PlaySound(kSoundDecide);
    // Loaded as the question opens, so that project.stage is ready when StartStage takes its path.
    // It happens once per question, as questionStep leaves 0 below.
    const cStageLoadEnv env{project.root, project.commonPalette, project.databases, loop.TestPlay(),
                            PathOrigin::Data};
    stageLoaded = LoadStage(env, entry->stageFile, true, project.stage, &project.pristineStage,
                            &project.heroPlacement);
    if (!stageLoaded)
      ErrorBoxf("ステージファイル %s が読み込めません！", Cp932ToUtf8(entry->stageFile).c_str());
    // The declining row is preselected, so pressing decide again without moving does not start the
    // stage.
    cursor.row = 1;
    cursor.x = x;
    cursor.y = kQuestionY + kRow;
    questionStep = 1;
  }
  MoveGridCursor(cursor, menuKeys, x, kQuestionY, 0, kRow, 1, 2);
  CursorSound(loop.Audio(), menuKeys, 2);
  if ((menuKeys.buttons & kDecideButton) != 0) {
    loop.Audio().PlaySound(kSoundDecide);
    // If the load failed, accepting ends the question just as declining does.
    if (cursor.row == 0 && stageLoaded) {
      StartStage();
      return 0;
    }
    EndQuestion();
    return 0;
  }
  if ((menuKeys.buttons & kCancelButton) != 0) {
    loop.Audio().PlaySound(kSoundCancel);
    EndQuestion();
    return 0;
  }
  PanelKeys();
  DrawFrame(true);
  DDSURFACEDATA* back = &loop.BackBuffer();
  DrawTextRows(back, texts, x, kQuestionY);
  DDBlt(back, cursor.x, cursor.y, kRow, kRow, &DDSystemSurface(kAccessories), 64, 0, 1);
  return 0;
}

void cStoryMapScene::EndQuestion() {
  loop.Cursors().PopCursor(1);
  // On an entry whose question opens by itself the walker has to step back, or WalkScreen would
  // open it again on the next frame. Elsewhere it stays on the entry.
  if (!NeedsQuestion(loop.Project().progress, *entry)) {
    walker.x = remembered.x;
    walker.y = remembered.y;
    FollowWalker();
    TakeEntry();
  }
  questionStep = 0;
  subState = kWalk;
  DrawFrame(true);
}

void cStoryMapScene::DrawMap() {
  const cProject& project = loop.Project();
  const cWorldMap& map = project.worldMap;
  DDSURFACEDATA* surface = &DDSystemSurface(kMapSurface);
  DDClear(surface, static_cast<std::uint32_t>(map.fillColour));
  if (map.usePicture != 0) {
    DDSURFACEDATA* back = &DDSystemSurface(kBackImage);
    // Parts left of or above the map keep the fill colour.
    const int srcX = std::max(viewX, 0) * kCell;
    const int srcY = std::max(viewY, 0) * kCell;
    const int dstX = std::max(-viewX, 0) * kCell;
    const int dstY = std::max(-viewY, 0) * kCell;
    // Cut to both the picture and the screen. With viewX = -9 the copy goes from srcX 0 to dstX
    // 288 and is at most 640 - 288 = 352 pixels wide. Past the picture's end the width is 0 or
    // less and nothing is copied.
    const int width = std::min(back->width - srcX, 640 - dstX);
    const int height = std::min(back->height - srcY, 480 - dstY);
    if (width > 0 && height > 0) DDBlt(surface, dstX, dstY, width, height, back, srcX, srcY, 0);
  }
  DDSURFACEDATA* chips = &DDSystemSurface(kChipImage);
  for (int row = 0; row < kViewRows; ++row) {
    for (int column = 0; column < kViewColumns; ++column) {
      const int x = viewX + column;
      const int y = viewY + row;
      if (x < 0 || y < 0 || x >= map.width || y >= map.height) continue;
      const cTerrainKind* terrain = map.TerrainAt(x, y);
      if (!terrain) continue;
      // Chips lie five to a row: chip 7 is in column 7 % 5 = 2 and row 7 / 5 = 1, so at pixel (64,
      // 32). A negative number shows chip 0.
      const int chip = std::max(terrain->chipNo, 0);
      DDBlt(surface, column * kCell, row * kCell, kCell, kCell, chips,
            (chip % kChipsPerRow) * kCell, (chip / kChipsPerRow) * kCell, 1);
    }
  }
  DDSURFACEDATA* icons = &DDSystemSurface(kEventImage);
  for (const cMapPoint& p : map.points) {
    const cMapEntry* e = SelectEntry(project.progress, p);
    if (!e) continue;
    const int x = (p.x - viewX) * kCell;
    const int y = (p.y - viewY) * kCell;
    if (x <= -kCell || y <= -kCell || x >= 640 || y >= 480) continue;
    // A cleared entry takes the second column of the image; the icon number picks the row.
    DDBlt(surface, x, y, kCell, kCell, icons, IsCleared(project.progress, *e) ? kCell : 0,
          std::max(e->icon, 0) * kCell, 1);
  }
  mapDirty = false;
}

void cStoryMapScene::DrawFrame(bool info) {
  DDSURFACEDATA* back = &loop.BackBuffer();
  if (mapDirty) DrawMap();
  DDBlt(back, 0, 0, 640, 480, &DDSystemSurface(kMapSurface), 0, 0, 0);
  const auto& cell = kWalkerCells[static_cast<std::size_t>(std::clamp(walker.facing, 0, 3))];
  // walkFrame runs from 1 to 80: 1 to 40 show the first cell, 41 to 80 the one beside it, and 80 %
  // 80 + 1 = 1 starts over.
  const int step = walkFrame > kWalkFrames / 2 ? kCell : 0;
  DDBlt(back, kWalkerX, kWalkerY, kCell, kCell, &DDSystemSurface(kAccessories), cell[0] + step,
        cell[1], 1);
  walkFrame = walkFrame % kWalkFrames + 1;
  if (loop.Project().systemData.showLivesOnMap != 0) DrawLives(back);
  if (info && StageEntrySelected()) DrawInfo(back);
}

void cStoryMapScene::DrawLives(DDSURFACEDATA* back) {
  const std::int32_t lives = loop.Project().progress.livesLeft;
  const bool infinite = lives == kInfiniteLives;
  const std::string number = infinite ? Cp932Text("∞") : FormatText("%d", lives);
  // The infinity sign is two bytes in code page 932 but one character wide, so size() would count
  // a digit too many.
  const int digits = infinite ? 1 : static_cast<int>(number.size());
  // The box grows to the left and its right edge stays at 621: two digits give x = 573 and a width
  // of 48.
  const int x = 605 - kRow * digits;
  Font& font = ScreenFont(FONT_MIDDLE);
  const cFontParams& params = font.Params();
  DDDrawWindowBox(back, x, 17, kRow * (digits + 1), 20, params.skin, params.frameThickness,
                  params.frameColour);
  DDBlt(back, x, 19, kRow, kRow, &DDSystemSurface(kAccessories), 0, 48, 1);
  font.PutText(back, x + kRow, 19, number);
}

void cStoryMapScene::DrawInfo(DDSURFACEDATA* back) {
  const cSystemData& system = loop.Project().systemData;
  Font& font = ScreenFont(FONT_MIDDLE);
  const bool bestLine = system.storyShowBest != 0 && entryBest > 0;
  // The lowest line stays at 204, just above the walker at 224; the title moves up by 20 when the
  // best score goes under it.
  const int y = bestLine ? 184 : 204;
  if (!entry->title.empty())
    font.PutText(back, kInfoCentre - 8 * CountCells(entry->title), y, entry->title);
  if (bestLine) {
    const std::string line = system.SystemText(kScoreText) + FormatText("%d", entryBest);
    font.PutText(back, kInfoCentre - 8 * CountCells(line), y + 20, line);
  }
}

}  // namespace vex
