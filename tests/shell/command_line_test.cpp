/*
 * Feeds argument lists to the command line parser and checks both of its outcomes. A refused list
 * gives no options and a non-empty error; an accepted one gives a filled set of options. The
 * accepted cases are compared with a complete expected set, so an option that was not named must
 * still have its default.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <limits>

namespace vex {
namespace {

using cArgs = std::vector<std::string>;

// Covers values out of range, malformed options and combinations that exclude each other. Numbers
// must fit and be read to their end: 18446744073709551616 is 2^64, one more than 64 bits hold, and
// 10s has a trailing letter. Option names must be complete, so --head does not stand for
// --headless.
TEST(CommandLine, RefusesBadInput) {
  struct Case {
    const char* what;
    cArgs args;
  } cases[] = {
      {"a second stage file", {"a.stg", "b.stg"}},
      {"a second stage file after --", {"--", "a.stg", "b.stg"}},
      {"scale above 5", {"--scale", "6"}},
      {"scale 0", {"--scale", "0"}},
      {"an answer other than yes or no", {"--answer", "maybe"}},
      {"a negative frame count", {"--frames", "-1"}},
      {"a frame count past 64 bits", {"--frames", "18446744073709551616"}},
      {"a frame count with a unit", {"--frames", "10s"}},
      {"an unknown option", {"--fullscreen"}},
      {"an option name only begun", {"--head"}},
      {"a missing value", {"--headless", "--root"}},
      {"an empty value", {"--root="}},
      {"show-fps above 2", {"--show-fps", "3"}},
      {"a flag given a value", {"--headless=1"}},
      {"an input script without --headless", {"--input", "keys.txt"}},
      {"a chooser answer without --headless", {"--open", "a.stg4"}},
      {"a save answer without --headless", {"--save", "a.rpl4_876"}},
      {"a replay with a stage file", {"--replay", "r.rpl4_876", "a.stg"}},
      {"an unknown stop", {"--until", "death"}},
      {"replay verification with a playback", {"--verify-replay", "a.rpl4_876", "--replay", "b"}},
      {"replay verification with recording", {"--verify-replay", "a.rpl4_876", "--record", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const cCommandLineResult r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.options.has_value());
    // A refusal must also say why, not merely lack options.
    EXPECT_FALSE(r.error.empty());
  }
}

TEST(CommandLine, AcceptsGoodInput) {
  struct Case {
    const char* what;
    cArgs args;
    cCommandLine want;
  };
  // Left at its defaults: an empty argument list must change nothing.
  cCommandLine none;
  cCommandLine all;
  all.root = "game dir";
  all.headless = true;
  all.frames = 120;
  all.screenshot = "shot.png";
  all.summary = true;
  all.input = "keys.txt";
  all.answer = "yes";
  all.testPlay = true;
  all.scale = 5;
  all.showFps = 0;
  all.stageFile = "stage1.stg";
  // Kept apart from the set above because a replay together with a stage file is refused, so one
  // command line cannot hold both.
  cCommandLine scripted;
  scripted.headless = true;
  scripted.seed = 7;
  scripted.record = "r.rpl4_876";
  scripted.replay = "old.rpl4_876";
  scripted.until = "miss";
  scripted.stateHash = "a.txt";
  scripted.open = "data/stg4/a.stg4";
  scripted.save = "r2.rpl4_876";
  // After a bare -- an argument counts as a file name even when it begins with dashes.
  cCommandLine dashed;
  dashed.stageFile = "--odd.stg";
  // The arguments of this case name neither --headless nor --mute, so verification must switch
  // both on by itself. Plain file names before and after the flag join the list in the order
  // given, and none of them becomes the stage file.
  cCommandLine verify;
  verify.root = "game";
  verify.headless = true;
  verify.mute = true;
  verify.verifyReplays = {"a.rpl4_876", "b.rpl4_876", "c.rpl4_876"};
  cCommandLine longest;
  // 18446744073709551615 is 2^64 - 1, the largest count accepted; one more is among the refused
  // cases.
  longest.frames = std::numeric_limits<std::uint64_t>::max();
  longest.scale = 3;  // the last of two wins
  const Case cases[] = {
      {"nothing", {}, none},
      {"every option, values apart and after =",
       {"--root", "game dir", "stage1.stg", "--headless", "--frames=120", "--screenshot",
        "shot.png", "--summary", "--input", "keys.txt", "--answer", "yes", "--test-play", "--scale",
        "5", "--show-fps=0"},
       all},
      {"a scripted replay run",
       {"--headless", "--seed", "7", "--record", "r.rpl4_876", "--replay=old.rpl4_876", "--until",
        "miss", "--state-hash", "a.txt", "--open", "data/stg4/a.stg4", "--save", "r2.rpl4_876"},
       scripted},
      {"a stage file after --", {"--", "--odd.stg"}, dashed},
      {"replays to verify, before and after the flag",
       {"a.rpl4_876", "--root", "game", "--verify-replay", "b.rpl4_876", "c.rpl4_876"},
       verify},
      {"the largest frame count, a repeated option",
       {"--frames", "18446744073709551615", "--scale", "2", "--scale=3"},
       longest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const cCommandLineResult r = ParseCommandLine(c.args);
    // An ASSERT rather than an EXPECT, because the options are dereferenced next. A failure ends
    // the whole test, leaving the later cases unrun, and prints the parser's error.
    ASSERT_TRUE(r.options.has_value()) << r.error;
    const cCommandLine& got = *r.options;
    // Each field is compared on its own so that a failure names it. A field added to the options
    // needs its own line here, or a wrong value in it would go unnoticed.
    EXPECT_EQ(got.root, c.want.root);
    EXPECT_EQ(got.headless, c.want.headless);
    EXPECT_EQ(got.frames, c.want.frames);
    EXPECT_EQ(got.screenshot, c.want.screenshot);
    EXPECT_EQ(got.summary, c.want.summary);
    EXPECT_EQ(got.input, c.want.input);
    EXPECT_EQ(got.answer, c.want.answer);
    EXPECT_EQ(got.testPlay, c.want.testPlay);
    EXPECT_EQ(got.scale, c.want.scale);
    EXPECT_EQ(got.showFps, c.want.showFps);
    EXPECT_EQ(got.help, c.want.help);
    EXPECT_EQ(got.version, c.want.version);
    EXPECT_EQ(got.stageFile, c.want.stageFile);
    EXPECT_EQ(got.seed, c.want.seed);
    EXPECT_EQ(got.record, c.want.record);
    EXPECT_EQ(got.replay, c.want.replay);
    EXPECT_EQ(got.until, c.want.until);
    EXPECT_EQ(got.stateHash, c.want.stateHash);
    EXPECT_EQ(got.open, c.want.open);
    EXPECT_EQ(got.save, c.want.save);
    EXPECT_EQ(got.mute, c.want.mute);
    EXPECT_EQ(got.verifyReplays, c.want.verifyReplays);
  }
}

}  // namespace
}  // namespace vex
