/*
 * Checks replay recording in memory, from single frames to the proposed file name. AppendFrame
 * packs direction and button words into two independent run-length streams, and NextFrame unpacks
 * them through a cursor that remembers its place between calls. The recorder tests follow the
 * current and previous attempts through recording, recording switched off and playback, including
 * the random seed and pending save requests. The name tests pass in the clock and an existence
 * check, so they need neither real time nor files.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "input/replay_keys.h"
#include "input/replay_name.h"
#include "input/replay_recorder.h"

namespace vex {
namespace {

using Frame = std::pair<std::uint16_t, std::uint16_t>;

// Builds a stretch of identical frames. A case strings several stretches together, and a run may
// continue from one into the next.
std::vector<Frame> Held(std::uint16_t dir, std::uint16_t buttons, int frames) {
  return std::vector<Frame>(static_cast<std::size_t>(frames), Frame{dir, buttons});
}

TEST(ReplayKeys, AppendFrameEncodesEachWordInRuns) {
  // In "streams change apart" direction 1 lasts 3 + 2 frames and direction 4 lasts 1 + 1, giving
  // runs 5 and 2. The button changes at other frames, giving 3, 3 and 1. Both streams still add up
  // to 7 frames.
  struct Case {
    const char* what;
    std::vector<std::vector<Frame>> parts;
    // Values are stored signed although frames are unsigned. The bits are kept: 0x8001 reads as
    // -32767 and 0xFFFF as -1.
    std::vector<std::int16_t> dirValues, buttonValues;
    std::vector<std::int32_t> dirRuns, buttonRuns;
  } cases[] = {
      {"held then released", {Held(2, 0, 300), Held(0, 0, 2)}, {2, 0}, {0}, {300, 2}, {302}},
      {"streams change apart",
       {Held(1, 0, 3), Held(1, 1, 2), Held(4, 1, 1), Held(4, 0, 1)},
       {1, 4},
       {0, 1, 0},
       {5, 2},
       {3, 3, 1}},
      {"high bits keep their value", {Held(0x8001, 0xFFFF, 2)}, {-32767}, {-1}, {2}, {2}},
      {"nothing", {}, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    cReplayKeys keys;
    for (const auto& part : c.parts)
      for (const Frame& f : part)
        AppendFrame(keys, f.first, f.second);
    EXPECT_EQ(keys.dirValues, c.dirValues) << c.what;
    EXPECT_EQ(keys.dirRuns, c.dirRuns) << c.what;
    EXPECT_EQ(keys.buttonValues, c.buttonValues) << c.what;
    EXPECT_EQ(keys.buttonRuns, c.buttonRuns) << c.what;
  }
}

TEST(ReplayKeys, AFullRunIsContinuedByANewOne) {
  cReplayKeys keys;
  keys.dirValues = {3};
  // A run at INT32_MAX cannot grow without overflowing, so the next equal frame opens a second
  // entry with run 1. Neighbouring entries may therefore hold the same value, and readers must not
  // assume they differ.
  keys.dirRuns = {INT32_MAX};
  keys.buttonValues = {0};
  keys.buttonRuns = {5};
  AppendFrame(keys, 3, 0);
  EXPECT_EQ(keys.dirValues, (std::vector<std::int16_t>{3, 3}));
  EXPECT_EQ(keys.dirRuns, (std::vector<std::int32_t>{INT32_MAX, 1}));
  EXPECT_EQ(keys.buttonRuns, (std::vector<std::int32_t>{6}));
}

TEST(ReplayKeys, NextFramePlaysBackWhatWasRecorded) {
  std::vector<Frame> frames;
  // Direction changes every 7 frames and buttons every 11, so the streams usually change at
  // different frames but do so together at multiples of 77. Frame 20 gives direction 2 and buttons
  // 0x81.
  for (int f = 0; f < 500; ++f)
    frames.emplace_back(static_cast<std::uint16_t>((f / 7) % 3),
                        static_cast<std::uint16_t>((f / 11) % 2 ? 0x81 : 0));
  cReplayKeys keys;
  for (const Frame& f : frames)
    AppendFrame(keys, f.first, f.second);
  cReplayCursor cursor;
  std::vector<Frame> played;
  std::uint16_t dir = 0, buttons = 0;
  // NextFrame returns 0 when it delivered a frame and 1 when the recording is exhausted.
  while (NextFrame(keys, cursor, dir, buttons) == 0)
    played.emplace_back(dir, buttons);
  EXPECT_EQ(played, frames);
  // Exhausted stays exhausted and leaves the words alone.
  dir = 7;
  EXPECT_EQ(NextFrame(keys, cursor, dir, buttons), 1);
  EXPECT_EQ(dir, 7);
}

TEST(ReplayKeys, EitherStreamRunningOutEndsPlayback) {
  cReplayKeys keys;
  keys.dirValues = {1};
  // Directions cover 5 frames but buttons only 2 + 1. Playback stops after the third frame, with
  // two direction frames left unused.
  keys.dirRuns = {5};
  keys.buttonValues = {0, 2};
  keys.buttonRuns = {2, 1};
  cReplayCursor cursor;
  std::uint16_t dir = 0, buttons = 0;
  std::vector<Frame> played;
  while (NextFrame(keys, cursor, dir, buttons) == 0)
    played.emplace_back(dir, buttons);
  EXPECT_EQ(played, (std::vector<Frame>{{1, 0}, {1, 0}, {1, 2}}));

  cReplayKeys empty;
  cReplayCursor fresh;
  // With empty lists the first call already reports the end.
  EXPECT_EQ(NextFrame(empty, fresh, dir, buttons), 1);
}

// Stands in for the game progress the recorder snapshots.
struct Progress {
  // The scores 10, 20, 30 and 40 tell which call's snapshot a buffer holds.
  int score = 0;
};

TEST(ReplayRecorder, BeginAttemptRotatesTheBuffersAndSeeds) {
  cReplayRecorder<Progress> recorder;
  cRandom random;
  // The first argument is the clock value. It becomes the seed, is stored with the attempt and is
  // returned, which makes the same random sequence repeatable in playback.
  EXPECT_EQ(recorder.BeginAttempt(1000, true, Progress{10}, random), 1000u);
  EXPECT_EQ(random.State(), 1000u);
  AppendFrame(recorder.current.keys, 2, 1);
  AppendFrame(recorder.current.keys, 2, 1);

  // With recording on, the current attempt moves to previous with its keys, seed and snapshot, and
  // current starts empty with the new ones.
  recorder.BeginAttempt(2000, true, Progress{20}, random);
  EXPECT_EQ(recorder.previous.keys.seed, 1000);
  EXPECT_EQ(recorder.previous.keys.dirRuns, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(recorder.previous.progress.score, 10);
  EXPECT_EQ(recorder.current.keys.seed, 2000);
  EXPECT_TRUE(recorder.current.keys.Empty());
  EXPECT_TRUE(recorder.current.keys.buttonValues.empty());
  EXPECT_EQ(recorder.current.progress.score, 20);

  // Recording off: seeded from the clock, buffers untouched.
  AppendFrame(recorder.current.keys, 8, 0);
  // The frame appended just before makes the current buffer non-empty, so a rotation or a clear
  // would show here.
  recorder.BeginAttempt(3000, false, Progress{30}, random);
  EXPECT_EQ(random.State(), 3000u);
  EXPECT_EQ(recorder.current.keys.seed, 2000);
  EXPECT_FALSE(recorder.current.keys.Empty());
  EXPECT_EQ(recorder.previous.progress.score, 10);

  // Playback: the loaded replay's seed, the cursor rewound, nothing rotated.
  recorder.playback = true;
  recorder.cursor.dirIndex = 4;
  recorder.current.keys.seed = -2;
  // Playback wins over the recording flag. The stored seed is signed and is handed over with its
  // bits unchanged, so -2 becomes 0xFFFFFFFE and the clock value 4000 is ignored.
  EXPECT_EQ(recorder.BeginAttempt(4000, true, Progress{40}, random), 0xFFFFFFFEu);
  EXPECT_EQ(random.State(), 0xFFFFFFFEu);
  EXPECT_EQ(recorder.cursor.dirIndex, 0);
  EXPECT_EQ(recorder.current.progress.score, 20);
  EXPECT_EQ(recorder.previous.keys.seed, 1000);
}

TEST(ReplayRecorder, SaveRequestNeedsFramesAndBuzzesOncePer60Calls) {
  cReplayRecorder<Progress> recorder;
  // F2 right after start: nothing recorded before.
  std::vector<int> buzzes;
  // The refusal sounds on call 0 and then stays silent for 59 calls, so 130 calls buzz at 0, 60
  // and 120. Calls are counted here, not time.
  for (int call = 0; call < 130; ++call) {
    const cSaveReplayRequest r = recorder.RequestSaveReplay(false, true, true);
    EXPECT_EQ(r.result, 0);
    if (r.sound == kSoundNothingToSave) buzzes.push_back(call);
  }
  EXPECT_EQ(buzzes, (std::vector<int>{0, 60, 120}));
  EXPECT_EQ(recorder.TakePendingSave(), -1);

  // One recorded frame is enough to make the attempt worth saving.
  AppendFrame(recorder.current.keys, 0, 0);
  const cSaveReplayRequest saved = recorder.RequestSaveReplay(true, true, true);
  EXPECT_EQ(saved.result, 1);
  EXPECT_EQ(saved.sound, kSoundReplaySaved);
  // Taking the pending save also clears it, so one request leads to one save; -1 means nothing is
  // waiting.
  EXPECT_EQ(recorder.TakePendingSave(), kReplayCurrent);
  EXPECT_EQ(recorder.TakePendingSave(), -1);

  // Recorded frames alone are not enough: these argument combinations are refused, as is a request
  // during playback, and none of them leaves a save pending.
  EXPECT_EQ(recorder.RequestSaveReplay(false, false, true).result, 0);
  EXPECT_EQ(recorder.RequestSaveReplay(true, false, false).result, 0);
  recorder.playback = true;
  EXPECT_EQ(recorder.RequestSaveReplay(true, false, true).result, 0);
  EXPECT_EQ(recorder.TakePendingSave(), -1);
}

TEST(ReplayName, ProposalsFollowTheStageAndTheClock) {
  const cCalendarTime when{2024, 3, 7, 9, 5};
  auto none = [](const std::string&) { return false; };
  struct Case {
    const char* what;
    std::string stagePath;
    // A path given here overrides the stage path. When its second field is 1, the other two are
    // appended, the first padded to three digits: 5 and 2 become _c005_2. With both paths empty no
    // name is proposed.
    cReplayNameSource progress;
    std::string expected;
  } cases[] = {
      {"stage file",
       "data\\stg4\\abc.stg4_876",
       {},
       "user_data\\rpl4\\abc__2024__03_07__09_05.rpl4_876"},
      {"host path",
       "data/stg4/abc.stg4_876",
       {},
       "user_data\\rpl4\\abc__2024__03_07__09_05.rpl4_876"},
      {"no extension", "abc", {}, "user_data\\rpl4\\abc__2024__03_07__09_05.rpl4_876"},
      {"progress path wins",
       "data\\stg4\\other.stg4_876",
       {"data\\stg4\\c01-1.", 0, 0, 0},
       "user_data\\rpl4\\c01-1__2024__03_07__09_05.rpl4_876"},
      {"numbered stage",
       "",
       {"data\\stg4\\c01-1.", 1, 5, 2},
       "user_data\\rpl4\\c01-1_c005_2__2024__03_07__09_05.rpl4_876"},
      {"numbered without dot",
       "",
       {"map", 1, 12, 0},
       "user_data\\rpl4\\map_c012_0__2024__03_07__09_05.rpl4_876"},
      // 0x95 0x5C is one character whose second byte looks like a backslash.
      {"double-byte name",
       "data\\stg4\\\x95\x5C.stg4_876",
       {},
       "user_data\\rpl4\\\x95\x5C__2024__03_07__09_05.rpl4_876"},
      {"no stage", "", {}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MakeReplayName(c.stagePath, c.progress, when, none), c.expected) << c.what;
}

TEST(ReplayName, TakenNamesGetANumber) {
  const cCalendarTime when{1999, 12, 31, 23, 59};
  const std::string first = "user_data\\rpl4\\s__1999__12_31__23_59.rpl4_876";
  std::set<std::string> taken = {first, "user_data\\rpl4\\s__1999__12_31__23_59 (2).rpl4_876"};
  // Captures the set by reference, so clearing it below changes what the next call sees.
  auto exists = [&taken](const std::string& name) { return taken.count(name) > 0; };
  // The plain name and (2) are taken, so (3) follows. Numbering starts at 2 because the unnumbered
  // name counts as the first.
  EXPECT_EQ(MakeReplayName("s.stg4_876", {}, when, exists),
            "user_data\\rpl4\\s__1999__12_31__23_59 (3).rpl4_876");
  taken.clear();
  EXPECT_EQ(MakeReplayName("s.stg4_876", {}, when, exists), first);
  // Every number taken: the last one is proposed rather than looping forever.
  EXPECT_EQ(MakeReplayName("s.stg4_876", {}, when, [](const std::string&) { return true; }),
            "user_data\\rpl4\\s__1999__12_31__23_59 (999).rpl4_876");
}

}  // namespace
}  // namespace vex
