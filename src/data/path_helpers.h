#pragma once
// Helpers over stored paths: Windows form, CP932 bytes, '\' separators ('/'
// accepted too). A separator search never takes the second byte of a
// double-byte character for a '\' (ソ is 0x83 0x5C).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/game_root.h"

namespace vex {

// Index of the last real separator, or npos.
std::size_t FindLastSeparator(std::string_view path);
// The components of a stored path; empty and "." components are dropped.
std::vector<std::string> SplitStoredPath(std::string_view path);

// The file name's extension replaced by `extension`, or cut (with nullopt);
// nullopt when the file name has no '.'.
std::optional<std::string> ReplaceExtension(std::string_view path,
                                            std::optional<std::string_view> extension);
// Without the file name's last '.' and what follows; unchanged without one.
std::string StripExtension(std::string_view path);
// The text after the last separator.
std::string StripDirectory(std::string_view path);
// The text after the file name's last '.'; empty without one.
std::string GetExtension(std::string_view path);
// "name (n).ext" ("name (n)" when there is no extension).
std::string MakeNumberedName(std::string_view path, int n);

// Host paths: a relative path joined to `baseFolder`; an absolute one unchanged.
std::string MakeAbsolutePath(std::string_view hostPath, std::string_view baseFolder);
// An absolute host path rewritten as a stored path relative to the absolute
// host folder `baseFolder`, with a leading ".\" (or "..\" steps); a relative
// path is returned as it is. nullopt when a name has no CP932 form.
std::optional<std::string> MakeRelativePath(std::string_view hostPath, std::string_view baseFolder);
// A path as the game keeps it: relative (".\...") when the absolute host path
// lies inside the game folder, else as given.
std::string PathInsideGame(const cGameRoot& root, std::string_view path);

// The newest of basePath-with-`extension`_NNN (NNN = 999 down to 000) that
// exists, as a stored path; nullopt when none exists or the base has no '.'.
std::optional<std::string> FindNewestVersionedFile(const cGameRoot& root, std::string_view basePath,
                                                   std::string_view extension,
                                                   PathOrigin origin = PathOrigin::Data);

}  // namespace vex
