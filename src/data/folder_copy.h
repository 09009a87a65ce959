#pragma once
#include <string>

namespace vex {

// Copies the folder tree `from` to `to` (which must not exist yet). Folders and
// regular files (symbolic links followed) are copied and flushed; other entries
// (pipes, sockets, devices) are skipped and logged. On failure, whatever was
// made of `to` is removed and the reason returned; empty on success.
std::string CopyFolderTree(const std::string& from, const std::string& to);

// Removes a folder tree; false when something could not be removed.
bool RemoveFolderTree(const std::string& path);

}  // namespace vex
