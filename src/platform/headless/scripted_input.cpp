/*
 * Turns a text script into the keyboard state of each frame. Parse compiles the lines into frame
 * ranges carrying direction bits, button bits and extra key codes, and Load hands it a file's
 * contents. Poll has WordsAt merge the ranges that cover the current frame, then marks the
 * matching entries in a fresh snapshot. The frame counter ties them together: Poll uses it and
 * moves it on by one, and a successful Parse sets it back to 0.
 */
#include "platform/headless/scripted_input.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "input/key_config.h"
#include "input/key_state.h"

namespace vex {

namespace {

constexpr std::uint64_t kMaxFrame = 0xFFFFFFFFull;

struct KeyWord {
  const char* name;
  std::uint16_t direction;
  std::uint16_t buttons;
  int otherKey;  // a Windows key code outside the players' words, 0 none
};

constexpr KeyWord kKeyWords[] = {
    {"LEFT", kKeyLeft, 0, 0},  {"RIGHT", kKeyRight, 0, 0},
    {"UP", kKeyUp, 0, 0},      {"DOWN", kKeyDown, 0, 0},
    {"B1", 0, 1, 0},           {"B2", 0, 2, 0},
    {"B3", 0, 4, 0},           {"B4", 0, 8, 0},
    {"B5", 0, 16, 0},          {"B6", 0, 32, 0},
    {"B7", 0, 64, 0},          {"B8", 0, 128, 0},
    {"SPACE", 0, 0, kVkSpace}, {"F1", 0, 0, kVkF1},
    {"F2", 0, 0, kVkF2},       {"F3", 0, 0, kVkF3},
    {"ESC", 0, 0, kVkEscape},
};

// Ten digits at most keep the sum at or below 9999999999, which 64 bits hold, so the limit test at
// the end sees the true number. `out` may already be changed when this returns false.
bool ParseFrame(std::string_view text, std::uint64_t& out) {
  if (text.empty() || text.size() > 10) return false;
  out = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return out <= kMaxFrame;
}

std::string Upper(std::string_view word) {
  std::string up(word);
  for (char& c : up)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return up;
}

void Press(cInputSnapshot& snapshot, int virtualKey) {
  // Only the first usage of the key is pressed. Zero and out-of-range usages are dropped, which
  // keeps the write inside the `keys` array.
  const int usage = KeyUsagesOf(virtualKey)[0];
  if (usage > 0 && usage < cInputSnapshot::kKeyCount)
    snapshot.keys[static_cast<std::size_t>(usage)] = true;
}

}  // namespace

bool cScriptedInput::Parse(std::string_view text, std::string_view name, std::string& error) {
  std::vector<cScriptedKeys> parsed;
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& reason) {
    error = std::string(name) + ":" + std::to_string(lineNo) + ": " + reason;
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    // Splitting on whitespace also swallows the carriage return that getline leaves on a line
    // ending in CR LF.
    std::istringstream words(line);
    std::string range;
    if (!(words >> range)) continue;

    cScriptedKeys keys;
    const std::size_t dash = range.find('-');
    const bool isRange = dash != std::string::npos;
    // Without a dash, substr(0, npos) is the whole word. "10-20" gives 10 and 20, while "10-" and
    // "-20" fail because ParseFrame refuses an empty part.
    if (!ParseFrame(std::string_view(range).substr(0, dash), keys.first) ||
        (isRange && !ParseFrame(std::string_view(range).substr(dash + 1), keys.last)))
      return fail("expected a frame or a frame range (N or FIRST-LAST), found '" + range + "'");
    if (!isRange) keys.last = keys.first;
    if (keys.last < keys.first)
      return fail("the frame range '" + range + "' ends before it starts");

    std::string word;
    int count = 0;
    while (words >> word) {
      const std::string up = Upper(word);
      const KeyWord* found = nullptr;
      for (const KeyWord& k : kKeyWords)
        if (up == k.name) found = &k;
      if (!found)
        return fail("unknown key word '" + word +
                    "' (expected LEFT, RIGHT, UP, DOWN, B1..B8, SPACE, F1..F3 or ESC)");
      keys.direction |= found->direction;
      keys.buttons |= found->buttons;
      if (found->otherKey != 0) keys.otherKeys.push_back(found->otherKey);
      ++count;
    }
    if (count == 0) return fail("no key words after '" + range + "'");
    parsed.push_back(keys);
  }
  // The members change only once the whole text has parsed, so a failed script leaves the earlier
  // ranges and the frame counter as they were.
  ranges = std::move(parsed);
  frame = 0;
  return true;
}

bool cScriptedInput::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot read the input script " + path;
    return false;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    error = "cannot read the input script " + path;
    return false;
  }
  return Parse(text.str(), path, error);
}

cScriptedKeys cScriptedInput::WordsAt(std::uint64_t at) const {
  cScriptedKeys words{at, at, 0, 0, {}};
  for (const cScriptedKeys& r : ranges) {
    if (at < r.first || at > r.last) continue;
    words.direction |= r.direction;
    words.buttons |= r.buttons;
    words.otherKeys.insert(words.otherKeys.end(), r.otherKeys.begin(), r.otherKeys.end());
  }
  return words;
}

void cScriptedInput::Poll(cInputSnapshot& snapshot) {
  snapshot = cInputSnapshot{};
  const cScriptedKeys words = WordsAt(frame++);
  // Bit i selects entry i of the key array, so the array order must match the bit values. B4, for
  // example, is 8, which is bit 3 and so presses kBuiltinButtonKeys[3].
  for (std::size_t i = 0; i < kBuiltinDirectionKeys.size(); ++i)
    if (words.direction & (1u << i)) Press(snapshot, kBuiltinDirectionKeys[i]);
  for (std::size_t i = 0; i < kBuiltinButtonKeys.size(); ++i)
    if (words.buttons & (1u << i)) Press(snapshot, kBuiltinButtonKeys[i]);
  for (int key : words.otherKeys)
    Press(snapshot, key);
}

}  // namespace vex
