#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vex {

struct CommandLine {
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
  std::string stageFile;  // the one positional argument
};

struct CommandLineResult {
  std::optional<CommandLine> options;
  std::string error;  // set when options is empty
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);
std::string CommandLineHelp();

}  // namespace vex
