/*
 * Runs the story menu and what it opens: saving to a slot, the autosave switch and the ways back
 * to the map or the title. MenuScreen turns the cursor's row, through the list in shown, into a
 * sub-state and pushes a cursor for the new screen; BackToMenu pops it again. The screens share
 * step: 0 means just entered, and the save, autosave and title screens then place their cursor and
 * move on. Question handles the two-row windows for them and is called anew each frame until it
 * reports a row or a cancel.
 */
#include "scenes/story_menu_scene.h"

#include <algorithm>

#include "core/report_log.h"
#include "data/project.h"
#include "graphics/dd_context.h"
#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "graphics/screen_fonts.h"
#include "graphics/system_surfaces.h"
#include "input/key_input.h"
#include "scenes/cmd_menu.h"
#include "scenes/menu_cursor.h"
#include "scenes/slot_list.h"
#include "scenes/story_map_scene.h"

namespace vex {

namespace {

constexpr int kMenuImages[] = {kWindowImage, kAccessories};

constexpr int kMenuX = 264;
constexpr int kMenuY = 192;
constexpr int kRow = 16;
constexpr int kCentreX = 320;
constexpr int kTotalY = 260;
constexpr int kSaveListX = 152;
constexpr int kSaveQuestionY = 400;
constexpr int kWindowY = 224;
constexpr int kNoSlotY = 232;
constexpr int kCursorCell = 64;
constexpr int kHeldCursorCell = 80;

constexpr int kTotalText = 4;
// The save, autosave and title questions each use two texts, this number and the next: 12 and 13,
// 14 and 15, 17 and 18. Text 16 stands alone.
constexpr int kSaveText = 12;
constexpr int kAutoSaveText = 14;
constexpr int kNoSlotText = 16;
constexpr int kTitleText = 17;

// Negative, so that neither can be mistaken for a chosen row, which counts from 0.
enum QuestionAnswer { kUndecided = -1, kCancelled = -2 };

}  // namespace

std::vector<int> ShownStoryMenuKinds(const cSystemData& system) {
  std::vector<int> kinds;
  for (int kind = 0; kind < system_lists::kStoryMenuItems; ++kind)
    if (system.StoryMenuItem(kind).enabled != 0) kinds.push_back(kind);
  // An empty menu would leave MenuScreen no row to choose and give its clamp an upper bound of -1,
  // so kind 0 shows even when disabled.
  if (kinds.empty()) kinds.push_back(0);
  return kinds;
}

int SaveListTop(int row) {
  return std::clamp(row, 0, kSaveSlots - kSlotListRows);
}

cStoryMenuScene::cStoryMenuScene(cSceneLoop& loop, int kind) : cMenuScene(loop, kind) {}

cStoryMenuScene::~cStoryMenuScene() {
  for (int image : kMenuImages)
    DDReleaseSurface(&DDSystemSurface(image));
}

void cStoryMenuScene::Enter() {
  loop.Audio().Music().SceneMusic(kStoryMusic);
  if (DDSystemImagesPresent() && !DDLoadSystemSurfaces(kMenuImages)) PostClose();
  shown = ShownStoryMenuKinds(loop.Project().systemData);
  loop.Cursors().ResetCursors();
  cCursor& cursor = loop.Cursors().Current();
  cursor.x = kMenuX;
  cursor.y = kMenuY;
  step = 0;
}

void cStoryMenuScene::Draw() {
  DDSURFACEDATA* back = &loop.BackBuffer();
  DDClear(back, kFadeColour);
  const cProject& project = loop.Project();
  const cSystemData& system = project.systemData;
  std::vector<std::string> labels;
  for (int kind : shown)
    labels.push_back(system.StoryMenuItem(kind).label);
  Font& font = ScreenFont(FONT_MIDDLE);
  const cFontParams& params = font.Params();
  DDDrawWindowBox(back, kMenuX, kMenuY, TextRowsWidth(labels),
                  kRow * static_cast<int>(labels.size()), params.skin, params.frameThickness,
                  params.frameColour);
  for (std::size_t i = 0; i < labels.size(); ++i)
    font.PutText(back, kMenuX + kRow, kMenuY + kRow * static_cast<int>(i), labels[i]);
  if (system.storyShowTotal != 0 && project.progress.bestTotal > 0) {
    const std::string line =
        system.SystemText(kTotalText) + FormatText("%d", project.progress.bestTotal);
    // One cell more than the text, half of it on each side. Ten cells give 16 * 11 = 176, the box
    // at 320 - 88 = 232 and the text at 240.
    const int width = kRow * (CountCells(line) + 1);
    DDDrawWindowBox(back, kCentreX - width / 2, kTotalY, width, kRow, params.skin,
                    params.frameThickness, params.frameColour);
    font.PutText(back, kCentreX - width / 2 + kRow / 2, kTotalY, line);
  }
  // The menu and save screens draw their cursors themselves after calling Draw, so this one is for
  // the fade-in alone.
  if (subState == kFadeIn) DrawCursor(kCursorCell);
}

void cStoryMenuScene::DrawCursor(int cellX) {
  const cCursor& cursor = loop.Cursors().Current();
  DDBlt(&loop.BackBuffer(), cursor.x, cursor.y, kRow, kRow, &DDSystemSurface(kAccessories), cellX,
        0, 1);
}

int cStoryMenuScene::RunScreen(int index) {
  switch (index) {
    case kMenu:
      return MenuScreen();
    case kSave:
      return SaveScreen();
    case kAutoSave:
      return AutoSaveScreen();
    case kBackToMap:
      Leave(SCENE_STORY);
      return 0;
    default:
      return TitleScreen();
  }
}

int cStoryMenuScene::MenuScreen() {
  cCursor& cursor = loop.Cursors().Current();
  const int items = static_cast<int>(shown.size());
  MoveGridCursor(cursor, menuKeys, kMenuX, kMenuY, 0, kRow, 1, items);
  CursorSound(loop.Audio(), menuKeys, 2);
  if ((menuKeys.buttons & kDecideButton) != 0) {
    loop.Audio().PlaySound(kSoundDecide);
    // Kind 0 gives kSave and the other kinds follow, so the sub-states from kSave on must keep the
    // order of the kinds. The row is read before the push, after which Current is another cursor.
    subState = shown[static_cast<std::size_t>(std::clamp(cursor.row, 0, items - 1))] + kSave;
    loop.Cursors().PushCursor(0);
    step = 0;
    return 0;
  }
  if ((menuKeys.buttons & kCancelButton) != 0) {
    loop.Audio().PlaySound(kSoundCancel);
    subState = kBackToMap;
    return 0;
  }
  Draw();
  DrawCursor(kCursorCell);
  return 0;
}

void cStoryMenuScene::BackToMenu() {
  // Drops the cursor MenuScreen pushed, so that the menu's own is current again, still on the
  // chosen row.
  loop.Cursors().PopCursor(1);
  subState = kMenu;
  step = 0;
}

// A two-row window centred on the screen at y, its cursor moved by the keys:
// the row chosen, kCancelled or kUndecided.
int cStoryMenuScene::Question(const std::vector<std::string>& texts, int y) {
  const int x = kCentreX - TextRowsWidth(texts) / 2;
  cCursor& cursor = loop.Cursors().Current();
  MoveGridCursor(cursor, menuKeys, x, y, 0, kRow, 1, static_cast<int>(texts.size()));
  CursorSound(loop.Audio(), menuKeys, 2);
  if ((menuKeys.buttons & kDecideButton) != 0) return cursor.row;
  if ((menuKeys.buttons & kCancelButton) != 0) return kCancelled;
  DrawTextRows(&loop.BackBuffer(), texts, x, y);
  // Callers set only the row. The position is worked out here, after the move, so the cursor is in
  // place from the first frame drawn.
  cursor.x = x;
  cursor.y = y + kRow * cursor.row;
  DrawCursor(kCursorCell);
  return kUndecided;
}

bool cStoryMenuScene::SaveTo(int slot) {
  cProject& project = loop.Project();
  const cProgressRules rules = ProgressRules(project.worldMap, project.systemData.challengeCount);
  // Both callers go on in the same way whatever the result, so the sound is the player's only sign
  // of a failure.
  if (SaveSlot(project.userFiles, project.progress, slot, rules, &slots).Ok()) return true;
  // The slot keeps its old file.
  loop.Audio().PlaySound(kSoundRefused);
  return false;
}

int cStoryMenuScene::SaveScreen() {
  const cSystemData& system = loop.Project().systemData;
  cCursorStack& cursors = loop.Cursors();
  if (step == 0) {
    // A negative slot, as before a first save, becomes row 0. The row counts over all slots but y
    // counts from slotTop, so the three are set together.
    const int row = std::clamp(loop.Project().progress.slot, 0, kSaveSlots - 1);
    slots = ScanSaveSlots(loop.Project().userFiles);
    slotTop = SaveListTop(row);
    cCursor& cursor = cursors.Current();
    cursor.row = row;
    cursor.x = kSaveListX;
    cursor.y = kSlotListY + kSlotRowHeight * (row - slotTop);
    step = 1;
  }
  if (step == 1) {
    cCursor& cursor = cursors.Current();
    MoveListCursor(cursor, menuKeys, slotTop, kSlotListY, kSlotRowHeight, kSaveListX,
                   std::min(kSlotListRows, kSaveSlots), kSaveSlots, true);
    CursorSound(loop.Audio(), menuKeys, 3);
    if ((menuKeys.buttons & kDecideButton) != 0) {
      loop.Audio().PlaySound(kSoundDecide);
      // The question gets a cursor above the list's, which keeps its row meanwhile. Row 1, the
      // second text, is preselected, so decide alone does not save.
      cursors.PushCursor(0);
      cursors.Current().row = 1;
      step = 2;
      return 0;
    }
    if ((menuKeys.buttons & kCancelButton) != 0) {
      loop.Audio().PlaySound(kSoundCancel);
      BackToMenu();
      return 0;
    }
    Draw();
    DrawSlotList(&loop.BackBuffer(), slots, slotTop, kSaveListX, kSlotListY, kSlotListRows);
    DrawCursor(kCursorCell);
    return 0;
  }
  // The question over the list; the list's cursor shows where it will go.
  Draw();
  DrawSlotList(&loop.BackBuffer(), slots, slotTop, kSaveListX, kSlotListY, kSlotListRows);
  const cCursor& listCursor = cursors.Below();
  DDBlt(&loop.BackBuffer(), listCursor.x, listCursor.y, kRow, kRow, &DDSystemSurface(kAccessories),
        kHeldCursorCell, 0, 1);
  const int answer =
      Question({system.SystemText(kSaveText), system.SystemText(kSaveText + 1)}, kSaveQuestionY);
  if (answer == kUndecided) return 0;
  if (answer == 0) {
    loop.Audio().PlaySound(kSoundSaved);
    // The list cursor's row is the slot number itself, not the line on the screen.
    SaveTo(listCursor.row);
  } else {
    loop.Audio().PlaySound(answer == kCancelled ? kSoundCancel : kSoundDecide);
  }
  // Only the question's cursor goes; step 1 then shows the list again without a new scan.
  cursors.PopCursor(1);
  step = 1;
  return 0;
}

int cStoryMenuScene::AutoSaveScreen() {
  cProject& project = loop.Project();
  cGameProgress& progress = project.progress;
  const cSystemData& system = project.systemData;
  if (step == 0) {
    // Row 0 is on and row 1 off, so the cursor starts on the present setting.
    loop.Cursors().Current().row = progress.autoSave != 0 ? 0 : 1;
    step = progress.slot < 0 ? 2 : 1;
  }
  DDClear(&loop.BackBuffer(), kFadeColour);
  if (step == 2) {
    // Nothing to save to before a first save.
    const std::string& text = system.SystemText(kNoSlotText);
    DrawTextRows(&loop.BackBuffer(), {text}, kCentreX - TextRowsWidth({text}) / 2, kNoSlotY);
    if ((menuKeys.buttons & (kDecideButton | kCancelButton)) != 0) {
      loop.Audio().PlaySound((menuKeys.buttons & kDecideButton) != 0 ? kSoundDecide : kSoundCancel);
      BackToMenu();
    }
    return 0;
  }
  const int answer =
      Question({system.SystemText(kAutoSaveText), system.SystemText(kAutoSaveText + 1)}, kWindowY);
  if (answer == kUndecided) return 0;
  if (answer == kCancelled) {
    loop.Audio().PlaySound(kSoundCancel);
  } else {
    loop.Audio().PlaySound(kSoundDecide);
    // The slot is written with the switch as it now stands.
    progress.autoSave = answer == 0 ? 1 : 0;
    // Only switching on writes the slot, which cannot be negative here, as step 2 catches that
    // case. Switching off changes just the progress in memory.
    if (answer == 0) SaveTo(progress.slot);
  }
  BackToMenu();
  return 0;
}

int cStoryMenuScene::TitleScreen() {
  const cSystemData& system = loop.Project().systemData;
  if (step == 0) {
    // Starts on the second text, so decide alone returns to the menu. Accepting leaves for the
    // title without a save from this screen.
    loop.Cursors().Current().row = 1;
    step = 1;
  }
  DDClear(&loop.BackBuffer(), kFadeColour);
  const int answer =
      Question({system.SystemText(kTitleText), system.SystemText(kTitleText + 1)}, kWindowY);
  if (answer == kUndecided) return 0;
  loop.Audio().PlaySound(answer == kCancelled ? kSoundCancel : kSoundDecide);
  if (answer == 0) {
    Leave(SCENE_TITLE);
    return 0;
  }
  BackToMenu();
  return 0;
}

}  // namespace vex
