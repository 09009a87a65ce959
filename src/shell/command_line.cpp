/*
 * Turns the argument list into a cCommandLine, or into an error text when an argument is unknown,
 * malformed or in conflict with another. One static table holds each option's name, argument hint,
 * help line and the function that stores its value; the parser and the help text both read it, so
 * a new row serves both. The parser walks the arguments once and applies options as they come.
 * Combinations are checked only after the walk, so those checks do not depend on the order of the
 * options.
 */
#include "shell/command_line.h"

#include <cerrno>
#include <cstdlib>
#include <functional>

namespace vex {

namespace {

// The argument text does three jobs: it tells value options from flags, it is shown in the help,
// and it is quoted as the expected form in error messages. When apply returns false, the parser
// gives up with an error and drops everything stored so far.
struct Option {
  const char* name;
  const char* argument;  // nullptr for a flag
  const char* help;
  std::function<bool(cCommandLine&, const std::string&)> apply;
};

// The digit check comes first because strtoull alone accepts leading blanks and a sign, and would
// turn "-1" into a huge number. errno is cleared beforehand since strtoull sets it on overflow but
// does not reset it on success: 18446744073709551616 is refused.
bool ParseCount(const std::string& text, std::uint64_t& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  out = std::strtoull(text.c_str(), nullptr, 10);
  return errno == 0;
}

// Both bounds are compared as unsigned, so lo must not be negative: -1 would become the largest
// value and refuse nearly every input. On failure out keeps its old value.
bool ParseSmallInt(const std::string& text, int lo, int hi, int& out) {
  std::uint64_t v = 0;
  if (!ParseCount(text, v) || v < static_cast<std::uint64_t>(lo) ||
      v > static_cast<std::uint64_t>(hi))
    return false;
  out = static_cast<int>(v);
  return true;
}

const std::vector<Option>& Options() {
  static const std::vector<Option> table = {
      {"--root", "DIR", "the game folder (default: the current directory)",
       [](cCommandLine& c, const std::string& v) {
         c.root = v;
         return !v.empty();
       }},
      {"--headless", nullptr, "no window: virtual clock, questions answered by --answer",
       [](cCommandLine& c, const std::string&) {
         c.headless = true;
         return true;
       }},
      {"--frames", "N", "end normally after N frames",
       [](cCommandLine& c, const std::string& v) { return ParseCount(v, c.frames); }},
      {"--screenshot", "FILE.png", "write the last frame as a 640x480 PNG at exit",
       [](cCommandLine& c, const std::string& v) {
         c.screenshot = v;
         return !v.empty();
       }},
      {"--summary", nullptr, "print one JSON line (frames, scene, exit) at exit",
       [](cCommandLine& c, const std::string&) {
         c.summary = true;
         return true;
       }},
      {"--answer", "yes|no", "the answer headless runs give to yes/no questions",
       [](cCommandLine& c, const std::string& v) {
         c.answer = v;
         return v == "yes" || v == "no";
       }},
      {"--input", "FILE", "headless: the key words held on each frame (see README)",
       [](cCommandLine& c, const std::string& v) {
         c.input = v;
         return !v.empty();
       }},
      {"--test-play", nullptr, "started by the authoring tool: no exit question",
       [](cCommandLine& c, const std::string&) {
         c.testPlay = true;
         return true;
       }},
      {"--scale", "1..5", "window size as a multiple of 640x480",
       [](cCommandLine& c, const std::string& v) { return ParseSmallInt(v, 1, 5, c.scale); }},
      {"--show-fps", "0|1|2", "frame-rate display: 0 off, 1 box, 2 small text",
       [](cCommandLine& c, const std::string& v) { return ParseSmallInt(v, 0, 2, c.showFps); }},
      {"--seed", "N", "the random seed of every stage set-up (0..4294967295)",
       [](cCommandLine& c, const std::string& v) {
         std::uint64_t n = 0;
         // Without the range test the cast below would wrap, and 4294967296 would become seed 0.
         if (!ParseCount(v, n) || n > 0xFFFFFFFFu) return false;
         c.seed = static_cast<std::uint32_t>(n);
         return true;
       }},
      {"--state-hash", "FILE", "write each play frame's number and world hash to FILE",
       [](cCommandLine& c, const std::string& v) {
         c.stateHash = v;
         return !v.empty();
       }},
      {"--frame-hash", "FILE", "write each presented frame's number and picture hash to FILE",
       [](cCommandLine& c, const std::string& v) {
         c.frameHash = v;
         return !v.empty();
       }},
      {"--record", "FILE", "at exit, save the replay of the current attempt to FILE",
       [](cCommandLine& c, const std::string& v) {
         c.record = v;
         return !v.empty();
       }},
      {"--replay", "FILE", "start by playing back the replay FILE",
       [](cCommandLine& c, const std::string& v) {
         c.replay = v;
         return !v.empty();
       }},
      {"--open", "FILE", "headless: the file the game's file chooser picks (none: it is cancelled)",
       [](cCommandLine& c, const std::string& v) {
         c.open = v;
         return !v.empty();
       }},
      {"--save", "FILE",
       "headless: where the file chooser saves a replay (none: the proposed name)",
       [](cCommandLine& c, const std::string& v) {
         c.save = v;
         return !v.empty();
       }},
      {"--until", "clear|miss|end",
       "stop at the first stage clear, the first miss, or when the stage hands over",
       [](cCommandLine& c, const std::string& v) {
         c.until = v;
         return v == "clear" || v == "miss" || v == "end";
       }},
      {"--trace-flows", "FILE", "write a line for every flow started and command begun to FILE",
       [](cCommandLine& c, const std::string& v) {
         c.traceFlows = v;
         return !v.empty();
       }},
      {"--mute", nullptr, "play without sound (no audio device is opened)",
       [](cCommandLine& c, const std::string&) {
         c.mute = true;
         return true;
       }},
      {"--audio-log", "FILE", "write a line for every sound and music request, with its frame",
       [](cCommandLine& c, const std::string& v) {
         c.audioLog = v;
         return !v.empty();
       }},
      {"--verify-replay", "FILE...",
       "play each replay to its end, headless and silent; one line per file",
       [](cCommandLine& c, const std::string& v) {
         c.verifyReplays.push_back(v);
         return !v.empty();
       }},
      {"--help", nullptr, "show this help",
       [](cCommandLine& c, const std::string&) {
         c.help = true;
         return true;
       }},
      {"--version", nullptr, "show the version",
       [](cCommandLine& c, const std::string&) {
         c.version = true;
         return true;
       }},
  };
  return table;
}

}  // namespace

// The first error ends parsing. A repeated option overwrites its earlier value, except
// --verify-replay, which adds one file each time.
cCommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  cCommandLine c;
  bool positionalOnly = false;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Just a leading "--" marks an option, so "-" and "-x" are taken as file names.
    if (positionalOnly || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      positional.push_back(arg);
      // Kept in command-line order with the files --verify-replay takes.
      c.verifyReplays.push_back(arg);
      continue;
    }
    // After a bare "--", even "--mute" is a file name.
    if (arg == "--") {
      positionalOnly = true;
      continue;
    }
    std::string name = arg, value;
    bool inlineValue = false;
    // The split is at the first '=', so "--record=a=b" stores "a=b".
    if (auto eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    const Option* option = nullptr;
    for (const Option& o : Options())
      if (name == o.name) option = &o;
    if (!option) return {std::nullopt, "unknown option: " + name};
    if (option->argument && !inlineValue) {
      if (i + 1 >= args.size()) return {std::nullopt, name + " needs " + option->argument};
      // The next argument is taken whatever it looks like: "--record --mute" records to a file
      // named "--mute" and does not mute. Advancing i keeps it from being parsed again.
      value = args[++i];
    } else if (!option->argument && inlineValue) {
      return {std::nullopt, name + " takes no value"};
    }
    if (!option->apply(c, value))
      return {std::nullopt, "bad value for " + name + ": " + value + " (expected " +
                                (option->argument ? option->argument : "nothing") + ")"};
  }
  // Positional arguments went into both lists, so verifyReplays is longer only when
  // --verify-replay was given. For "--verify-replay a b" it holds a and b while positional holds
  // b: 2 > 1.
  if (c.verifyReplays.size() > positional.size()) {
    if (!c.replay.empty() || !c.record.empty() || !c.input.empty())
      return {std::nullopt,
              "--verify-replay plays its files alone: no --replay, --record or --input"};
    // Set after the walk, so these hold without the user giving --headless or --mute. Returning
    // here also skips the single stage file rule, since extra names are replays in this mode.
    c.headless = true;
    c.mute = true;
    return {c, {}};
  }
  // Without --verify-replay the list holds mere copies of the positional arguments, and must be
  // emptied so that a stage file is not taken for a replay.
  c.verifyReplays.clear();
  if (positional.size() > 1) return {std::nullopt, "more than one stage file: " + positional[1]};
  if (!positional.empty()) c.stageFile = positional[0];
  if (!c.input.empty() && !c.headless) return {std::nullopt, "--input needs --headless"};
  if (!c.open.empty() && !c.headless) return {std::nullopt, "--open needs --headless"};
  if (!c.save.empty() && !c.headless) return {std::nullopt, "--save needs --headless"};
  if (!c.replay.empty() && !c.stageFile.empty())
    return {std::nullopt, "--replay plays its own stage: give no stage file with it"};
  return {c, {}};
}

std::string CommandLineHelp() {
  std::string text = "usage: vexplay [options] [STAGEFILE]\n\noptions:\n";
  for (const Option& o : Options()) {
    std::string left =
        std::string("  ") + o.name + (o.argument ? std::string(" ") + o.argument : "");
    // Pads the left column to 24 characters without cutting longer entries: "--verify-replay
    // FILE..." takes 25 with its indent, so its help starts one column later.
    if (left.size() < 24) left.resize(24, ' ');
    text += left + " " + o.help + "\n";
  }
  return text;
}

}  // namespace vex
