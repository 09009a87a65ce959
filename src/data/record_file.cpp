/*
 * Moves records between disk and memory through whole intermediate copies, so a failure part-way
 * leaves the live record as it was. Loading turns the stored path into a host path, then reads,
 * checks and upgrades a blank record before handing it over. Saving first builds all the bytes,
 * then passes them to one atomic write. The stored-path functions only vet the path and delegate
 * to the host-path ones.
 */
#include "data/record_file.h"

#include "core/cp932.h"
#include "core/report_log.h"
#include "data/path_helpers.h"
#include "record/atomic_file.h"
#include "record/file_source.h"
#include "record/record_io.h"

namespace vex {

cLoadResult LoadFile(const cGameRoot& root, std::string_view storedPath, cDataRecord& record,
                     PathOrigin origin) {
  if (storedPath.empty()) return cLoadResult::Failure(LoadStatus::Missing, "no file name");
  const auto host = root.HostPath(storedPath, origin);
  if (!host) return cLoadResult::Failure(LoadStatus::IoError, "path refused");
  return LoadHostFile(*host, record);
}

cLoadResult LoadHostFile(const std::string& hostPath, cDataRecord& record) {
  cFileSource source;
  cLoadResult result = source.Open(hostPath);
  if (!result.Ok()) return result;
  std::unique_ptr<cDataRecord> fresh = record.NewBlank();
  cByteReader reader(source, source.Size());
  result = ReadRecordFile(reader, *fresh, true);
  // Tested before the parse result: a disk error can also make the parse fail, and the cause to
  // report is then the I/O error, not a malformed record.
  if (!source.ReadError().empty())
    return cLoadResult::Failure(LoadStatus::IoError, source.ReadError());
  if (!result.Ok()) return result;
  if (std::string why = fresh->CheckStored(); !why.empty()) {
    // Failure builds a new result, so the file's version is carried across by hand to stay in the
    // report.
    const int version = result.version;
    result = cLoadResult::Failure(LoadStatus::Corrupt, std::move(why));
    result.version = version;
    return result;
  }
  // The steps get the file's own version, and run on the blank record so that the caller's never
  // shows a half-upgraded state.
  RunLoadSteps(*fresh, cReadContext{result.version, true});
  record.TakeFrom(std::move(*fresh));
  return result;
}

cSaveResult SaveFile(const cGameRoot& root, std::string_view storedPath,
                     const cDataRecord& record) {
  const auto parts = SplitStoredPath(storedPath);
  // Two components are the minimum because "user_data" alone names the folder, not a file in it.
  if (parts.size() < 2 || FoldNameKey(parts[0]) != "user_data")
    return cSaveResult::Failure("the game writes only under user_data");
  const auto host = root.HostPath(storedPath);
  if (!host) return cSaveResult::Failure("path refused");
  return SaveHostFile(*host, record);
}

cSaveResult SaveHostFile(const std::string& hostPath, const cDataRecord& record) {
  const std::vector<std::uint8_t> bytes = WriteRecordFile(record);
  return WriteFileAtomically(hostPath, bytes);
}

void ReportLoadFailure(std::string_view name, const cLoadResult& result) {
  const std::string shown = Cp932ToUtf8(name);
  if (result.status == LoadStatus::TooNew) {
    ReportError(
        "%s "
        "の読み込みに失敗しました！\n実行ファイル(.exe)"
        "より上位のバージョンのファイルは使用できません。",
        shown.c_str());
  } else {
    ReportError("%s の読み込みに失敗しました！", shown.c_str());
  }
  Report("  %s", result.Describe().c_str());
}

void ReportSaveFailure(std::string_view name, const cSaveResult& result) {
  Report("%s の書き込みに失敗しました！ (%s)", Cp932ToUtf8(name).c_str(), result.reason.c_str());
}

}  // namespace vex
