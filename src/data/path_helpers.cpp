/*
 * Works on path text in two forms: stored paths, whose separators are found by stepping over
 * double-byte characters, and host paths, split at '/'. The name, extension and numbering helpers
 * rest on FindLastSeparator through NameStart and ExtensionDot, so a change there reaches them
 * too. MakeRelativePath crosses from host to stored form and converts the names it appends, and
 * PathInsideGame keeps that result only for paths beneath the game folder. FindNewestVersionedFile
 * combines these helpers with a folder listing.
 */
#include "data/path_helpers.h"

#include <cstdio>

#include "core/cp932.h"

namespace vex {

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// Index where the file name starts.
std::size_t NameStart(std::string_view path) {
  const std::size_t sep = FindLastSeparator(path);
  return sep == std::string_view::npos ? 0 : sep + 1;
}

// A dot in a folder name does not count: in "a.b\c" the name starts at 4 and the dot is at 1, so
// the result is npos. A leading dot does: ".txt" gives 0.
std::size_t ExtensionDot(std::string_view path) {
  const std::size_t start = NameStart(path);
  const std::size_t dot = path.rfind('.');  // '.' is never a trail byte
  return (dot == std::string_view::npos || dot < start) ? std::string_view::npos : dot;
}

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

// Host names are UTF-8 where they can be; anything else is taken as raw CP932.
std::optional<std::string> HostNameToStored(std::string_view name) {
  if (IsAscii(name)) return std::string(name);
  // A name with no CP932 form gives nullopt here, which MakeRelativePath passes on.
  if (IsValidUtf8(name)) return Utf8ToCp932(name);
  return std::string(name);
}

// The parts are views into `path`, whose text must outlive them. ".." removes the part before it
// and does nothing at the root, so "/a/../b" gives just "b".
std::vector<std::string_view> SplitHost(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  // i may equal the size, where substr still gives a valid empty part; the step after the last
  // part puts i past the size and ends the loop.
  while (i <= path.size()) {
    std::size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    std::string_view part = path.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  return parts;
}

}  // namespace

// Scans from the front because a 0x5C byte seen from the back could be either a separator or the
// second half of a character.
std::size_t FindLastSeparator(std::string_view path) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < path.size();) {
    if (StartsDoubleByte(path, i)) {
      i += 2;
      continue;
    }
    if (IsSeparator(path[i])) last = i;
    ++i;
  }
  return last;
}

// Double-byte characters are copied whole so that their second byte is not tested as a separator.
// ".." is kept as a component.
std::vector<std::string> SplitStoredPath(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  auto flush = [&] {
    if (!current.empty() && current != ".") parts.push_back(current);
    current.clear();
  };
  for (std::size_t i = 0; i < path.size();) {
    if (StartsDoubleByte(path, i)) {
      current.append(path.substr(i, 2));
      i += 2;
    } else if (IsSeparator(path[i])) {
      flush();
      ++i;
    } else {
      current.push_back(path[i++]);
    }
  }
  flush();
  return parts;
}

std::optional<std::string> ReplaceExtension(std::string_view path,
                                            std::optional<std::string_view> extension) {
  const std::size_t dot = ExtensionDot(path);
  if (dot == std::string_view::npos) return std::nullopt;
  // No extension and an empty one differ: "a.txt" becomes "a" with nullopt and "a." with "".
  if (!extension) return std::string(path.substr(0, dot));
  return std::string(path.substr(0, dot + 1)) + std::string(*extension);
}

std::string StripExtension(std::string_view path) {
  const std::size_t dot = ExtensionDot(path);
  return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string StripDirectory(std::string_view path) {
  return std::string(path.substr(NameStart(path)));
}

std::string GetExtension(std::string_view path) {
  const std::size_t dot = ExtensionDot(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

// The number goes before the extension and the folder stays: "d\a.txt" with 2 gives "d\a (2).txt".
std::string MakeNumberedName(std::string_view path, int n) {
  std::string name = StripExtension(path) + " (" + std::to_string(n) + ")";
  if (ExtensionDot(path) != std::string_view::npos) name += "." + GetExtension(path);
  return name;
}

std::string MakeAbsolutePath(std::string_view hostPath, std::string_view baseFolder) {
  if (!hostPath.empty() && hostPath[0] == '/') return std::string(hostPath);
  std::string base(baseFolder);
  if (base.empty() || base.back() != '/') base += '/';
  return base + std::string(hostPath);
}

std::optional<std::string> MakeRelativePath(std::string_view hostPath,
                                            std::string_view baseFolder) {
  if (hostPath.empty() || hostPath[0] != '/') return std::string(hostPath);
  const auto target = SplitHost(hostPath);
  const auto base = SplitHost(baseFolder);
  std::size_t common = 0;
  while (common < target.size() && common < base.size() && target[common] == base[common])
    ++common;
  std::string out;
  // With base "/g", "/g/d/a" becomes ".\d\a". With base "/g/x/y" one part is shared and two are
  // left, so it becomes "..\..\d\a".
  if (common == base.size()) {
    out = ".";
  } else {
    for (std::size_t i = common; i < base.size(); ++i)
      out += i == common ? ".." : "\\..";
  }
  for (std::size_t i = common; i < target.size(); ++i) {
    auto name = HostNameToStored(target[i]);
    if (!name) return std::nullopt;
    out += "\\" + *name;
  }
  return out;
}

std::string PathInsideGame(const cGameRoot& root, std::string_view path) {
  if (path.empty() || path[0] != '/') return std::string(path);
  const auto relative = MakeRelativePath(path, root.AbsoluteDir());
  // Tests for a prefix: "..\" fails on its second character, and the game folder itself, which
  // comes out as a bare ".", fails too, so both are returned as given.
  if (relative && relative->rfind(".\\", 0) == 0) return *relative;
  return std::string(path);
}

std::optional<std::string> FindNewestVersionedFile(const cGameRoot& root, std::string_view basePath,
                                                   std::string_view extension, PathOrigin origin) {
  const auto that = ReplaceExtension(basePath, extension);
  if (!that) return std::nullopt;
  const std::size_t start = NameStart(*that);
  const auto names = root.ListFolder(std::string_view(*that).substr(0, start), origin);
  if (!names) return std::nullopt;
  // Both sides are folded before comparing, so `want` and `key` must go through the same function.
  const std::string want = FoldNameKey(that->substr(start) + "_");
  int best = -1;
  for (const std::string& name : *names) {
    const std::string key = FoldNameKey(name);
    // Exactly three bytes must follow the prefix, which keeps n within 0 to 999 for digits. For
    // "a.x" the name "a.x_012" gives 12, while "a.x_12" is skipped.
    if (key.size() != want.size() + 3 || key.compare(0, want.size(), want) != 0) continue;
    int n = 0;
    bool digits = true;
    for (std::size_t i = want.size(); i < key.size(); ++i) {
      if (key[i] < '0' || key[i] > '9') digits = false;
      n = n * 10 + (key[i] - '0');
    }
    if (digits && n > best) best = n;
  }
  if (best < 0) return std::nullopt;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "_%03d", best);
  // The result carries the spelling of the base path, not that of the listed name.
  return *that + suffix;
}

}  // namespace vex
