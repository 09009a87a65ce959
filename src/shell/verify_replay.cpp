/*
 * Replays a list of files one after another and prints a result line for each. Every replay gets
 * its own application object, whose outcome and wall time are handed to the formatter; the same
 * success test there and in the loop decides between a result line and a failure line, and the
 * exit code.
 */
#include "shell/verify_replay.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>

namespace vex {

std::string VerifyLine(const std::string& shown, const cAppOutcome& outcome, double seconds) {
  // Adding 0.5 before the cast rounds to the nearest millisecond: 1.2346 s becomes 1235.
  const long long ms = static_cast<long long>(seconds * 1000.0 + 0.5);
  char text[160];
  if (!outcome.replayEnd || outcome.exitCode != 0) {
    // The exit reason is tested first, so a run stopped by its frame limit reads "never-ended"
    // whatever its exit code.
    const char* reason = outcome.exitReason == "frames" ? "never-ended"
                         : outcome.exitCode != 0        ? "unplayable"
                                                        : "interrupted";
    std::snprintf(text, sizeof text, " failed %s ms %lld", reason, ms);
    return shown + text;
  }
  const cAppOutcome::cReplayEnd& end = *outcome.replayEnd;
  // A rate below 1 counts as 1, which avoids dividing by zero. With 3600 frames at rate 60, 60 s
  // were played; done in 2 s, that prints 30x.
  const double played = static_cast<double>(end.frames) / std::max(end.rate, 1);
  const double speed = seconds > 0 ? played / seconds : 0;
  std::snprintf(text, sizeof text,
                " frames %" PRIu64 " hash %016" PRIx64 " end %s speed %.0fx ms %lld", end.frames,
                end.hash, end.how.c_str(), speed, ms);
  return shown + text;
}

int VerifyReplays(const cCommandLine& options, const std::vector<cReplayToVerify>& replays,
                  const cApp::PlatformMaker& makePlatform, std::FILE* out) {
  int exitCode = 0;
  for (const cReplayToVerify& replay : replays) {
    // Only the root is taken over from the caller's options; the others keep their defaults unless
    // set here.
    cCommandLine one;
    one.root = options.root;
    one.headless = true;
    one.mute = true;
    one.replay = replay.path;
    one.untilReplayEnd = true;
    const auto start = std::chrono::steady_clock::now();
    cAppOutcome outcome;
    {
      // The inner scope destroys the app before the clock is read, so its teardown counts in the
      // time and is over before the next replay starts.
      cApp app(one, makePlatform);
      outcome = app.Run();
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const std::string line = VerifyLine(replay.shown, outcome, took.count());
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
    // A failure is remembered but does not stop the loop.
    if (!outcome.replayEnd || outcome.exitCode != 0) exitCode = 1;
  }
  return exitCode;
}

}  // namespace vex
