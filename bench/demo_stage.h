#pragma once
// The demo game's busiest stage, for benchmarks that time a real stage.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/project.h"
#include "data/stage_loader.h"

namespace vex::bench {

// The demo game folder: VEX_DEMO_GAME, or <build>/demo-game beside the bench
// programs in <build>/bench.
inline std::filesystem::path DemoGameFolder() {
  if (const char* dir = std::getenv("VEX_DEMO_GAME")) return dir;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return exe.parent_path().parent_path() / "demo-game";
}

// Loads the stage of the folder's data/stg4 that places the most characters.
inline bool LoadBusiestDemoStage(cProject& project, std::string& name) {
  if (!LoadProjectData(project).Ok()) return false;
  const cStageLoadEnv env{project.root, project.commonPalette, project.databases};
  std::error_code ec;
  std::string best;
  std::size_t most = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(DemoGameFolder() / "data" / "stg4", ec)) {
    const std::string file = entry.path().filename().string();
    if (file.find(".stg4_") == std::string::npos) continue;
    cStageData stage;
    if (!LoadStage(env, "data\\stg4\\" + file, false, stage)) continue;
    if (stage.charas.size() > most || best.empty()) {
      most = stage.charas.size();
      best = file;
    }
  }
  if (best.empty()) return false;
  name = best;
  return LoadStage(env, "data\\stg4\\" + best, false, project.stage, &project.pristineStage,
                   &project.heroPlacement);
}

}  // namespace vex::bench
