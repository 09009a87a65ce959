/*
 * Runs the first-start step that offers to copy the "default" folder to "data", using a real
 * temporary folder and a headless host that answers the question. Each test lays out files, sets
 * the answer where one is needed, calls EnsureProjectData and then checks its status, the boxes
 * shown and what is on disk. The last test covers creating the data subfolders.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/messages.h"
#include "data/data_folders.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

using test::cTempDir;

class ProjectData : public ::testing::Test {
 protected:
  // root is built from dir.path, so dir has to stay declared before it.
  ProjectData() : root(dir.path) {
    host.quiet = true;
    AttachMessageHost(&host);
  }
  // Detaches the host before the members are destroyed, so the message code is not left with a
  // pointer to a dead object.
  ~ProjectData() override { AttachMessageHost(nullptr); }
  // Counts only the boxes that open with the copy question, so other messages, such as one about a
  // failure, do not disturb the count.
  int Questions() const {
    int n = 0;
    for (const std::string& box : host.boxes)
      if (box.starts_with("デフォルトデータ作成の確認: データが存在しません！")) ++n;
    return n;
  }
  bool LeftoverCopies() const {
    for (const auto& e : std::filesystem::directory_iterator(dir.path))
      if (e.path().filename().string().starts_with(".data-copy-")) return true;
    return false;
  }

  cTempDir dir;
  cGameRoot root;
  cHeadlessHost host;
};

TEST_F(ProjectData, PresentDataNeverAsks) {
  std::filesystem::create_directory(dir.path + "/data");
  EXPECT_EQ(EnsureProjectData(root), ProjectDataStatus::Ready);
  EXPECT_EQ(Questions(), 0);
}

TEST_F(ProjectData, FirstStartAsksOnceAndCopiesOnYes) {
  dir.Touch("default/System.dat", "sys");
  dir.Touch("default/database/Sound.dat", "snd");
  // A folder without files has to arrive in the copy as well.
  std::filesystem::create_directory(dir.path + "/default/stg4");

  host.answer = MessageBoxResult::No;
  EXPECT_EQ(EnsureProjectData(root), ProjectDataStatus::Cancelled);
  EXPECT_EQ(Questions(), 1);
  EXPECT_FALSE(dir.Has("data"));

  // Forgets the question from the refused start, so the count below covers the second start alone.
  host.boxes.clear();
  host.answer = MessageBoxResult::Yes;
  EXPECT_EQ(EnsureProjectData(root), ProjectDataStatus::Ready);
  EXPECT_EQ(Questions(), 1);
  EXPECT_TRUE(dir.Has("data/System.dat"));
  EXPECT_TRUE(dir.Has("data/database/Sound.dat"));
  EXPECT_TRUE(dir.Has("data/stg4"));
  EXPECT_TRUE(dir.Has("default/System.dat"));
  EXPECT_FALSE(LeftoverCopies());
  // The second start finds the data.
  EXPECT_EQ(EnsureProjectData(root), ProjectDataStatus::Ready);
  EXPECT_EQ(Questions(), 1);
}

TEST_F(ProjectData, MissingDefaultFailsWithoutAsking) {
  // Neither "data" nor "default" exists in the fresh folder, so there is nothing to offer.
  EXPECT_EQ(EnsureProjectData(root), ProjectDataStatus::Failed);
  EXPECT_EQ(Questions(), 0);
  EXPECT_FALSE(dir.Has("data"));
}

TEST_F(ProjectData, AFailedCopyLeavesNoData) {
  dir.Touch("default/a.dat");
  dir.Touch("default/sub/b.dat");
  // A link to nothing cannot be copied: the copy fails half-way.
  std::filesystem::create_symlink(dir.path + "/nowhere", dir.path + "/default/sub/z.dat");
  host.answer = MessageBoxResult::Yes;
  EXPECT_EQ(EnsureProjectData(root), ProjectDataStatus::Failed);
  EXPECT_FALSE(dir.Has("data"));
  EXPECT_FALSE(LeftoverCopies());
}

TEST_F(ProjectData, AnInterruptedCopyIsCleanedUpAtTheNextStart) {
  dir.Touch("default/a.dat");
  // Lies under the temporary copy name, not under "data", so the next start still sees a project
  // without data and copies afresh.
  dir.Touch(".data-copy-abc123/data/half.dat");  // what a killed start leaves
  EXPECT_FALSE(dir.Has("data"));
  host.answer = MessageBoxResult::Yes;
  EXPECT_EQ(EnsureProjectData(root), ProjectDataStatus::Ready);
  EXPECT_TRUE(dir.Has("data/a.dat"));
  EXPECT_FALSE(dir.Has("data/half.dat"));
  EXPECT_FALSE(LeftoverCopies());
}

TEST_F(ProjectData, FoldersAreCreatedOnceWhateverTheirCase) {
  // The capital D differs from the name in kDataFolders' paths as looked up below; the existing
  // folder must be reused, not joined by a second one.
  std::filesystem::create_directory(dir.path + "/Data");
  CreateDataFolders(root);
  for (std::string_view folder : kDataFolders)
    EXPECT_TRUE(root.IsFolder(folder)) << folder;
  EXPECT_FALSE(dir.Has("data"));  // "Data" was used
  EXPECT_TRUE(dir.Has("Data/stg4/old_ver"));
}

}  // namespace
}  // namespace vex
