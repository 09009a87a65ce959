/*
 * Turns the command line into one run of the game or a batch of replay verifications. Everything
 * that depends on the starting directory, the file paths and the key script, is settled before the
 * program enters the game folder. Both kinds of run then build their platform through the same
 * maker, which picks headless or SDL from the options it is handed. Command-line errors exit with
 * 2, an unreachable game folder with 1, and otherwise the run's own result is the exit code.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/termination.h"
#include "shell/app.h"
#include "shell/command_line.h"
#include "shell/verify_replay.h"

namespace {

// Any answer other than exactly "yes" counts as No. The key script reaches only the headless
// platform; the SDL one is built from the scale alone, where zero or a negative value becomes 1.
std::unique_ptr<vex::cPlatformSet> MakePlatform(const vex::cCommandLine& options,
                                                const vex::cScriptedInput& inputScript) {
  if (options.headless) {
    return std::make_unique<vex::cHeadlessPlatformSet>(
        options.answer == "yes" ? vex::MessageBoxResult::Yes : vex::MessageBoxResult::No,
        inputScript);
  }
  vex::cSdlSettings settings;
  settings.scale = options.scale > 0 ? options.scale : 1;
  return vex::cSdlPlatformSet::Create(settings);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = vex::ParseCommandLine(args);
  if (!parsed.options) {
    std::fprintf(stderr, "vexplay: %s\n\n%s", parsed.error.c_str(), vex::CommandLineHelp().c_str());
    return 2;
  }
  vex::cCommandLine& options = *parsed.options;
  std::vector<vex::cReplayToVerify> toVerify;
  // Keeps the name as typed for messages beside the absolute path used for opening the file.
  for (const std::string& file : options.verifyReplays)
    toVerify.push_back({file, std::filesystem::absolute(file).lexically_normal().string()});
  // Like any file named on a command line, relative paths are relative to where
  // the program was started, not to the game folder it then enters.
  for (std::string* path :
       {&options.stageFile, &options.screenshot, &options.stateHash, &options.frameHash,
        &options.record, &options.replay, &options.audioLog}) {
    // An empty string means the option was not given and must stay empty, since later code could
    // not tell a resolved path from a real request.
    if (!path->empty()) *path = std::filesystem::absolute(*path).lexically_normal().string();
  }
  if (options.help) {
    std::printf("%s", vex::CommandLineHelp().c_str());
    return 0;
  }
  if (options.version) {
    std::printf("vexplay (data version %s)\n", vex::kAppVersion);
    return 0;
  }
  // The key script is read before anything starts, so a bad one is a
  // command-line error.
  vex::cScriptedInput inputScript;
  // The script's path is not among those made absolute above, so it has to be loaded before chdir
  // for a relative name to be found.
  if (!options.input.empty()) {
    std::string error;
    if (!inputScript.Load(options.input, error)) {
      std::fprintf(stderr, "vexplay: %s\n", error.c_str());
      return 2;
    }
  }
  if (chdir(options.root.c_str()) != 0) {
    std::fprintf(stderr, "vexplay: cannot enter the game folder %s\n", options.root.c_str());
    return 1;
  }
  vex::InstallTerminationHandler();
  // Verification replaces the normal run: its return value becomes the exit code, and no summary
  // line is printed here.
  if (!toVerify.empty()) {
    return vex::VerifyReplays(
        options, toVerify,
        [&inputScript](const vex::cCommandLine& o) { return MakePlatform(o, inputScript); },
        stdout);
  }
  vex::cApp app(
      options, [&inputScript](const vex::cCommandLine& o) { return MakePlatform(o, inputScript); });
  vex::cAppOutcome outcome = app.Run();
  if (options.summary) {
    std::printf("%s\n", vex::SummaryLine(outcome).c_str());
    std::fflush(stdout);
  }
  return outcome.exitCode;
}
