/*
 * Sets up a project and loads its shared data in a fixed order, stopping at the first failure.
 */
#include "data/project.h"

#include "data/data_folders.h"
#include "data/record_file.h"

namespace vex {

// userFiles is built from root, so root must stay declared before it.
cProject::cProject(std::string hostDir) : root(std::move(hostDir)) {
  progress.ResetProgress();
}

cProjectLoad LoadProjectData(cProject& project) {
  cProjectLoad load;
  const cDatabaseLoad databases = LoadDatabases(project.root, project.databases);
  if (!databases.ok) {
    load.failed = "data\\database";
    load.result = databases.result;
    return load;
  }
  // Runs only once the databases have loaded.
  project.databases.BuildLookups();
  // Setting `failed` is what makes load.Ok() false, so the path must not be empty.
  const auto step = [&](std::string_view path, cLoadResult result) {
    if (!result.Ok()) {
      load.failed = std::string(path);
      load.result = std::move(result);
    }
    return load.Ok();
  };
  if (!step(names::kSystemData, LoadFile(project.root, names::kSystemData, project.systemData)))
    return load;
  if (!step(names::kWorldMap, LoadFile(project.root, names::kWorldMap, project.worldMap)))
    return load;
  // The last step, so its answer is not needed: `load` is returned either way.
  step(names::kCommonPalette, LoadCommonPalette(project.root, project.commonPalette));
  return load;
}

}  // namespace vex
