/*
 * Builds a proposed replay file name from a stage path, optional progress numbers and a local
 * time. The stage's file name is cut out, given its suffix, stripped of its extension and stamped,
 * and then numbered while the caller's check says the name is taken.
 */
#include "input/replay_name.h"

#include <ctime>

#include "core/cp932.h"
#include "core/report_log.h"

namespace vex {

namespace {

constexpr const char* kReplayFolder = "user_data\\rpl4\\";
constexpr const char* kReplayExtension = "rpl4_876";
constexpr int kMaxNumberedName = 999;

// The text after the last folder separator; the second byte of a double-byte
// character is never taken for a backslash.
std::string FileNameOf(std::string_view path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // In CP932 a second byte can be 0x5C, the code of a backslash, so the pair is skipped as a
    // unit.
    if (StartsDoubleByte(path, i)) {
      ++i;
      continue;
    }
    if (path[i] == '\\' || path[i] == '/') start = i + 1;
  }
  return std::string(path.substr(start));
}

std::string WithoutExtension(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(0, dot);
}

}  // namespace

cCalendarTime LocalCalendarTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return cCalendarTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min};
}

std::string MakeReplayName(std::string_view stagePath, const cReplayNameSource& progress,
                           const cCalendarTime& now,
                           const std::function<bool(const std::string&)>& exists) {
  const std::string_view path =
      progress.stagePath.empty() ? stagePath : std::string_view(progress.stagePath);
  if (path.empty()) return {};

  std::string name = FileNameOf(path);
  if (progress.suffixOn != 0) {
    // The closing dot is put back after the suffix because WithoutExtension cuts at the last dot:
    // "a.b." becomes "a.b_c002_5.", and without that dot the cut would fall after "a".
    const bool hadDot = !name.empty() && name.back() == '.';
    if (hadDot) name.pop_back();
    name += FormatText("_c%03d_%d", progress.suffixA, progress.suffixB);
    if (hadDot) name += '.';
  }

  const std::string base =
      WithoutExtension(kReplayFolder + name) + FormatText("__%04d__%02d_%02d__%02d_%02d", now.year,
                                                          now.month, now.day, now.hour, now.minute);
  std::string proposal = base + "." + kReplayExtension;
  // Each try starts again from base, so numbers do not pile up. An empty exists skips the search,
  // and the last candidate, (999), is returned without being asked about.
  for (int n = 2; n <= kMaxNumberedName && exists && exists(proposal); ++n)
    proposal = FormatText("%s (%d).%s", base.c_str(), n, kReplayExtension);
  return proposal;
}

}  // namespace vex
