#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "record/load_result.h"

namespace vex {

class cFileOps;

// Files larger than this are refused as unreadable (no data file comes near it).
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{1} << 30;

// The whole file in memory. Missing when it does not exist, IoError otherwise.
cLoadResult ReadWholeFile(const std::string& hostPath, std::vector<std::uint8_t>& out);

// Writes a temporary file in the same folder, flushes it to disk and renames it
// over `hostPath`. Every step is checked; on failure the old file is untouched
// and the temporary file removed.
cSaveResult WriteFileAtomically(const std::string& hostPath, std::span<const std::uint8_t> bytes);
// The same through `ops` (tests interrupt it at any step).
cSaveResult WriteFileAtomically(const std::string& hostPath, std::span<const std::uint8_t> bytes,
                                cFileOps& ops);

// Renames a file that exists but cannot be used to
// "name.unreadable-YYYYMMDDhhmmss" (local time), so nothing is written over it.
// Returns the new host path, or an empty string when it could not be moved.
std::string MoveAside(const std::string& hostPath);
std::string MoveAside(const std::string& hostPath, cFileOps& ops);

}  // namespace vex
