#pragma once
// Loading and saving records as the game does: stored paths resolved in the
// game folder, whole-file reads into a fresh record that replaces the live one
// only on success, load-time steps, atomic writes.
//
// Callers report a failed load with ReportLoadFailure (log and error box, the
// game's texts) or their own texts; a failed save with ReportSaveFailure (log)
// plus whatever the player must see at that place (error box, failure sound).
#include <string_view>

#include "data/game_root.h"
#include "record/load_result.h"
#include "record/record.h"

namespace vex {

// Reads `storedPath` into a blank record of the same class, runs the load-time
// steps and, on Ok only, replaces `record` with it. An empty path is Missing.
cLoadResult LoadFile(const cGameRoot& root, std::string_view storedPath, cDataRecord& record,
                     PathOrigin origin = PathOrigin::Data);
// The same for a host path.
cLoadResult LoadHostFile(const std::string& hostPath, cDataRecord& record);

// Writes the record at DATA_VERSION. The game writes only under "user_data".
cSaveResult SaveFile(const cGameRoot& root, std::string_view storedPath, const cDataRecord& record);
cSaveResult SaveHostFile(const std::string& hostPath, const cDataRecord& record);

// "%s の読み込みに失敗しました！" (with the newer-version line when the file
// was too new) to the log and an error box; the reason goes to the log only.
// `name` is the stored (CP932) file name.
void ReportLoadFailure(std::string_view name, const cLoadResult& result);
// One log line with the reason.
void ReportSaveFailure(std::string_view name, const cSaveResult& result);

}  // namespace vex
