/*
 * Runs the title menu and the save-slot lists behind it, and turns a choice into a change of
 * scene. Enter prepares the shown kinds, the cursor and a pre-drawn menu surface; RunScreen then
 * passes control to the menu or a slot list. Decide moves from the menu to a list through
 * subState, with slotStep at 0 so that the list is opened before it is used. Both screens work on
 * the current cursor, so opening a list pushes one and cancelling pops it.
 */
#include "scenes/title_scene.h"

#include <algorithm>

#include "core/cp932.h"
#include "core/messages.h"
#include "core/report_log.h"
#include "data/data_folders.h"
#include "data/path_helpers.h"
#include "data/project.h"
#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "graphics/screen_fonts.h"
#include "graphics/system_surfaces.h"
#include "input/key_input.h"
#include "input/replay_file.h"
#include "scenes/cmd_menu.h"
#include "scenes/file_chooser.h"
#include "scenes/menu_cursor.h"
#include "scenes/play_mode.h"
#include "scenes/play_start.h"
#include "scenes/slot_list.h"
#include "scenes/stage_replay.h"

namespace vex {

namespace {

constexpr int kBackgroundImage = 47;
constexpr int kItemPictures = 48;
// Enter loads this list and the destructor releases the same one, so an image added here is
// covered at both ends.
constexpr int kTitleImages[] = {kBackgroundImage, kItemPictures, kAccessories, kWindowImage};

constexpr int kMenuY = 240;
constexpr int kTextMenuX = 192;
constexpr int kPictureMenuCentre = 288;
constexpr int kRow = 32;

// The menu surface keeps a 32-pixel column on its left for the cursor, so the picture menu is
// centred on 288 rather than 320. Pictures 256 wide give 288 - 128 = 160; they are then drawn from
// 192 to 448, the middle of the 640-pixel screen.
int MenuX(const cSystemData& system) {
  if (system.pictureTitleMenu == 0) return kTextMenuX;
  return kPictureMenuCentre - DDSystemSurface(kItemPictures).width / 2;
}

}  // namespace

std::vector<int> ShownTitleKinds(const cSystemData& system) {
  std::vector<int> kinds;
  for (int kind = 0; kind < kTitleItemKinds; ++kind)
    if (system.TitleItem(kind).enabled != 0) kinds.push_back(kind);
  // Keeps the list from being empty, which MenuScreen relies on when it clamps the row to size - 1
  // and indexes with it.
  if (kinds.empty()) kinds.push_back(kTitleNewGame);
  return kinds;
}

int TitleCursorRow(const std::vector<int>& shown, int lastTitleItem) {
  const auto found = std::find(shown.begin(), shown.end(), lastTitleItem);
  // With {0, 2, 5} shown, a remembered 2 gives row 1 and a remembered 3 gives row 0.
  return found == shown.end() ? 0 : static_cast<int>(found - shown.begin());
}

cTitleScene::cTitleScene(cSceneLoop& loop, int kind) : cMenuScene(loop, kind) {}

cTitleScene::~cTitleScene() {
  for (int image : kTitleImages)
    DDReleaseSurface(&DDSystemSurface(image));
  DDReleaseSurface(&menuSurface);
}

void cTitleScene::Enter() {
  loop.Audio().Music().SceneMusic(kTitleMusic);
  // A replay played back earlier must not take over the next stage.
  loop.Replays().replays.playback = false;
  // A game without system images skips the load and carries on. A failed load asks for the close,
  // but the rest of Enter still runs.
  if (DDSystemImagesPresent() && !DDLoadSystemSurfaces(kTitleImages)) PostClose();
  cCursorStack& cursors = loop.Cursors();
  cursors.ResetCursors();
  const cSystemData& system = loop.Project().systemData;
  shown = ShownTitleKinds(system);
  // Must follow the image load, because the picture menu's position depends on the loaded width.
  menuX = MenuX(system);
  cCursor& cursor = cursors.Current();
  cursor.row = TitleCursorRow(shown, loop.Play().lastTitleItem);
  cursor.x = menuX;
  cursor.y = kMenuY + kRow * cursor.row;
  BuildMenuSurface();
  slotStep = 0;
  leavingFromSlots = false;
}

// Draws the whole menu once, so that each frame needs a single copy. It reads shown, which must be
// filled first.
void cTitleScene::BuildMenuSurface() {
  DDReleaseSurface(&menuSurface);
  const cSystemData& system = loop.Project().systemData;
  const bool pictures = system.pictureTitleMenu != 0;
  DDSURFACEDATA& itemPictures = DDSystemSurface(kItemPictures);
  int width = 0;
  if (pictures) {
    width = itemPictures.width + kRow;
  } else {
    int longest = 0;
    for (int kind : shown)
      longest = std::max(longest, CountCells(system.TitleItem(kind).label));
    // The 34 is the 32-pixel cursor column plus 2 pixels for the box, which is inset by one. A
    // longest label of 5 cells gives 160 + 34 = 194.
    width = kRow * longest + 34;
  }
  const int height = kRow * static_cast<int>(shown.size()) + 2;
  if (!DDCreateSurface(&menuSurface, width, height, true, false, DTMEMORYTYPE_VIDEO_RT)) {
    PostClose();
    return;
  }
  DDClear(&menuSurface, 0);
  if (pictures) {
    // The source strip is chosen by kind and the target by row, so hidden items keep their place
    // in the image: kind 3 in row 1 is copied from y 96 to y 32.
    for (std::size_t i = 0; i < shown.size(); ++i)
      DDBlt(&menuSurface, kRow, kRow * static_cast<int>(i), itemPictures.width, kRow, &itemPictures,
            0, kRow * shown[i], 0);
    return;
  }
  Font& font = ScreenFont(FONT_LARGE);
  const cFontParams& params = font.Params();
  DDDrawWindowBox(&menuSurface, 1, 1, width - 2, height - 2, &DDSystemSurface(kWindowImage),
                  params.frameThickness, params.frameColour);
  for (std::size_t i = 0; i < shown.size(); ++i)
    font.PutText(&menuSurface, kRow, kRow * static_cast<int>(i), system.TitleItem(shown[i]).label);
}

void cTitleScene::Draw() {
  if (leavingFromSlots) {
    DrawSlots();
    return;
  }
  DrawMenu();
}

// Leaves out the cursor, which MenuScreen adds itself; Draw therefore shows the menu without one.
void cTitleScene::DrawMenu() {
  DDSURFACEDATA* back = &loop.BackBuffer();
  DDBlt(back, 0, 0, 640, 480, &DDSystemSurface(kBackgroundImage), 0, 0, 0);
  DDBlt(back, menuX, kMenuY, menuSurface.width, menuSurface.height, &menuSurface, 0, 0, 1);
}

void cTitleScene::DrawSlots() {
  DDSURFACEDATA* back = &loop.BackBuffer();
  DDBlt(back, 0, 0, 640, 480, &DDSystemSurface(kBackgroundImage), 0, 0, 0);
  DrawSlotList(back, slots, slotTop, kSlotListX, kSlotListY, kSlotListRows);
  const cCursor& cursor = loop.Cursors().Current();
  DDBlt(back, cursor.x, cursor.y, 16, 16, &DDSystemSurface(kAccessories), 64, 0, 1);
}

// The fade indices have no case here and simply return 0.
int cTitleScene::RunScreen(int index) {
  switch (index) {
    case kMenu:
      return MenuScreen();
    case kNewGameSlots:
      return SlotScreen(true);
    case kContinueSlots:
      return SlotScreen(false);
  }
  return 0;
}

int cTitleScene::MenuScreen() {
  cCursor& cursor = loop.Cursors().Current();
  MoveGridCursor(cursor, menuKeys, menuX, kMenuY, 0, kRow, 1, static_cast<int>(shown.size()));
  CursorSound(loop.Audio(), menuKeys, 2);
  if ((menuKeys.buttons & kDecideButton) == 0) {
    DrawMenu();
    DDBlt(&loop.BackBuffer(), cursor.x, cursor.y, kRow, kRow, &DDSystemSurface(kAccessories), 0, 0,
          1);
    return 0;
  }
  loop.Audio().PlaySound(kSoundDecide);
  const int row = std::clamp(cursor.row, 0, static_cast<int>(shown.size()) - 1);
  const int titleKind = shown[static_cast<std::size_t>(row)];
  // Stored before the choice is carried out, so the next Enter starts on this row even if the
  // choice is refused or cancelled.
  loop.Play().lastTitleItem = titleKind;
  Decide(titleKind);
  return 0;
}

// A case that breaks without calling Leave keeps the title running, as when a file chooser is
// cancelled or a load fails.
void cTitleScene::Decide(int titleKind) {
  cProject& project = loop.Project();
  cPlayState& play = loop.Play();
  const cSystemData& system = project.systemData;
  switch (titleKind) {
    case kTitleNewGame:
    case kTitleContinue:
      SetPlayMode(play, system, kPlayModeStory);
      // The menu's cursor stays underneath with its row, ready for SlotScreen to pop back to.
      loop.Cursors().PushCursor(0);
      slotStep = 0;
      subState = titleKind == kTitleNewGame ? kNewGameSlots : kContinueSlots;
      break;
    case kTitleChallenge: {
      SetPlayMode(play, system, kPlayModeChallenge);
      const cProgressRules rules = ProgressRules(project.worldMap, system.challengeCount);
      const cLivesRule lives{system.InfiniteLives(kPlayModeChallenge),
                             system.InitialLives(kPlayModeChallenge)};
      if (!LoadChallengeRecord(project.userFiles, project.progress, rules, lives)) {
        project.progress.ResetProgress();
        // One blank record per challenge. The max matters because a negative count would become a
        // huge size when cast.
        project.progress.challengeRecords.assign(
            static_cast<std::size_t>(std::max(0, system.challengeCount)), cChallengeRecord{});
      }
      Leave(SCENE_CHALLENGE);
      break;
    }
    case kTitleFree: {
      SetPlayMode(play, system, kPlayModeFree);
      const std::optional<std::string> path = RunFileChooser(loop, ChooserKind::OpenStage);
      if (!path) break;
      // A name without a file behind it is a base name: its newest version is played.
      const bool exact = project.root.Exists(*path, PathOrigin::User);
      if (!exact &&
          !FindNewestVersionedFile(project.root, *path, names::kStageExtension, PathOrigin::User)) {
        loop.Audio().PlaySound(kSoundRefused);
        ErrorBoxf("ステージファイル %s が読み込めません！", Cp932ToUtf8(*path).c_str());
        break;
      }
      // The loader has shown why; the title stays.
      if (!StartFreeStage(project, play, loop.TestPlay(), *path, !exact)) break;
      Leave(SCENE_STAGE);
      break;
    }
    case kTitleReplay: {
      SetPlayMode(play, system, kPlayModeReplay);
      const std::optional<std::string> path = RunFileChooser(loop, ChooserKind::OpenReplay);
      if (!path) break;
      cReplaySession& session = loop.Replays();
      if (!LoadReplay(ReplayEnvOf(project, loop.TestPlay()), *path, ReplayLiveOf(project, session),
                      &session.bytes))
        break;
      session.path = *path;
      // Reached only after a successful load, since Enter turned playback off.
      session.replays.playback = true;
      Leave(SCENE_STAGE);
      break;
    }
    case kTitleOption:
      Leave(SCENE_OPTION);
      break;
    case kTitleClose:
      PostClose();
      break;
  }
}

// Returns true when there is a list to show. With save slots off, a new game starts at once and
// the result is false; continuing shows the list regardless of that setting.
bool cTitleScene::OpenSlotList(bool newGame) {
  cProject& project = loop.Project();
  if (newGame && project.systemData.saveSlotsOn == 0) {
    NewGame(project);
    Leave(SCENE_STORY);
    return false;
  }
  slots = ScanSaveSlots(project.userFiles);
  // Clears only the cursor that Decide pushed, not the menu's own.
  loop.Cursors().Current() = {};
  slotTop = 0;
  // Stops later frames from scanning the files and resetting the cursor again.
  slotStep = 1;
  return true;
}

int cTitleScene::SlotScreen(bool newGame) {
  if (slotStep == 0 && !OpenSlotList(newGame)) return 0;
  cCursor& cursor = loop.Cursors().Current();
  const int visible = std::min(kSlotListRows, kSaveSlots);
  MoveListCursor(cursor, menuKeys, slotTop, kSlotListY, kSlotRowHeight, kSlotListX, visible,
                 kSaveSlots, true);
  CursorSound(loop.Audio(), menuKeys, 3);
  // Decide is tested first, so it wins over cancel when both are pressed. A refused slot falls
  // through to the drawing and the list stays open.
  if ((menuKeys.buttons & kDecideButton) != 0) {
    if (ChooseSlot(newGame, cursor.row)) {
      leavingFromSlots = true;
      Leave(SCENE_STORY);
      return 0;
    }
  } else if ((menuKeys.buttons & kCancelButton) != 0) {
    loop.Audio().PlaySound(kSoundCancel);
    loop.Cursors().PopCursor(1);
    // Makes the next visit scan the slots afresh.
    slotStep = 0;
    subState = kMenu;
    return 0;
  }
  DrawSlots();
  return 0;
}

// A new game takes only an unused slot, so a saved or damaged one is never
// written over from here; continuing takes only a used one.
bool cTitleScene::ChooseSlot(bool newGame, int slot) {
  cProject& project = loop.Project();
  const SlotState state =
      slots[static_cast<std::size_t>(std::clamp(slot, 0, kSaveSlots - 1))].state;
  if (state != (newGame ? SlotState::Unused : SlotState::Used)) {
    loop.Audio().PlaySound(kSoundRefused);
    return false;
  }
  const cSystemData& system = project.systemData;
  if (newGame) {
    loop.Audio().PlaySound(kSoundDecide);
    NewGame(project);
    // Set after NewGame, so that its own setup cannot overwrite the slot or the auto-save flag.
    project.progress.slot = slot;
    project.progress.autoSave = 1;
    return true;
  }
  const cProgressRules rules = ProgressRules(project.worldMap, system.challengeCount);
  const cLivesRule lives{system.InfiniteLives(kPlayModeStory), system.InitialLives(kPlayModeStory)};
  if (!LoadSlot(project.userFiles, project.progress, slot, rules, lives).Ok()) {
    // The file changed since the list was read.
    loop.Audio().PlaySound(kSoundRefused);
    // Updates the list in memory, so the slot is drawn as damaged and another try is refused by
    // the state check above without reading the file.
    slots[static_cast<std::size_t>(slot)].state = SlotState::Damaged;
    return false;
  }
  loop.Audio().PlaySound(kSoundDecide);
  return true;
}

}  // namespace vex
