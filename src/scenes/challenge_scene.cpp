/*
 * Lists the challenges open to the player and starts the chosen one. Enter works out the list
 * length, restores the saved cursor and scroll position, and paints the list onto listSurface.
 * ListScreen then handles a frame's keys, copies that surface to the back buffer and puts the
 * cursor on top, unless the scene is being left. The list is a cached picture, so a changed scroll
 * position or panel shows only after another DrawList. Rows count from 0, challenge numbers and
 * stageNo from 1.
 */
#include "scenes/challenge_scene.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/messages.h"
#include "core/report_log.h"
#include "data/data_folders.h"
#include "data/path_helpers.h"
#include "data/project.h"
#include "data/stage_loader.h"
#include "data/story_progress.h"
#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "graphics/screen_fonts.h"
#include "graphics/system_surfaces.h"
#include "input/key_input.h"
#include "scenes/cmd_menu.h"
#include "scenes/menu_cursor.h"
#include "scenes/play_mode.h"
#include "scenes/play_start.h"

namespace vex {

namespace {

constexpr int kChallengeImages[] = {kAccessories, kWindowImage};

constexpr int kRowText = 0;
constexpr int kBestHeadingText = 3;
constexpr int kTotalText = 4;
constexpr int kListY = 160;
constexpr int kRow = 32;
constexpr int kTextX = 64;
constexpr int kCursorX = 32;
// Ten rows of 32 pixels from y 160 end exactly at 480, the bottom of the surface; more rows would
// run off it.
constexpr int kVisibleRows = 10;
constexpr int kPanelX = 292;
constexpr int kPanelY = 108;
constexpr int kPanelWidth = 320;
constexpr int kPanelHeight = 340;

}  // namespace

int ChallengeListLength(const cSystemData& system, const cGameProgress& progress) {
  // A negative count becomes 0 first, because std::clamp needs a lower bound that does not exceed
  // the upper one. With 20 challenges and 25 unlocked the result is 20.
  const int count = std::max(0, system.challengeCount);
  if (system.allChallengesOpen != 0) return count;
  return std::clamp(progress.challengeUnlocked, 0, count);
}

std::string ChallengeStageName(int n) {
  // The lengths are passed explicitly, so neither name part needs a terminating null. Challenge 7
  // gives the prefix, "07-1." and the extension.
  return FormatText("%.*s%02d-1.%.*s", static_cast<int>(names::kChallengeStagePrefix.size()),
                    names::kChallengeStagePrefix.data(), n,
                    static_cast<int>(names::kStageExtension.size()), names::kStageExtension.data());
}

cChallengeScene::cChallengeScene(cSceneLoop& loop, int kind) : cMenuScene(loop, kind) {}

cChallengeScene::~cChallengeScene() {
  for (int image : kChallengeImages)
    DDReleaseSurface(&DDSystemSurface(image));
  DDReleaseSurface(&listSurface);
}

int cChallengeScene::Visible() const {
  return std::min(kVisibleRows, length - top);
}

void cChallengeScene::Enter() {
  loop.Audio().Music().SceneMusic(kChallengeMusic);
  if (DDSystemImagesPresent() && !DDLoadSystemSurfaces(kChallengeImages)) PostClose();
  cCursorStack& cursors = loop.Cursors();
  cursors.ResetCursors();
  const cPlayState& play = loop.Play();
  length = ChallengeListLength(loop.Project().systemData, loop.Project().progress);
  cCursor& cursor = cursors.Current();
  // The saved row may lie past the end of a list that is shorter now. The inner max keeps the
  // upper bound at 0, not -1, when the list is empty.
  cursor.row = std::clamp(play.challengeCursor, 0, std::max(0, length - 1));
  top = std::clamp(play.challengeTop, 0, std::max(0, length - kVisibleRows));
  // Brings the restored row into view: with row 14 and top 0 the allowed range is 5 to 14, so top
  // becomes 5 and the cursor stands on the last visible line, at y 448.
  top = std::clamp(top, cursor.row - kVisibleRows + 1, cursor.row);
  top = std::max(top, 0);
  cursor.x = kCursorX;
  cursor.y = kListY + kRow * (cursor.row - top);
  SelectChallenge(cursor.row + 1);
  if (!DDCreateSurface(&listSurface, 640, 480, true, false, DTMEMORYTYPE_VIDEO_RT)) {
    PostClose();
    return;
  }
  DrawList();
}

void cChallengeScene::SelectChallenge(int n) {
  // Enter passes 1 even for an empty list; without this test a stage the list does not offer would
  // become the current one.
  if (length <= 0) return;
  SetCurrentStage(loop.Project().progress, ChallengeStageName(n), 0, 0, 0);
  // The ranking of the selected stage joins the panel when rankings are built.
}

void cChallengeScene::DrawList() {
  if (!listSurface.Exists()) return;
  const cProject& project = loop.Project();
  const cSystemData& system = project.systemData;
  const cGameProgress& progress = project.progress;
  DDClear(&listSurface, 0);
  Font& large = ScreenFont(FONT_LARGE);
  Font& middle = ScreenFont(FONT_MIDDLE);
  const cFontParams& params = large.Params();
  DDDrawWindowBox(&listSurface, 1, 1, 638, 478, &DDSystemSurface(kWindowImage),
                  params.frameThickness, params.frameColour);
  const std::string& heading = system.TitleItem(kTitleChallenge).label;
  large.PutText(&listSurface, 320 - 16 * CountCells(heading), 32, heading);
  if (system.challengeShowTotal != 0 && progress.bestTotal > 0) {
    const std::string total =
        FormatText("%s%d", system.SystemText(kTotalText).c_str(), progress.bestTotal);
    middle.PutText(&listSurface, 320 - middle.MeasureText(total).width / 2, 88, total);
  }
  const bool panelShown = loop.Play().rankingActive != 0 && progress.rankingPanel != 0;
  const bool showBest = system.challengeShowBest != 0;
  if (!panelShown && showBest)
    PutTextf(large, &listSurface, 32, 128, "         %s",
             system.SystemText(kBestHeadingText).c_str());
  const std::string& rowLabel = system.SystemText(kRowText);
  const int labelCells = CountCells(rowLabel);
  for (int i = 0; i < Visible(); ++i) {
    const int row = top + i;
    const int y = kListY + kRow * i;
    PutTextf(large, &listSurface, kTextX, y, "%s%d", rowLabel.c_str(), row + 1);
    // There may be fewer records than rows; such a row keeps its label and number but gets no mark
    // or score.
    if (static_cast<std::size_t>(row) >= progress.challengeRecords.size()) continue;
    const cChallengeRecord& record = progress.challengeRecords[static_cast<std::size_t>(row)];
    // The columns move with the label's width: a label of 2 cells puts the mark at x 192 and the
    // score at 256.
    if (record.cleared != 0)
      DDBlt(&listSurface, kRow * (labelCells + 4), y, kRow, kRow, &DDSystemSurface(kAccessories),
            96, 0, 1);
    if (showBest) PutTextf(large, &listSurface, kRow * labelCells + 192, y, "%d", record.best);
  }
  // The ranking panel's place; its contents come with the rankings.
  if (panelShown)
    DDDrawWindowBox(&listSurface, kPanelX, kPanelY, kPanelWidth, kPanelHeight,
                    &DDSystemSurface(kWindowImage), params.frameThickness, params.frameColour);
}

void cChallengeScene::Draw() {
  DDSURFACEDATA* back = &loop.BackBuffer();
  DDClear(back, 0);
  DDBlt(back, 0, 0, 640, 480, &listSurface, 0, 0, 1);
}

void cChallengeScene::DrawCursor() {
  const cCursor& cursor = loop.Cursors().Current();
  if (length <= 0) return;
  DDBlt(&loop.BackBuffer(), cursor.x, cursor.y, kRow, kRow, &DDSystemSurface(kAccessories), 0, 0,
        1);
}

// The index is ignored: HandlerCount announces three handlers, and each of them runs the same
// list.
int cChallengeScene::RunScreen(int) {
  return ListScreen();
}

int cChallengeScene::ListScreen() {
  cCursor& cursor = loop.Cursors().Current();
  MoveListCursor(cursor, menuKeys, top, kListY, kRow, kCursorX, Visible(), length, true);
  CursorSound(loop.Audio(), menuKeys, 3);
  // Selection and picture are brought up to date before the buttons are looked at, so they match
  // the row a decide in the same frame would start.
  if (menuKeys.direction != 0) {
    SelectChallenge(cursor.row + 1);
    DrawList();
  }
  const std::uint16_t buttons = menuKeys.buttons;
  cPlayState& play = loop.Play();
  cGameProgress& progress = loop.Project().progress;
  // One button counts per frame, in the order decide, cancel, panel, genre. A refused start goes
  // on to the drawing below; a successful start or a cancel returns without drawing.
  if (buttons & kDecideButton) {
    if (StartChallenge(cursor.row)) return 0;
  } else if (buttons & kCancelButton) {
    loop.Audio().PlaySound(kSoundCancel);
    Leave(SCENE_TITLE);
    return 0;
  } else if (buttons & kPanelButton) {
    if (play.rankingActive != 0) {
      loop.Audio().PlaySound(kSoundRanking);
      progress.rankingPanel = progress.rankingPanel != 0 ? 0 : 1;
      DrawList();
    } else {
      progress.rankingPanel = 0;
    }
  } else if (buttons & kGenreButton) {
    if (play.rankingActive != 0) {
      if (NextRankingGenre(progress, loop.Project().systemData.ModeSettings(play.mode)))
        loop.Audio().PlaySound(kSoundRanking);
      DrawList();
    }
  }
  Draw();
  DrawCursor();
  return 0;
}

bool cChallengeScene::StartChallenge(int row) {
  cProject& project = loop.Project();
  if (length <= 0) {
    loop.Audio().PlaySound(kSoundRefused);
    return false;
  }
  const std::string name = ChallengeStageName(row + 1);
  const cStageLoadEnv env{project.root, project.commonPalette, project.databases, loop.TestPlay(),
                          PathOrigin::Data};
  // Existence is tested apart from loading so that the message box appears only for a missing
  // file; one that is there but fails to load gives just the refusal sound here. Both cases return
  // before the progress fields below are set.
  const bool exists =
      FindNewestVersionedFile(project.root, name, names::kStageExtension).has_value();
  if (!exists ||
      !LoadStage(env, name, true, project.stage, &project.pristineStage, &project.heroPlacement)) {
    loop.Audio().PlaySound(kSoundRefused);
    if (!exists) ErrorBoxf("ステージファイル %s が読み込めません！", Cp932ToUtf8(name).c_str());
    return false;
  }
  loop.Audio().PlaySound(kSoundDecide);
  cGameProgress& progress = project.progress;
  // Has to follow LoadStage: the path comes from the loaded stage and takes the place of the name
  // SelectChallenge passed.
  SetCurrentStage(progress, project.stage.path, 0, 0, 0);
  progress.partNo = 1;
  progress.stageNo = row + 1;
  StartLives(progress, project.systemData, kPlayModeChallenge);
  progress.partSeries = 1;
  cPlayState& play = loop.Play();
  // Enter reads these two back, so a return to the list finds the same row and scroll position.
  // The cancel branch does not store them.
  play.challengeCursor = row;
  play.challengeTop = top;
  Leave(SCENE_STAGE);
  return true;
}

}  // namespace vex
