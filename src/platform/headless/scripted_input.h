#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace vex {

// Key words held over a range of frames (both ends included).
struct cScriptedKeys {
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  std::uint16_t direction = 0;
  std::uint16_t buttons = 0;
  // Keys outside the words (SPACE, F1..F3, ESC), by Windows key code.
  std::vector<int> otherKeys;
};

// The keyboard of a headless run: a script names the key words held on each
// frame, and they are pressed as the keys of the built-in mapping (arrows,
// Z X C V A S D F). Frame 0 is the first poll. Without a script no key is down.
//
// Script lines: "FRAME WORD..." or "FIRST-LAST WORD...", words LEFT RIGHT UP
// DOWN B1..B8 SPACE F1 F2 F3 ESC in any case; "#" starts a comment.
// Overlapping ranges add up.
class cScriptedInput : public InputDevices {
 public:
  // Parses a script; on failure returns false and sets `error` to
  // "NAME:LINE: reason".
  bool Parse(std::string_view text, std::string_view name, std::string& error);
  // Reads and parses a script file.
  bool Load(const std::string& path, std::string& error);

  void Poll(cInputSnapshot& snapshot) override;

  // The words the script holds on `frame`.
  cScriptedKeys WordsAt(std::uint64_t frame) const;
  std::uint64_t FramesPolled() const { return frame; }

 private:
  std::vector<cScriptedKeys> ranges;
  std::uint64_t frame = 0;
};

}  // namespace vex
