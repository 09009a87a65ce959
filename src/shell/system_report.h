#pragma once
#include <cstdint>
#include <string>

#include "platform/host.h"

namespace vex {

struct cCpuInfo {
  std::string vendor;
  std::string brand;
  double clockHz = 0;
};

std::string GetOsVersionText();
cCpuInfo GetCpuInfo();
// Bytes free for the caller on the drive of `path`, capped at 2147483647; 0 when unknown.
std::int32_t GetDiskFreeBytes(const std::string& path = ".");

// The machine lines written after "App : ver 876".
void WriteSystemReport();
// The display lines written once the window and presenter are up.
void WriteDisplayReport(const Host& host, bool windowed);

}  // namespace vex
