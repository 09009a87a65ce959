/*
 * Turns short text scripts into key presses for headless runs and checks each stage of that path.
 * A script is parsed into frames, each Poll fills one input snapshot and moves one frame on, and
 * the key input code translates the snapshot into direction and button words. Later tests drive
 * the same path through the game's frame loop and check the command-line option that names a
 * script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "input/key_config.h"
#include "input/key_input.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/scripted_input.h"
#include "scenes/scene_factory.h"
#include "shell/command_line.h"
#include "shell/game.h"

namespace vex {
namespace {

TEST(ScriptedInput, BadScriptsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0-5 RIGHT\n\n7 JUMP\n", "s.txt:3: unknown key word 'JUMP'"},
      {"# start\nRIGHT\n", "s.txt:2: expected a frame or a frame range"},
      {"10-5 LEFT", "s.txt:1: the frame range '10-5' ends before it starts"},
      {"5- LEFT", "s.txt:1: expected a frame"},
      {"-5 LEFT", "s.txt:1: expected a frame"},
      {"1-2-3 LEFT", "s.txt:1: expected a frame"},
      {"99999999999 LEFT", "s.txt:1: expected a frame"},
      {"0 UP\n4   # nothing held\n", "s.txt:2: no key words after '4'"},
  };
  for (const Case& c : cases) {
    cScriptedInput script;
    std::string error;
    EXPECT_FALSE(script.Parse(c.text, "s.txt", error)) << c.text;
    // Only the start of the message is compared, so a message may go on with further detail.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  cScriptedInput script;
  std::string error;
  EXPECT_FALSE(script.Load("/nonexistent/script.txt", error));
  EXPECT_NE(error.find("/nonexistent/script.txt"), std::string::npos);
}

TEST(ScriptedInput, FramesBecomeTheBuiltinKeys) {
  cScriptedInput script;
  std::string error;
  // Words work in either case and a carriage return at the line end is accepted.
  ASSERT_TRUE(
      script.Parse("# run, then jump while running\n"
                   "0-3 right\r\n"
                   "2 B1 b8   # overlapping ranges add up\n"
                   "\n"
                   "5 UP LEFT DOWN B2 B3 B4 B5 B6 B7\n",
                   "s.txt", error))
      << error;
  cKeyInput input;
  input.Init();
  // Frame 2 lies in both ranges, so RIGHT (2) is joined by B1 and B8: 1 + 128 = 129. Frame 5 adds
  // UP 4, LEFT 1 and DOWN 8 to 13, and B2 to B7 to 126. Frames 4 and 6 have no line and release
  // everything.
  struct Expect {
    std::uint16_t direction, buttons;
  } frames[] = {{2, 0}, {2, 0}, {2, 129}, {2, 0}, {0, 0}, {13, 126}, {0, 0}};
  for (const Expect& e : frames) {
    cInputSnapshot snapshot;
    snapshot.keys[100] = true;  // whatever was down before is released
    // Poll must run before PollInput, which reads the snapshot. It also advances the frame
    // counter, hence the - 1 in the messages.
    script.Poll(snapshot);
    EXPECT_FALSE(snapshot.keys[100]);
    input.PollInput(snapshot);
    EXPECT_EQ(input.Player(0).direction, e.direction) << "frame " << script.FramesPolled() - 1;
    EXPECT_EQ(input.Player(0).buttons, e.buttons) << "frame " << script.FramesPolled() - 1;
  }
}

// Keys outside the words (pause, replay saving, ranking) reach the game by
// their Windows key codes and leave the players' words alone.
TEST(ScriptedInput, OtherKeysArePressedByTheirKeyCodes) {
  cScriptedInput script;
  std::string error;
  ASSERT_TRUE(script.Parse("0 space F1\n1 f2 F3 esc\n", "s.txt", error)) << error;
  // The last, empty entry is the frame after the script's end, where all keys must be up again.
  const std::vector<std::vector<int>> down = {{kVkSpace, kVkF1}, {kVkF2, kVkF3, kVkEscape}, {}};
  const int all[] = {kVkSpace, kVkF1, kVkF2, kVkF3, kVkEscape};
  for (const std::vector<int>& expected : down) {
    cInputSnapshot snapshot;
    script.Poll(snapshot);
    // Checks all five keys on each frame, so a key that is down too long fails as well as one that
    // is missing.
    for (int key : all) {
      const bool wanted = std::find(expected.begin(), expected.end(), key) != expected.end();
      EXPECT_EQ(IsVirtualKeyDown(snapshot, key), wanted)
          << "key " << key << " frame " << script.FramesPolled() - 1;
    }
    cKeyInput input;
    input.Init();
    input.PollInput(snapshot);
    EXPECT_EQ(input.Player(0).direction, 0);
    EXPECT_EQ(input.Player(0).buttons, 0);
  }
}

TEST(ScriptedInput, TheFrameLoopPollsPlayerZero) {
  cHeadlessPlatformSet platform;
  std::string error;
  ASSERT_TRUE(platform.input.Parse("1 LEFT B2\n2-3 DOWN\n", "s.txt", error)) << error;
  cGame game(platform.Get(), CreateScene);
  game.keyInput.Init();
  std::vector<int> seen;
  for (int f = 0; f < 4; ++f) {
    ASSERT_TRUE(game.sceneManager.Frame());
    // Packs both words into one number: LEFT with B2 is 1 * 256 + 2, and DOWN alone is 8 * 256.
    // Frame 0 has no script line and stays 0.
    seen.push_back(game.keyInput.Player(0).direction * 256 + game.keyInput.Player(0).buttons);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 256 + 2, 8 * 256, 8 * 256}));
}

TEST(ScriptedInput, CommandLineTakesAScriptOnlyHeadless) {
  auto ok = ParseCommandLine({"--headless", "--input", "keys.txt"});
  ASSERT_TRUE(ok.options);
  EXPECT_EQ(ok.options->input, "keys.txt");
  // The option also takes its value after an equals sign, so this is refused only because
  // --headless is absent.
  auto windowed = ParseCommandLine({"--input=keys.txt"});
  EXPECT_FALSE(windowed.options);
  EXPECT_EQ(windowed.error, "--input needs --headless");
}

}  // namespace
}  // namespace vex
