/*
 * Saves a window's placement to Window.dat in a temporary game folder, restores it into another
 * headless host and checks what was carried over. The hosts' placement fields take the place of a
 * real window, so saving reads them and restoring overwrites them. The tests also cover the cases
 * where the file must stay as it is, and a damaged file that is moved aside.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/record_file.h"
#include "data/window_data.h"
#include "platform/headless/headless_platform.h"
#include "shell/window_placement.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

class cFullScreenHost : public cHeadlessHost {
 public:
  bool IsWindowed() const override { return false; }
};

class WindowPlacementFile : public ::testing::Test {
 protected:
  WindowPlacementFile() : root(dir.path) {
    std::filesystem::create_directories(dir.path + "/user_data");
  }
  std::string FileBytes() {
    std::ifstream in(dir.path + "/user_data/Window.dat", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // Must stay before `root`, which the constructor builds from its path: members are initialised
  // in declaration order.
  test::cTempDir dir;
  cGameRoot root;
};

TEST_F(WindowPlacementFile, SavedAtCloseAndRestoredAtStart) {
  cHeadlessHost closing;
  closing.placement = cWindowPlacement{-20, 35, 1280, 960, true, false};
  SaveWindowPlacement(closing, root);
  cWindowData stored;
  ASSERT_TRUE(LoadFile(root, "user_data\\Window.dat", stored).Ok());
  EXPECT_EQ(stored.left, -20);
  EXPECT_EQ(stored.top, 35);
  EXPECT_EQ(stored.clientWidth, 1280);
  EXPECT_EQ(stored.clientHeight, 960);
  EXPECT_EQ(stored.maximised, 1);

  cHeadlessHost starting;
  RestoreWindowPlacement(starting, root, true);
  EXPECT_EQ(starting.placement.left, -20);
  EXPECT_EQ(starting.placement.top, 35);
  EXPECT_EQ(starting.placement.clientWidth, 1280);
  EXPECT_TRUE(starting.placement.maximised);

  cHeadlessHost scaled;
  scaled.placement.clientWidth = 1920;
  // With false the position still comes from the file, but the width stays 1920 instead of the
  // stored 1280.
  RestoreWindowPlacement(scaled, root, false);
  EXPECT_EQ(scaled.placement.left, -20);
  EXPECT_EQ(scaled.placement.clientWidth, 1920);  // the chosen size is kept
}

TEST_F(WindowPlacementFile, MinimisedOrFullScreenLeavesTheFile) {
  cHeadlessHost first;
  first.placement = cWindowPlacement{1, 2, 640, 480, false, false};
  SaveWindowPlacement(first, root);
  const std::string before = FileBytes();
  // Four bytes each for version, N and M, plus 5 * 4 for the values: 12 + 20 = 32.
  ASSERT_EQ(before.size(), 32u);  // version, N = 5, five int32, M = 0

  cHeadlessHost minimised;
  minimised.placement = cWindowPlacement{9, 9, 100, 100, false, true};
  SaveWindowPlacement(minimised, root);
  cFullScreenHost fullScreen;
  fullScreen.placement = cWindowPlacement{7, 7, 640, 480, false, false};
  SaveWindowPlacement(fullScreen, root);
  EXPECT_EQ(FileBytes(), before);

  // Restoring would give 1; the host's own 7 shows it was skipped.
  RestoreWindowPlacement(fullScreen, root, true);
  EXPECT_EQ(fullScreen.placement.left, 7);
}

TEST_F(WindowPlacementFile, ADamagedFileIsIgnoredAndKeptAside) {
  std::ofstream(dir.path + "/user_data/Window.dat", std::ios::binary)
      << std::string("\x6c\x03\0\0\x05", 5);
  cHeadlessHost starting;
  // A value of its own, to show that a failed load changes nothing.
  starting.placement.left = 123;
  RestoreWindowPlacement(starting, root, true);
  EXPECT_EQ(starting.placement.left, 123);
  EXPECT_FALSE(dir.Has("user_data/Window.dat"));
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path + "/user_data"))
    if (e.path().filename().string().starts_with("Window.dat.unreadable-")) ++kept;
  EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace vex
