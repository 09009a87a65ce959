#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vex {

struct cCommandLine {
  std::string root = ".";
  bool headless = false;
  std::uint64_t frames = 0;
  std::string screenshot;
  bool summary = false;
  std::string input;          // headless key script
  std::string answer = "no";  // yes|no: the answer headless runs give to questions
  bool testPlay = false;
  int scale = 0;     // 0 = keep the saved window size
  int showFps = -1;  // -1 = from the settings
  bool help = false;
  bool version = false;
  std::optional<std::uint32_t> seed;  // stage set-ups take it instead of the clock
  std::string stateHash;              // per play frame: the world's fingerprint
  std::string frameHash;              // per presented frame: the picture's fingerprint
  std::string record;                 // at exit: the current attempt's replay
  std::string replay;                 // start in the playback of this replay
  std::string open;                   // headless: what the file chooser picks
  std::string save;                   // headless: where the chooser saves a replay
  std::string until;                  // "", clear, miss or end: stop there
  std::string traceFlows;             // one line per flow started and command begun
  bool mute = false;                  // no sound device: the game plays silent
  std::string audioLog;               // one line per request of the audio back end
  std::string stageFile;              // the one positional argument
  // --verify-replay: the replays to play through (the positional arguments).
  std::vector<std::string> verifyReplays;
  // Stop when the replay in playback ends: its keys run out, a miss or a clear.
  bool untilReplayEnd = false;
};

struct cCommandLineResult {
  std::optional<cCommandLine> options;
  std::string error;  // set when options is empty
};

cCommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp();

}  // namespace vex
