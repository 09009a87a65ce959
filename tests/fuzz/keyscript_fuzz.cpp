// Any bytes as a key script (--input): a script either parses, and then
// holds only the players' key words on every frame, or is refused with
// "NAME:LINE: reason" naming a line of the input.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/headless/scripted_input.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vex::cScriptedInput script;
  std::string error;
  if (!script.Parse(text, "keys", error)) {
    Check(error.compare(0, 5, "keys:") == 0);
    const std::size_t lines =
        1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    Check(std::strtoull(error.c_str() + 5, nullptr, 10) - 1 < lines);
    return 0;
  }
  for (const std::uint64_t frame : {0ull, 1ull, 59ull, 60ull, 999ull, 0xFFFFFFFFull}) {
    const vex::cScriptedKeys keys = script.WordsAt(frame);
    Check((keys.direction & ~0xFu) == 0 && (keys.buttons & ~0xFFu) == 0);
  }
  vex::cInputSnapshot snapshot;
  for (int i = 0; i < 4; ++i)
    script.Poll(snapshot);
  return 0;
}
