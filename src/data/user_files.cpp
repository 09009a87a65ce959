/*
 * Loads and saves player records, and supplies the clock that stamps them. Save() runs its checks
 * in a fixed order: the path must lie under user_data, it must map to a host path, and whatever is
 * there must load as the same record type or be moved away. Only then is the new content written,
 * so a refused path never touches the disk.
 */
#include "data/user_files.h"

#include <ctime>

#include "core/cp932.h"
#include "core/report_log.h"
#include "data/path_helpers.h"
#include "data/record_file.h"
#include "record/atomic_file.h"
#include "record/record_io.h"

namespace vex {

// One clock reading supplies both the seconds and the milliseconds, so they belong to the same
// instant. The C library counts years from 1900 and months from 0: tm_year 124 with tm_mon 0
// becomes 2024 and 1.
cSaveTime LocalTimeNow() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  localtime_r(&ts.tv_sec, &local);
  cSaveTime t;
  t.year = static_cast<std::uint16_t>(local.tm_year + 1900);
  t.month = static_cast<std::uint16_t>(local.tm_mon + 1);
  t.dayOfWeek = static_cast<std::uint16_t>(local.tm_wday);
  t.day = static_cast<std::uint16_t>(local.tm_mday);
  t.hour = static_cast<std::uint16_t>(local.tm_hour);
  t.minute = static_cast<std::uint16_t>(local.tm_min);
  t.second = static_cast<std::uint16_t>(local.tm_sec);
  t.milliseconds = static_cast<std::uint16_t>(ts.tv_nsec / 1000000);
  return t;
}

cUserFiles::cUserFiles(const cGameRoot& root, cFileOps& ops, LocalTimeSource now)
    : root(root), ops(ops), now(std::move(now)) {}

cLoadResult cUserFiles::Load(std::string_view storedPath, cDataRecord& record) const {
  const cLoadResult result = LoadFile(root, storedPath, record);
  if (!result.Ok() && result.status != LoadStatus::Missing)
    Report("%s: %s", Cp932ToUtf8(storedPath).c_str(), result.Describe().c_str());
  return result;
}

cSaveResult cUserFiles::Save(std::string_view storedPath, const cDataRecord& record) {
  // Every failing return goes through here, which is what makes each failure logged exactly once
  // by this function.
  auto fail = [&](cSaveResult result) {
    ReportSaveFailure(storedPath, result);
    return result;
  };
  const auto parts = SplitStoredPath(storedPath);
  // At least two parts are needed, so the folder name alone is refused. The comparison uses the
  // folded name, not the raw spelling.
  if (parts.size() < 2 || FoldNameKey(parts[0]) != "user_data")
    return fail(cSaveResult::Failure("the game writes only under user_data"));
  const auto host = root.HostPath(storedPath);
  if (!host) return fail(cSaveResult::Failure("path refused"));

  // What is there now must be this kind of record, readable by this program;
  // anything else is the player's and is kept.
  const std::unique_ptr<cDataRecord> probe = record.NewBlank();
  // The probe is a throwaway blank of the same type, so testing the old file leaves the record
  // being saved untouched.
  const cLoadResult there = LoadHostFile(*host, *probe);
  if (!there.Ok() && there.status != LoadStatus::Missing) {
    Report("%s cannot be read (%s); keeping it", Cp932ToUtf8(storedPath).c_str(),
           there.Describe().c_str());
    // An empty result means the move failed; writing on would destroy the file that is to be kept.
    if (MoveAside(*host, ops).empty())
      return fail(
          cSaveResult::Failure("the unreadable file in its place could not be moved aside"));
  }
  const cSaveResult saved = WriteFileAtomically(*host, WriteRecordFile(record), ops);
  if (!saved.Ok()) return fail(saved);
  return saved;
}

}  // namespace vex
