#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/app.h"
#include "shell/command_line.h"
#include "shell/termination.h"

namespace {

class cHeadlessPlatformSet : public vex::cPlatformSet {
 public:
  cHeadlessPlatformSet(vex::MessageBoxResult answer, vex::cScriptedInput script)
      : host(answer), input(std::move(script)) {}
  vex::Platform Get() override { return vex::Platform{host, presenter, clock, input}; }

 private:
  vex::cHeadlessHost host;
  vex::cHeadlessPresenter presenter;
  vex::cVirtualClock clock;
  vex::cScriptedInput input;
};

std::unique_ptr<vex::cPlatformSet> MakePlatform(const vex::CommandLine& options,
                                                const vex::cScriptedInput& inputScript) {
  if (options.headless) {
    return std::make_unique<cHeadlessPlatformSet>(
        options.answer == "yes" ? vex::MessageBoxResult::Yes : vex::MessageBoxResult::No,
        inputScript);
  }
  vex::SdlSettings settings;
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
  vex::CommandLine& options = *parsed.options;
  // Like any file named on a command line, a relative stage path is relative to
  // where the program was started, not to the game folder.
  if (!options.stageFile.empty())
    options.stageFile = std::filesystem::absolute(options.stageFile).lexically_normal().string();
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
  vex::cApp app(options,
                [&inputScript](const vex::CommandLine& o) { return MakePlatform(o, inputScript); });
  vex::AppOutcome outcome = app.Run();
  if (options.summary) {
    std::printf("%s\n", vex::SummaryLine(outcome).c_str());
    std::fflush(stdout);
  }
  return outcome.exitCode;
}
