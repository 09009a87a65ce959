/*
 * Finds the host file for a path as the game data stores it: CP932 text, either slash, any letter
 * case. HostPath splits the path and lets MatchComponent settle one name at a time, first by exact
 * name, then by folded key in the folder's listing. Listings are cached per folder and checked by
 * modification time. Paths with origin Data must also stay inside the root, which InsideRoot
 * decides on resolved paths. Exists, IsFolder and ListFolder build on HostPath.
 */
#include "data/game_root.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "core/cp932.h"
#include "core/report_log.h"
#include "data/path_helpers.h"

namespace vex {

namespace {

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ASCII letters and full-width Latin letters (U+FF21..U+FF3A) to lower case.
std::string FoldUtf8(std::string_view s) {
  std::string out(s);
  for (std::size_t i = 0; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    // Working by byte is fine in UTF-8: the bytes of a multi-byte character are all 0x80 or above
    // and never look like A to Z.
    if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c + 32);
    } else if (c == 0xEF && i + 2 < out.size() && static_cast<unsigned char>(out[i + 1]) == 0xBC) {
      const auto t = static_cast<unsigned char>(out[i + 2]);
      if (t >= 0xA1 && t <= 0xBA) {  // Ａ..Ｚ -> ａ..ｚ (EF BD 81..9A)
        out[i + 1] = static_cast<char>(0xBD);
        out[i + 2] = static_cast<char>(t - 0xA1 + 0x81);
      }
      // With the loop's own step this passes the whole three-byte character.
      i += 2;
    }
  }
  return out;
}

// Raw CP932 bytes that do not convert: ASCII letters folded, double-byte pairs kept.
std::string FoldRawCp932(std::string_view s) {
  std::string out;
  out.push_back('\x01');  // never equal to a key made from text
  for (std::size_t i = 0; i < s.size();) {
    // The second byte of a pair can have the value of an ASCII capital; folding it would turn the
    // character into another one.
    if (StartsDoubleByte(s, i)) {
      out.append(s.substr(i, 2));
      i += 2;
      continue;
    }
    char c = s[i++];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    out.push_back(c);
  }
  return out;
}

// A "." folder is dropped, giving "data" and not "./data", and a folder ending in a slash, such as
// "/", gets no second one.
std::string Join(const std::string& folder, std::string_view name) {
  if (folder == ".") return std::string(name);
  if (!folder.empty() && folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

// lstat looks at the entry itself, so a link counts even when its target is gone.
bool EntryExists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// Resolves links and ".."; empty when the path does not exist or cannot be resolved. realpath
// allocates the result, hence the free.
std::string Real(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

struct cDirCloser {
  void operator()(DIR* d) const { closedir(d); }
};

void Refuse(std::string_view stored, const char* why) {
  Report("path refused (%s): %s", why, Cp932ToUtf8(stored).c_str());
}

}  // namespace

// Two names match when their keys are equal: "Data.DAT" and "data.dat" both give "data.dat".
// Non-ASCII input is read as CP932, and bytes that do not convert exactly get a raw key.
std::string FoldNameKey(std::string_view name) {
  if (IsAscii(name)) return FoldUtf8(name);
  if (auto utf8 = Cp932ToUtf8Exact(name)) return FoldUtf8(*utf8);
  return FoldRawCp932(name);
}

cGameRoot::cGameRoot(std::string hostDir) : hostDir(hostDir.empty() ? "." : std::move(hostDir)) {}

// A folder that cannot be resolved, for instance one not made yet, is joined to the working
// directory as text; if it is already absolute or that directory is unknown, it is returned as
// given.
std::string cGameRoot::AbsoluteDir() const {
  std::string real = Real(hostDir);
  if (!real.empty()) return real;
  char cwd[PATH_MAX];
  if (hostDir[0] == '/' || !getcwd(cwd, sizeof cwd)) return hostDir;
  return MakeAbsolutePath(hostDir, cwd);
}

std::optional<cGameRoot::cListing> cGameRoot::ReadListing(const std::string& hostFolder) {
  struct stat st {};
  if (stat(hostFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  std::unique_ptr<DIR, cDirCloser> dir(opendir(hostFolder.c_str()));
  if (!dir) return std::nullopt;
  cListing listing;
  // Taken before the entries are read, so a change during the reading leaves an older time here
  // and Listing reads the folder again.
  listing.mtime = st.st_mtim;
  while (dirent* e = readdir(dir.get())) {
    std::string_view name(e->d_name);
    if (name == "." || name == "..") continue;
    listing.names.emplace_back(name);
  }
  // readdir gives no fixed order; sorting makes the choice between equal keys repeatable, as
  // emplace keeps the first.
  std::sort(listing.names.begin(), listing.names.end());
  // A name may be UTF-8 or raw CP932 bytes; it is found under either reading.
  // With two names of one key, the first in byte order wins.
  for (const std::string& name : listing.names) {
    if (IsValidUtf8(name)) listing.byKey.emplace(FoldUtf8(name), name);
    // For an ASCII name this would be the same key again.
    if (!IsAscii(name)) listing.byKey.emplace(FoldNameKey(name), name);
  }
  return listing;
}

// The pointer leads into the cache; a later call that lists the same folder anew overwrites what
// it points to.
const cGameRoot::cListing* cGameRoot::Listing(const std::string& hostFolder) const {
  struct stat st {};
  if (stat(hostFolder.c_str(), &st) != 0) return nullptr;
  auto it = listings.find(hostFolder);
  if (it != listings.end() && it->second.mtime.tv_sec == st.st_mtim.tv_sec &&
      it->second.mtime.tv_nsec == st.st_mtim.tv_nsec)
    return &it->second;
  auto listing = ReadListing(hostFolder);
  if (!listing) return nullptr;
  return &(listings[hostFolder] = std::move(*listing));
}

// Returns the name as it is on disk. The exact name is tried first, so where "Data" and "data"
// both exist each finds itself; only then does the folded key decide.
std::optional<std::string> cGameRoot::MatchComponent(const std::string& hostFolder,
                                                     const std::string& component) const {
  std::optional<std::string> utf8 =
      IsAscii(component) ? std::optional<std::string>(component) : Cp932ToUtf8Exact(component);
  if (utf8 && EntryExists(Join(hostFolder, *utf8))) return utf8;
  // Bytes with no exact UTF-8 form can still be the literal name on disk.
  if (!utf8 && EntryExists(Join(hostFolder, component))) return component;
  if (const cListing* listing = Listing(hostFolder)) {
    auto it = listing->byKey.find(FoldNameKey(component));
    if (it != listing->byKey.end()) return it->second;
  }
  return std::nullopt;
}

bool cGameRoot::InsideRoot(const std::string& hostPath) const {
  const std::string root = Real(hostDir);
  const std::string real = Real(hostPath);
  if (root.empty() || real.empty()) return false;
  // The character after the root must be a slash: with root /g/game, /g/game/a is inside but
  // /g/game2 is not. A root of "/" already ends in one.
  return real == root || (real.size() > root.size() && real.compare(0, root.size(), root) == 0 &&
                          (root.back() == '/' || real[root.size()] == '/'));
}

// The result need not exist, so it can also name a file to be created. nullopt means an empty or
// refused path, not a missing file.
std::optional<std::string> cGameRoot::HostPath(std::string_view stored, PathOrigin origin) const {
  if (stored.empty()) return std::nullopt;
  const bool absolute = stored[0] == '\\' || stored[0] == '/';
  const bool drive =
      stored.size() >= 2 && stored[1] == ':' &&
      ((stored[0] >= 'A' && stored[0] <= 'Z') || (stored[0] >= 'a' && stored[0] <= 'z'));
  const std::vector<std::string> parts = SplitStoredPath(stored);
  if (origin == PathOrigin::Data) {
    if (absolute || drive) {
      Refuse(stored, "absolute");
      return std::nullopt;
    }
    // Compares whole parts, so a name like "a..b" passes.
    if (std::find(parts.begin(), parts.end(), "..") != parts.end()) {
      Refuse(stored, "..");
      return std::nullopt;
    }
  }
  std::string current = absolute ? "/" : hostDir;
  std::string existing = current;  // the deepest part known to exist
  bool missing = false;
  for (const std::string& part : parts) {
    // After the first part not found, the rest is appended without lookups. For "Data\New\a.txt"
    // in root "." with only "data" present, the result is "data/New/a.txt" and `existing` stays
    // "data".
    if (!missing && part != "..") {
      if (auto name = MatchComponent(current, part)) {
        current = Join(current, *name);
        existing = current;
        continue;
      }
      missing = true;
    }
    if (part == ".." || IsAscii(part)) {
      current = Join(current, part);
    } else {
      // A name not on disk is spelled in UTF-8, or in its raw bytes if it does not convert.
      current = Join(current, Cp932ToUtf8Exact(part).value_or(part));
    }
  }
  if (current == ".") current = hostDir;
  // Tests the existing part because realpath fails on a path not yet made. A link without a target
  // counts as existing, fails to resolve and is refused too.
  if (origin == PathOrigin::Data && !InsideRoot(existing)) {
    Refuse(stored, "outside the game folder");
    return std::nullopt;
  }
  return current;
}

bool cGameRoot::Exists(std::string_view stored, PathOrigin origin) const {
  auto host = HostPath(stored, origin);
  return host && EntryExists(*host);
}

bool cGameRoot::IsFolder(std::string_view stored, PathOrigin origin) const {
  auto host = HostPath(stored, origin);
  struct stat st {};
  return host && stat(host->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::vector<std::string>> cGameRoot::ListFolder(std::string_view storedFolder,
                                                              PathOrigin origin) const {
  std::string host = hostDir;
  // A path without parts means the root itself; HostPath would return nothing for an empty string.
  if (!SplitStoredPath(storedFolder).empty()) {
    auto resolved = HostPath(storedFolder, origin);
    if (!resolved) return std::nullopt;
    host = *resolved;
  }
  // Listed afresh: a folder changed within the clock's resolution keeps its time.
  const auto listing = ReadListing(host);
  if (!listing) return std::nullopt;
  std::vector<std::string> names;
  for (const std::string& name : listing->names) {
    if (IsAscii(name)) {
      names.push_back(name);
    } else if (IsValidUtf8(name)) {
      // Names are returned in CP932, the form stored paths use; one that has no CP932 form is left
      // out.
      if (auto cp = Utf8ToCp932(name)) names.push_back(*cp);
    } else {
      // Not UTF-8, so the bytes are passed on as they are.
      names.push_back(name);
    }
  }
  return names;
}

}  // namespace vex
