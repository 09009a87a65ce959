#pragma once
#include <filesystem>

#include "data/databases.h"
#include "data/system_data.h"

namespace vex::test {

// A small project as a game of the current version stores it: a title, every
// list at its nominal length, and each database holding its none entry.
cSystemData MakeSystemData();
cDatabases MakeDatabases();

// Writes data/System.dat, the ten databases of `databases` and an empty common
// palette under the game
// folder `root` at `version`.
void WriteProject(const std::filesystem::path& root, const cSystemData& system,
                  const cDatabases& databases, int version = DATA_VERSION);
inline void WriteProject(const std::filesystem::path& root) {
  WriteProject(root, MakeSystemData(), MakeDatabases());
}

}  // namespace vex::test
