#pragma once
// The player's files under "user_data": loaded and saved so that nothing the
// player has is lost. Saves are atomic; a file that is there but cannot be
// read is moved aside before anything takes its place.
#include <functional>
#include <string_view>

#include "data/game_progress.h"
#include "data/game_root.h"
#include "record/file_ops.h"
#include "record/load_result.h"

namespace vex {

// The local time, as a save stamps it.
using LocalTimeSource = std::function<cSaveTime()>;
cSaveTime LocalTimeNow();

class cUserFiles {
 public:
  explicit cUserFiles(const cGameRoot& root, cFileOps& ops = RealFileOps(),
                      LocalTimeSource now = LocalTimeNow);

  // Reads a player file into `record` (replaced only on Ok). A damaged or too
  // new file is logged; a missing one is not.
  cLoadResult Load(std::string_view storedPath, cDataRecord& record) const;
  // Writes `record` in place of the file. When the file there cannot be read
  // as such a record, it is moved aside first, and nothing is written when it
  // cannot be moved. Failures are logged.
  cSaveResult Save(std::string_view storedPath, const cDataRecord& record);

  cSaveTime Now() const { return now(); }
  const cGameRoot& Root() const { return root; }

 private:
  const cGameRoot& root;
  cFileOps& ops;
  LocalTimeSource now;
};

}  // namespace vex
