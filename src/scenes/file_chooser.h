#pragma once
// The game's own file chooser: a window drawn over the screen in which the
// player picks a stage or replay to open, or names a replay to save.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "input/key_state.h"

namespace vex {

class cGameRoot;
class cSceneLoop;
struct DDSURFACEDATA;

enum class ChooserKind { OpenStage, OpenReplay, SaveReplay };

// The window's title (CP932), its folder and the extensions it lists
// (versioned: "stg4" lists *.stg4_NNN).
struct cChooserForm {
  std::string title;
  std::string folder;
  std::vector<std::string> extensions;
  bool save = false;
};
cChooserForm ChooserFormOf(ChooserKind kind);

// The files the chooser offers in `folder` (stored form, no trailing '\'):
// for each name the newest version of a listed extension, in name order, as
// stored paths.
std::vector<std::string> ChooserEntries(const cGameRoot& root, const cChooserForm& form);

// One chooser over the screen, stepped a frame at a time.
class cFileChooser {
 public:
  // `proposed` is the stored path a save starts from.
  cFileChooser(cChooserForm form, std::vector<std::string> entries, std::string proposed = {});

  enum class Step { Open, Chosen, Cancelled, Refused };
  // One frame: the menu words of player 0 and a test for held keys (Windows
  // key codes), for the name being typed in.
  template <class KeyTest>
  Step Frame(const cKeyState& menuKeys, const KeyTest& keyDown);
  void Draw(DDSURFACEDATA* dest) const;

  // The chosen stored path (after Chosen).
  std::string Result() const;
  const std::string& Name() const { return name; }
  int Cursor() const { return cursor; }
  int Top() const { return top; }
  const std::vector<std::string>& Entries() const { return entries; }

  // The typed keys of this frame, edge by edge: called by Frame.
  void TypeKeys(const std::array<bool, 256>& down);

 private:
  Step Act(const cKeyState& menuKeys, bool typing, bool enter, bool cancelKey);
  void TakeEntryName();

  cChooserForm form;
  std::vector<std::string> entries;
  std::string folder;     // with its trailing '\'
  std::string extension;  // of a save, with its '.'
  std::string name;       // the file name being typed, without folder or extension
  int cursor = 0;
  int top = 0;
  std::array<bool, 256> wasDown{};
};

// Runs a chooser over the current picture until the player chooses or
// cancels; headless runs take the command line's answer instead (a save
// without one takes the proposed name). The chosen path (stored form, or the
// host path given on the command line), nullopt when cancelled.
std::optional<std::string> RunFileChooser(cSceneLoop& loop, ChooserKind kind,
                                          const std::string& proposed = {});

// The keys the name of a save is typed with (Windows key codes).
inline constexpr int kChooserReturn = 0x0D;
inline constexpr int kChooserBackspace = 0x08;
inline constexpr int kChooserDelete = 0x2E;
inline constexpr int kChooserShift = 0x10;
inline constexpr int kChooserMinus = 0xBD;
inline constexpr int kChooserPeriod = 0xBE;

template <class KeyTest>
cFileChooser::Step cFileChooser::Frame(const cKeyState& menuKeys, const KeyTest& keyDown) {
  std::array<bool, 256> down{};
  bool letterDown = false;
  for (int vk = 0; vk < 256; ++vk) {
    const bool letter = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
    const bool used = letter || vk == kChooserReturn || vk == kChooserBackspace ||
                      vk == kChooserDelete || vk == kChooserShift || vk == kChooserMinus ||
                      vk == kChooserPeriod;
    if (!used) continue;
    down[static_cast<std::size_t>(vk)] = keyDown(vk);
    if (letter && down[static_cast<std::size_t>(vk)]) letterDown = true;
  }
  const bool enter = down[kChooserReturn] && !wasDown[kChooserReturn];
  const bool cancelKey = down[kChooserDelete] && !wasDown[kChooserDelete];
  if (form.save) TypeKeys(down);
  wasDown = down;
  return Act(menuKeys, form.save && letterDown, enter, cancelKey);
}

}  // namespace vex
