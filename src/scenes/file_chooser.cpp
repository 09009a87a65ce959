/*
 * Lets the player pick a stage or replay to open, or name a replay to save, in a window over the
 * current picture. RunFileChooser takes a scripted answer if there is one; otherwise it fills a
 * cFileChooser from ChooserEntries and runs a nested loop until the player chooses or cancels. In
 * each frame the keys become a Step, which decides the sound, the overwrite question and whether
 * the loop ends. Opening returns the path of a listed file, while saving joins folder, typed name
 * and extension.
 */
#include "scenes/file_chooser.h"

#include <algorithm>
#include <map>

#include "core/cp932.h"
#include "data/data_folders.h"
#include "data/game_root.h"
#include "data/path_helpers.h"
#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "graphics/screen_fonts.h"
#include "input/key_input.h"
#include "input/replay_file.h"
#include "platform/host.h"
#include "scenes/cmd_menu.h"
#include "scenes/menu_scene.h"
#include "scenes/scene_loop.h"

namespace vex {

namespace {

constexpr int kWindowX = 32;
constexpr int kWindowY = 48;
constexpr int kWindowWidth = 576;
constexpr int kWindowHeight = 384;
constexpr int kRow = 16;
constexpr int kListY = kWindowY + 40;
constexpr int kVisibleRows = 18;
constexpr int kNameY = kWindowY + kWindowHeight - 40;
constexpr int kHintY = kWindowY + kWindowHeight - 20;
constexpr int kDimAlpha = 160;
constexpr int kCursorAlpha = 96;
constexpr std::size_t kLongestName = 64;

// "name.ext_NNN": the base "name.ext" and NNN, when ext is listed.
std::optional<std::pair<std::string, int>> VersionedName(std::string_view file,
                                                         const std::vector<std::string>& exts) {
  for (const std::string& ext : exts) {
    // For "boss.stg4_012" the marker is ".stg4_", and the result is "boss.stg4" with 12. Cutting
    // one character less than the marker drops only the underscore. Exactly three digits are
    // accepted, so std::stoi below can neither fail nor overflow.
    const std::string marker = "." + ext + "_";
    const std::size_t at = file.rfind(marker);
    if (at == std::string_view::npos) continue;
    const std::string_view digits = file.substr(at + marker.size());
    if (digits.size() != 3 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    return std::pair{std::string(file.substr(0, at + marker.size() - 1)),
                     std::stoi(std::string(digits))};
  }
  return std::nullopt;
}

// The file name part of a stored path, without its extension.
std::string BaseName(std::string_view path) {
  return StripExtension(StripDirectory(path));
}

}  // namespace

cChooserForm ChooserFormOf(ChooserKind kind) {
  switch (kind) {
    case ChooserKind::OpenStage:
      // Stages only: a replay handed to free play fails the stage's end check
      // and ends the program; replays have their own item.
      return {Cp932Text("ステージファイルの読み込み"), "data\\stg4", {"stg4"}, false};
    case ChooserKind::OpenReplay:
      return {Cp932Text("リプレイファイルの読み込み"), "user_data\\rpl4", {"rpl4"}, false};
    case ChooserKind::SaveReplay:
      break;
  }
  return {Cp932Text("リプレイファイルの保存"), "user_data\\rpl4", {"rpl4"}, true};
}

std::vector<std::string> ChooserEntries(const cGameRoot& root, const cChooserForm& form) {
  const auto names = root.ListFolder(form.folder);
  if (!names) return {};
  // Folded base name -> (version, file name).
  std::map<std::string, std::pair<int, std::string>> newest;
  for (const std::string& file : *names) {
    const auto versioned = VersionedName(file, form.extensions);
    if (!versioned) continue;
    // The folded name comes first so that it governs the sort order; the exact name behind it
    // keeps apart names that differ in spelling but fold to the same key.
    auto& slot = newest[FoldNameKey(versioned->first) + "|" + versioned->first];
    // The empty test marks a fresh slot, whose version is 0 already; without it a file ending in
    // _000 would never be taken. Of _001 and _003 only _003 stays.
    if (slot.second.empty() || versioned->second > slot.first) slot = {versioned->second, file};
  }
  std::vector<std::string> entries;
  for (const auto& [key, found] : newest)
    entries.push_back(form.folder + "\\" + found.second);
  return entries;
}

// The folder is built from the form member, since the parameter has been moved from by then; form
// must therefore be declared before folder. When saving, "user_data\rpl4\run1.rpl4" is split into
// folder, "run1" and ".rpl4", which Result joins again. A proposal without a folder keeps the
// form's folder.
cFileChooser::cFileChooser(cChooserForm chooserForm, std::vector<std::string> files,
                           std::string proposed)
    : form(std::move(chooserForm)), entries(std::move(files)), folder(form.folder + "\\") {
  if (!form.save) return;
  const std::size_t sep = FindLastSeparator(proposed);
  if (sep != std::string::npos) folder = proposed.substr(0, sep + 1);
  const std::string file = StripDirectory(proposed);
  const std::string ext = GetExtension(file);
  extension = ext.empty() ? "" : "." + ext;
  name = StripExtension(file);
}

void cFileChooser::TypeKeys(const std::array<bool, 256>& down) {
  // True only on the frame a key goes down. This method just reads wasDown, which has to be
  // updated between frames or a held key would type again and again.
  const auto pressed = [&](int vk) {
    return down[static_cast<std::size_t>(vk)] && !wasDown[static_cast<std::size_t>(vk)];
  };
  const bool shift = down[kChooserShift];
  if (pressed(kChooserBackspace) && !name.empty()) {
    // A double-byte character goes as a whole.
    std::size_t last = 0;
    // The walk starts at the front because the second byte of a double-byte character can look
    // like a character of its own. One letter followed by one such character has starts at 0 and
    // 1, so the name is cut to 1 byte.
    for (std::size_t i = 0; i < name.size(); i += StartsDoubleByte(name, i) ? 2 : 1)
      last = i;
    name.resize(last);
  }
  for (int vk = 0; vk < 256; ++vk) {
    // The limit counts bytes and applies to typing only; a name taken from the list or the
    // proposal may be longer and can still be shortened with backspace.
    if (!pressed(vk) || name.size() >= kLongestName) continue;
    if (vk >= 'A' && vk <= 'Z') {
      name += static_cast<char>(shift ? vk : vk - 'A' + 'a');
    } else if (vk >= '0' && vk <= '9') {
      name += static_cast<char>(vk);
    } else if (vk == kChooserMinus) {
      name += shift ? '_' : '-';
    } else if (vk == kChooserPeriod) {
      name += '.';
    }
  }
}

void cFileChooser::TakeEntryName() {
  if (!form.save || entries.empty()) return;
  const std::string& entry = entries[static_cast<std::size_t>(cursor)];
  name = BaseName(entry);
}

cFileChooser::Step cFileChooser::Act(const cKeyState& keys, bool typing, bool enter,
                                     bool cancelKey) {
  const int total = static_cast<int>(entries.size());
  const std::uint16_t d = keys.direction;
  if (total > 0 && (d & (kKeyUp | kKeyDown | kKeyLeft | kKeyRight)) != 0) {
    if (d & kKeyUp) --cursor;
    if (d & kKeyDown) ++cursor;
    // A page is one row less than the window, so one row stays in view. From row 5 with top 0,
    // right leads to row 22 in a long enough list, and top becomes 5.
    if (d & kKeyLeft) cursor -= kVisibleRows - 1;
    if (d & kKeyRight) cursor += kVisibleRows - 1;
    cursor = std::clamp(cursor, 0, total - 1);
    top = std::clamp(top, cursor - kVisibleRows + 1, cursor);
    // When saving, a direction key replaces the typed name even if the clamp left the cursor in
    // place. Until then the proposed name stands.
    TakeEntryName();
  }
  // While a letter is held the button words come from the keys being typed.
  const std::uint16_t buttons = typing ? 0 : keys.buttons;
  // Cancel is tested first and wins over a decide in the same frame. The enter and cancelKey flags
  // still work while typing blanks the button word.
  if (cancelKey || (buttons & kCancelButton) != 0) return Step::Cancelled;
  if (!enter && (buttons & kDecideButton) == 0) return Step::Open;
  if (form.save) return name.empty() ? Step::Refused : Step::Chosen;
  return total > 0 ? Step::Chosen : Step::Refused;
}

std::string cFileChooser::Result() const {
  if (form.save) return folder + name + extension;
  if (entries.empty()) return {};
  return entries[static_cast<std::size_t>(cursor)];
}

void cFileChooser::Draw(DDSURFACEDATA* dest) const {
  static const std::string none = Cp932Text("（ファイルがありません）");
  static const std::string nameLabel = Cp932Text("ファイル名：");
  static const std::string openHint = Cp932Text("決定：Z / Enter　取消：X / Delete");
  static const std::string saveHint = Cp932Text("保存：Enter　取消：Delete");
  Font& font = ScreenFont(FONT_MIDDLE);
  // File names are long: they take the small font, cut at the window's edge.
  Font& small = ScreenFont(FONT_SMALL);
  const int smallCell = std::max(1, small.Params().cellWidth);
  const int smallDrop = (kRow - small.Params().charHeight) / 2;
  // Counts one cell per byte, so a double-byte character takes two, and stops before a character
  // that would not fit whole. With 8-pixel cells, 528 pixels hold 66 bytes.
  const auto cut = [smallCell](const std::string& text, int width) {
    const int cells = width / smallCell;
    std::string out;
    for (std::size_t i = 0; i < text.size() && static_cast<int>(out.size()) < cells;) {
      const std::size_t n = StartsDoubleByte(text, i) ? 2 : 1;
      if (static_cast<int>(out.size() + n) > cells) break;
      out.append(text, i, n);
      i += n;
    }
    return out;
  };
  const cFontParams& params = font.Params();
  // Darkens what is already in dest, so the caller has to restore the picture before each call or
  // the screen would grow darker frame by frame.
  DDChangeColor(dest, 0, 0, 640, 480, kDimAlpha, 0, 0, 0);
  DDDrawWindowBox(dest, kWindowX, kWindowY, kWindowWidth, kWindowHeight, params.skin,
                  params.frameThickness, params.frameColour);
  font.PutText(dest, kWindowX + 16, kWindowY + 8, form.title);
  DDFillRect(dest, kWindowX, kListY - 8, kWindowWidth, 1, params.frameColour);
  const int total = static_cast<int>(entries.size());
  if (total == 0) font.PutText(dest, kWindowX + 32, kListY, none);
  for (int i = 0; i < kVisibleRows && top + i < total; ++i) {
    const int y = kListY + kRow * i;
    small.PutText(
        dest, kWindowX + 32, y + smallDrop,
        cut(StripDirectory(entries[static_cast<std::size_t>(top + i)]), kWindowWidth - 48));
    if (top + i == cursor)
      DDChangeColor(dest, kWindowX + 16, y, kWindowWidth - 32, kRow, kCursorAlpha, 255, 255, 255);
  }
  if (form.save) {
    DDFillRect(dest, kWindowX, kNameY - 8, kWindowWidth, 1, params.frameColour);
    font.PutText(dest, kWindowX + 16, kNameY, nameLabel);
    const int nameX = kWindowX + 16 + font.MeasureText(nameLabel).width;
    small.PutText(dest, nameX, kNameY + smallDrop,
                  cut(name + "_", kWindowX + kWindowWidth - 16 - nameX));
  }
  font.PutText(dest, kWindowX + 16, kHintY, form.save ? saveHint : openHint);
}

std::optional<std::string> RunFileChooser(cSceneLoop& loop, ChooserKind kind,
                                          const std::string& proposed) {
  const cChooserForm form = ChooserFormOf(kind);
  if (form.save) {
    // An empty scripted answer means the proposed path when saving but a cancel when opening.
    // Scripted answers skip the window and the overwrite question.
    if (const std::optional<std::string> scripted = loop.ScriptedSaveChoice())
      return scripted->empty() ? proposed : *scripted;
  } else if (const std::optional<std::string> scripted = loop.ScriptedFileChoice()) {
    if (scripted->empty()) return std::nullopt;
    return scripted;
  }
  cFileChooser chooser(form, ChooserEntries(loop.Project().root, form), proposed);
  DDSURFACEDATA& back = loop.BackBuffer();
  DDSURFACEDATA under;
  const bool kept = DDCreateSurface(&under, back.width, back.height, false, true, 0);
  if (kept) DDBlt(&under, 0, 0, back.width, back.height, &back, 0, 0, 0);
  cKeyState menuKeys;
  // The key that opened the chooser must not answer it.
  ReadMenuKeys(loop.Keys().Player(0), menuKeys);
  std::optional<std::string> result;
  bool answered = false;
  bool closeAsked = false;
  int lastCursor = chooser.Cursor();
  // A request to close the program becomes a cancel on the next pass. The callback refers to a
  // local variable, so it must be taken out again before this function returns.
  loop.SetCloseRedirect([&closeAsked] { closeAsked = true; });
  loop.RunNestedLoop([&] {
    ReadMenuKeys(loop.Keys().Player(0), menuKeys);
    const cFileChooser::Step step =
        closeAsked ? cFileChooser::Step::Cancelled
                   : chooser.Frame(menuKeys, [&loop](int vk) { return loop.KeyDown(vk); });
    // Comparing positions keeps the sound silent when a key is pressed at either end of the list.
    if (chooser.Cursor() != lastCursor) loop.Audio().PlaySound(kSoundCursor);
    lastCursor = chooser.Cursor();
    switch (step) {
      case cFileChooser::Step::Open:
        break;
      case cFileChooser::Step::Refused:
        loop.Audio().PlaySound(kSoundRefused);
        break;
      case cFileChooser::Step::Cancelled:
        loop.Audio().PlaySound(kSoundCancel);
        answered = true;
        break;
      case cFileChooser::Step::Chosen: {
        const std::string path = chooser.Result();
        if (form.save && loop.Project().root.Exists(path)) {
          const std::string question =
              Cp932ToUtf8(StripDirectory(path)) + " は既にあります。\n上書きしますか？";
          // Any answer but Yes leaves the switch with answered still false, so the chooser stays
          // open with the name as it was.
          if (loop.Window().MessageBox(question, Cp932ToUtf8(form.title), MessageBoxType::YesNo) !=
              MessageBoxResult::Yes)
            break;
        }
        loop.Audio().PlaySound(kSoundDecide);
        result = path;
        answered = true;
        break;
      }
    }
    // Also runs on the last pass, where the chooser is not drawn again, so the caller gets its own
    // picture back.
    if (kept) DDBlt(&back, 0, 0, back.width, back.height, &under, 0, 0, 0);
    if (!answered) chooser.Draw(&back);
    return !answered;
  });
  loop.SetCloseRedirect({});
  DDReleaseSurface(&under);
  return result;
}

}  // namespace vex
