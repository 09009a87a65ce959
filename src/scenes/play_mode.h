#pragma once

namespace vex {

class cSystemData;

// The play modes a stage runs in; the title menu chooses one.
inline constexpr int kPlayModeStory = 0;
inline constexpr int kPlayModeChallenge = 1;
inline constexpr int kPlayModeFree = 2;
inline constexpr int kPlayModeReplay = 3;

// Title item kinds, in the order of the project's title item list.
enum TitleItemKind : int {
  kTitleNewGame = 0,
  kTitleContinue = 1,
  kTitleChallenge = 2,
  kTitleFree = 3,
  kTitleReplay = 4,
  kTitleOption = 5,
  kTitleClose = 6,
};
inline constexpr int kTitleItemKinds = 7;

// How the run is played, for the whole run: written by the title menu, the
// start-up's direct play and the pause menu; read by the stage, its results
// and the ranking. All zero at start.
struct cPlayState {
  int mode = kPlayModeStory;  // g_PlayMode
  int rankingActive = 0;      // g_RankingActive: the mode's ranking switch, copied when chosen
  int lastTitleItem = 0;      // g_LastTitleItem: the title cursor starts on it
  int challengeCursor = 0;    // g_ChallengeCursor, g_ChallengeTop: kept while a
  int challengeTop = 0;       //   challenge stage is played
  int directPlay = 0;         // g_DirectPlay: the stage named at start-up
};

// The mode and its ranking switch.
void SetPlayMode(cPlayState& play, const cSystemData& system, int mode);

// What a stage needs to know of the run: the mode, and whether the stage came
// from the command line (and from the authoring tool).
struct cPlayContext {
  int mode = kPlayModeFree;
  bool directPlay = false;
  bool testPlay = false;
};

}  // namespace vex
