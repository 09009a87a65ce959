/*
 * Collects facts about the machine from /proc, /etc, uname, statvfs and fontconfig and writes them
 * to the report log as text lines. ReadKeyValues turns such a file into a map in which the getters
 * look up their keys. A source that cannot be read does not stop the report: its value falls back
 * to 0, an empty string, or a name such as "unknown" or "Linux".
 */
#include "shell/system_report.h"

#include <fontconfig/fontconfig.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "core/report_log.h"

namespace vex {

namespace {

std::string Trim(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  // base() of the reverse search points just past the last non-space character, so what follows is
  // cut; an all-space string is already empty here.
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// "key : value" or "key=value" lines of a /proc or /etc file, first occurrence wins.
std::map<std::string, std::string> ReadKeyValues(const char* path, char separator) {
  std::map<std::string, std::string> values;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    auto pos = line.find(separator);
    if (pos == std::string::npos) continue;
    // emplace leaves an existing key alone: /proc/cpuinfo repeats its keys per processor, and the
    // first one's values are kept.
    values.emplace(Trim(line.substr(0, pos)), Trim(line.substr(pos + 1)));
  }
  return values;
}

// /proc/meminfo values are in kB.
double MemInfoMB(const std::map<std::string, std::string>& info, const char* key) {
  auto it = info.find(key);
  if (it == info.end()) return 0;
  // strtod stops at the unit, so "2048000 kB" gives 2000.0.
  return std::strtod(it->second.c_str(), nullptr) / 1024.0;
}

std::string DefaultUiFont() {
  std::string result = "unknown";
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
  if (!pattern) return result;
  // FcFontMatch expects both substitutions to have been applied to the pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult res;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &res)) {
    FcChar8* family = nullptr;
    // The family string belongs to the match, so it is copied before the match is destroyed.
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
      result = reinterpret_cast<const char*>(family);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return result;
}

}  // namespace

std::string GetOsVersionText() {
  auto release = ReadKeyValues("/etc/os-release", '=');
  std::string name = release.count("PRETTY_NAME") ? release["PRETTY_NAME"] : "Linux";
  name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
  utsname u{};
  if (uname(&u) == 0) name += std::string(" ") + u.sysname + " " + u.release + " " + u.machine;
  return name;
}

cCpuInfo GetCpuInfo() {
  cCpuInfo info;
  auto cpu = ReadKeyValues("/proc/cpuinfo", ':');
  // operator[] yields an empty string for a missing key, which strtod below reads as 0.
  info.vendor = cpu["vendor_id"];
  info.brand = cpu["model name"];
  info.clockHz = std::strtod(cpu["cpu MHz"].c_str(), nullptr) * 1e6;
  return info;
}

std::int32_t GetDiskFreeBytes(const std::string& path) {
  struct statvfs st {};
  if (statvfs(path.c_str(), &st) != 0) return 0;
  unsigned long long bytes = static_cast<unsigned long long>(st.f_bavail) * st.f_frsize;
  return bytes > 2147483647ULL ? 2147483647 : static_cast<std::int32_t>(bytes);
}

void WriteSystemReport() {
  ReportRaw(FormatText("OS : %s\n", GetOsVersionText().c_str()));
  cCpuInfo cpu = GetCpuInfo();
  ReportRaw(FormatText("CPU : %s %s %d\n", cpu.vendor.c_str(), cpu.brand.c_str(),
                       static_cast<int>(cpu.clockHz * 0.000001)));
  auto mem = ReadKeyValues("/proc/meminfo", ':');
  double commitLimit = MemInfoMB(mem, "CommitLimit");
  ReportRaw(FormatText("Mem Total : %.3fMB\n", MemInfoMB(mem, "MemTotal")));
  ReportRaw(FormatText("Mem Free : %3.fMB\n", MemInfoMB(mem, "MemAvailable")));
  ReportRaw(FormatText("Vir Total : %.3fMB\n", commitLimit));
  // Committed_AS can exceed CommitLimit when memory is overcommitted; the result is then held at
  // 0.
  ReportRaw(FormatText("Vir Free : %3.fMB\n",
                       std::max(0.0, commitLimit - MemInfoMB(mem, "Committed_AS"))));
  // The byte count is capped, so a drive with more room than that shows as 2048MB.
  ReportRaw(FormatText("HD Free : %3.fMB\n", GetDiskFreeBytes() / 1048576.0));
  ReportRaw(FormatText("System Font : %s\n", DefaultUiFont().c_str()));
}

void WriteDisplayReport(const Host& host, bool windowed) {
  ReportRaw(windowed ? "Mode : Window\n" : "Mode : Fullscreen\n");
  ReportRaw("Bpp : 32\n");
  for (const std::string& line : host.DescribeDisplay())
    ReportRaw(line + "\n");
}

}  // namespace vex
