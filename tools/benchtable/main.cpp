// vexbenchtable GOALS RESULTS.json...: the one table `make bench` ends with.
// Each goal line names a figure, the benchmark programs and the benchmark
// names (shell patterns) it is read from, the value (the time, or a counter)
// and its goal; the figure is the worst of the matching runs. Prints each
// figure against its goal with pass or fail; exits 0 either way, since
// benchmarks never gate a build.
#include <fnmatch.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One parsed goal line. The atMost flag works twice: it decides which run Figure keeps as the
// worst, and which way main compares that run with the goal.
struct cGoal {
  std::string figure;
  std::vector<std::string> programs;
  std::string pattern;
  std::string value;  // "time" or a counter name
  bool atMost = true;
  double goal = 0;
  // For a time, the unit the measurement is converted to; for a counter, only the label printed
  // behind the number.
  std::string unit;
};

// The runs of one results file; the program name must equal a name in the goal's list exactly.
struct cResults {
  std::string program;
  nlohmann::json benchmarks;
};

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Empty parts in the middle are kept, but getline yields nothing after a final separator: "a||b"
// gives three parts, "a|b|" gives two.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by))
    parts.push_back(Trim(part));
  return parts;
}

// "figure | programs | pattern | value | <= 2.5 ms"
std::optional<cGoal> ParseGoal(const std::string& line, std::string& error) {
  const std::vector<std::string> fields = Split(line, '|');
  if (fields.size() != 5) {
    error = "expected five fields separated by |";
    return std::nullopt;
  }
  cGoal goal{fields[0], Split(fields[1], ','), fields[2], fields[3], true, 0, {}};
  std::istringstream target(fields[4]);
  // The operator is read up to white space, so "<= 2.5 ms" parses while "<=2.5 ms" is refused.
  std::string op;
  if (!(target >> op >> goal.goal) || (op != "<=" && op != ">=")) {
    error = "the goal must read '<= NUMBER UNIT' or '>= NUMBER UNIT'";
    return std::nullopt;
  }
  goal.atMost = op == "<=";
  // A missing unit is accepted and stays empty, which TimeIn then treats as seconds.
  target >> goal.unit;
  return goal;
}

// Converts by way of seconds: 2500 us to ms is 2500 * 1e-6 / 1e-3 = 2.5. A unit not listed here,
// "s" included, counts as seconds.
double TimeIn(double value, const std::string& from, const std::string& to) {
  const auto scale = [](const std::string& unit) {
    if (unit == "ns") return 1e-9;
    if (unit == "us" || unit == "µs") return 1e-6;
    if (unit == "ms") return 1e-3;
    return 1.0;
  };
  return value * scale(from) / scale(to);
}

// The worst matching figure, and how many runs matched.
std::optional<double> Figure(const cGoal& goal, const std::vector<cResults>& results) {
  // Stays empty until a matching run has a usable value, so main can tell "not run" from a
  // measured zero.
  std::optional<double> worst;
  for (const cResults& r : results) {
    bool wanted = false;
    for (const std::string& p : goal.programs)
      wanted = wanted || p == r.program;
    if (!wanted) continue;
    for (const auto& run : r.benchmarks) {
      const std::string name = run.value("name", "");
      // With flags 0 a * also matches slashes, so BM_Load* takes in BM_Load/8/2.
      if (fnmatch(goal.pattern.c_str(), name.c_str(), 0) != 0) continue;
      // Aggregate rows such as mean and median are left out, as are runs that ended in an error.
      if (run.value("run_type", "iteration") != "iteration" || run.contains("error_message"))
        continue;
      std::optional<double> v;
      if (goal.value == "time" && run.contains("real_time")) {
        v = TimeIn(run["real_time"].get<double>(), run.value("time_unit", "ns"), goal.unit);
      } else if (run.contains(goal.value) && run[goal.value].is_number()) {
        v = run[goal.value].get<double>();
      }
      if (!v) continue;
      // With runs of 1.8 and 2.3, a <= goal keeps 2.3 and a >= goal keeps 1.8.
      if (!worst || (goal.atMost ? *v > *worst : *v < *worst)) worst = v;
    }
  }
  return worst;
}

// Drops the folders and everything from the first dot on: out/stage.run.json becomes stage.
std::string ProgramOf(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  return name.substr(0, name.find('.'));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vexbenchtable GOALS RESULTS.json...\n");
    return 1;
  }
  std::vector<cResults> results;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i]);
    // With exceptions off, an absent or malformed file gives a discarded value. It is skipped with
    // a message, and goals that only it could answer show as not run.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("benchmarks")) {
      std::fprintf(stderr, "vexbenchtable: %s holds no benchmark results\n", argv[i]);
      continue;
    }
    results.push_back({ProgramOf(argv[i]), doc["benchmarks"]});
  }
  std::ifstream goals(argv[1]);
  if (!goals) {
    std::fprintf(stderr, "vexbenchtable: cannot read %s\n", argv[1]);
    return 1;
  }
  std::printf("\n%-36s %16s %16s  %s\n", "figure", "measured", "goal", "result");
  int lineNo = 0, passed = 0, failed = 0, missing = 0;
  std::string line;
  while (std::getline(goals, line)) {
    ++lineNo;
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    std::string error;
    const std::optional<cGoal> goal = ParseGoal(line, error);
    if (!goal) {
      std::fprintf(stderr, "%s:%d: %s\n", argv[1], lineNo, error.c_str());
      return 1;
    }
    const std::optional<double> figure = Figure(*goal, results);
    char target[48];
    std::snprintf(target, sizeof target, "%s %g %s", goal->atMost ? "<=" : ">=", goal->goal,
                  goal->unit.c_str());
    if (!figure) {
      ++missing;
      std::printf("%-36s %16s %16s  not run\n", goal->figure.c_str(), "-", target);
      continue;
    }
    // The bound itself passes. The unrounded figure is compared, so 2.5004 prints as 2.5 and still
    // fails <= 2.5.
    const bool ok = goal->atMost ? *figure <= goal->goal : *figure >= goal->goal;
    ++(ok ? passed : failed);
    char measured[32];
    std::snprintf(measured, sizeof measured, "%.4g %s", *figure, goal->unit.c_str());
    std::printf("%-36s %16s %16s  %s\n", goal->figure.c_str(), measured, target,
                ok ? "pass" : "FAIL");
  }
  std::printf("%d at goal, %d over, %d not run\n", passed, failed, missing);
  return 0;
}
