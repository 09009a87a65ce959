/*
 * Sets up the game's folder tree and, when "data" is missing, fills it from "default". On a first
 * start EnsureProjectData must run before CreateDataFolders: the latter creates "data" itself,
 * after which the former returns Ready without asking or copying.
 */
#include "data/data_folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/report_log.h"
#include "data/folder_copy.h"

namespace vex {

namespace {

constexpr std::string_view kCopyPrefix = ".data-copy-";

std::string InRoot(const cGameRoot& root, std::string_view name) {
  // A host folder "game" and the name "data" give "game/data"; for "." the bare name is enough.
  return root.HostDir() == "." ? std::string(name) : root.HostDir() + "/" + std::string(name);
}

// Copies left by a start that was killed half-way.
void RemoveStaleCopies(const cGameRoot& root) {
  const auto names = root.ListFolder("");
  if (!names) return;
  for (const std::string& name : *names)
    if (name.compare(0, kCopyPrefix.size(), kCopyPrefix) == 0) {
      Report("removing an unfinished copy of the default data: %s", name.c_str());
      RemoveFolderTree(InRoot(root, name));
    }
}

}  // namespace

void CreateDataFolders(const cGameRoot& root) {
  // mkdir makes one level at a time, so kDataFolders must list parents before their children.
  for (std::string_view folder : kDataFolders)
    if (auto host = root.HostPath(folder)) mkdir(host->c_str(), 0755);
}

ProjectDataStatus EnsureProjectData(const cGameRoot& root) {
  if (root.IsFolder("data")) return ProjectDataStatus::Ready;
  RemoveStaleCopies(root);
  const auto source = root.HostPath("default");
  if (!source || !root.IsFolder("default")) {
    Report("neither data nor default exists in %s", root.AbsoluteDir().c_str());
    return ProjectDataStatus::Failed;
  }
  // Without an attached host ShowMessage answers No, so this ends in Cancelled.
  if (ShowMessage("データが存在しません！デフォルトデータを作成しますか？\n",
                  "デフォルトデータ作成の確認", MessageBoxType::YesNo) != MessageBoxResult::Yes)
    return ProjectDataStatus::Cancelled;

  // The temporary folder lies inside the game folder, so that the later rename normally stays
  // within one file system. mkdtemp replaces the six X in place.
  std::string temp = InRoot(root, std::string(kCopyPrefix) + "XXXXXX");
  if (!mkdtemp(temp.data())) {
    Report("cannot make a folder for the copy: %s", std::strerror(errno));
    return ProjectDataStatus::Failed;
  }
  const std::string copy = temp + "/data";
  if (std::string error = CopyFolderTree(*source, copy); !error.empty()) {
    Report("copying default to data failed: %s", error.c_str());
    RemoveFolderTree(temp);
    return ProjectDataStatus::Failed;
  }
  const std::string target = InRoot(root, "data");
  if (rename(copy.c_str(), target.c_str()) != 0) {
    Report("cannot move the copy to data: %s", std::strerror(errno));
    RemoveFolderTree(temp);
    return ProjectDataStatus::Failed;
  }
  // The move left the temporary folder empty, so rmdir is enough.
  rmdir(temp.c_str());
  Report("data created from default");
  return ProjectDataStatus::Ready;
}

}  // namespace vex
