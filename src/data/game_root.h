#pragma once
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

// Where a stored path came from. Paths read from data or user files must stay
// inside the game folder; paths the user chose (command line) may be anywhere.
enum class PathOrigin { Data, User };

// The game folder, and the one way from a stored path (Windows form, CP932,
// '\') to a host path. Each component is matched exactly, else through a
// case-folded key (ASCII and full-width Latin) over a cached listing of its
// folder; names on disk may be UTF-8 or raw CP932 bytes. The program runs with
// the game folder as its current directory, so the game's root is ".".
class cGameRoot {
 public:
  explicit cGameRoot(std::string hostDir = ".");

  const std::string& HostDir() const { return hostDir; }
  // The game folder as an absolute host path.
  std::string AbsoluteDir() const;

  // The host path of `stored`; components that do not exist are kept as they
  // are (so new files can be written). nullopt when the path is empty or is
  // refused (absolute, drive letter, "..", or outside the game folder, for
  // Data paths); refusals are logged.
  std::optional<std::string> HostPath(std::string_view stored,
                                      PathOrigin origin = PathOrigin::Data) const;
  bool Exists(std::string_view stored, PathOrigin origin = PathOrigin::Data) const;
  bool IsFolder(std::string_view stored, PathOrigin origin = PathOrigin::Data) const;
  // The names in a folder ("" is the game folder), as stored (CP932) names.
  std::optional<std::vector<std::string>> ListFolder(std::string_view storedFolder,
                                                     PathOrigin origin = PathOrigin::Data) const;

 private:
  struct cListing {
    timespec mtime{};
    std::vector<std::string> names;            // as on disk
    std::map<std::string, std::string> byKey;  // folded key -> name on disk
  };
  static std::optional<cListing> ReadListing(const std::string& hostFolder);
  const cListing* Listing(const std::string& hostFolder) const;
  std::optional<std::string> MatchComponent(const std::string& hostFolder,
                                            const std::string& component) const;
  bool InsideRoot(const std::string& hostPath) const;

  std::string hostDir;
  // Folder listings, refreshed when a folder's modification time changes.
  mutable std::map<std::string, cListing> listings;
};

// The case-folded key of a stored (CP932) or host name.
std::string FoldNameKey(std::string_view name);

}  // namespace vex
