#pragma once
// The keyboard of a scene test: virtual keys pressed into a poll's snapshot.
#include <set>

#include "input/key_config.h"
#include "platform/host.h"

namespace vex::test {

// Presses the keyboard usages of a virtual key in the snapshot.
inline void PressKey(cInputSnapshot& snapshot, int virtualKey) {
  for (const int usage : KeyUsagesOf(virtualKey))
    if (usage > 0) snapshot.keys[static_cast<std::size_t>(usage)] = true;
}

// The virtual keys in `held` are down at every poll.
class cHeldKeys : public InputDevices {
 public:
  void Poll(cInputSnapshot& snapshot) override {
    snapshot = cInputSnapshot{};
    for (const int key : held)
      PressKey(snapshot, key);
  }
  std::set<int> held;
};

}  // namespace vex::test
