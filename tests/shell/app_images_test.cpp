// Start-up with and without the game's system images.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/access_fault.h"
#include "graphics/font_faces.h"
#include "platform/headless/headless_platform.h"
#include "shell/app.h"
#include "support/bmp_writer.h"
#include "support/project_files.h"
#include "support/temp_folder.h"
#include "support/world_map_files.h"

namespace vex {
namespace {

using cTestPlatform = cHeadlessPlatformSet;

// What remains of a run once its app and platform are gone; the tests check these copies.
struct RunResult {
  cAppOutcome outcome;
  std::vector<std::string> boxes;
  std::uint64_t presented = 0;
  std::string report;
};

// Runs the app for three headless frames in the current folder, so the caller must have made its
// temporary folder and written its images there beforehand.
RunResult RunGame() {
  // cApp takes the access-fault handler over and clears it at the end.
  AccessFaultHandler saved = SetAccessFaultHandler(nullptr);
  // Setting a handler returns the one before it, so the current handler is read by swapping in
  // null and is put straight back.
  SetAccessFaultHandler(saved);
  RunResult r;
  test::WriteProject(std::filesystem::current_path());
  test::WriteWorldMap(std::filesystem::current_path());
  {
    cCommandLine options;
    options.headless = true;
    options.frames = 3;
    // The app receives the platform from the factory; this plain pointer only looks into it and
    // must not be used after the inner scope ends.
    cTestPlatform* platform = nullptr;
    cApp app(options, [&](const cCommandLine&) {
      auto p = std::make_unique<cTestPlatform>();
      p->host.quiet = true;
      platform = p.get();
      return p;
    });
    r.outcome = app.Run();
    r.boxes = platform->host.boxes;
    r.presented = platform->presenter.FramesPresented();
  }
  // Done after the app's scope has closed, since the app clears the handler at its end and would
  // undo an earlier restore.
  SetAccessFaultHandler(saved);
  // Read only now, after the app is destroyed, so that lines written at its end are in the text.
  std::ifstream log("Report_Game.txt");
  std::stringstream text;
  text << log.rdbuf();
  r.report = text.str();
  return r;
}

void WriteImage(const test::cTempGameFolder& folder, const std::string& path) {
  folder.MakeParents(path);
  // A failed ASSERT leaves only this helper, not the test that called it; the test is marked
  // failed but runs on.
  ASSERT_TRUE(
      test::WriteFile(path, test::WriteBmp(test::SolidIndexed(8, 8, {0x00FF00, 0x808080}, 1))));
}

// With no image at all the game still starts: the missing palette is noted in the report and all
// three frames are presented.
TEST(AppImages, GameWithoutImagesStarts) {
  test::cTempGameFolder folder;
  const RunResult r = RunGame();
  EXPECT_EQ(r.outcome.exitCode, 0);
  EXPECT_EQ(r.outcome.exitReason, "frames");
  EXPECT_EQ(r.presented, 3u);
  EXPECT_NE(r.report.find("Palette.bmp not found"), std::string::npos);
}

TEST(AppImages, GameWithItsImagesStarts) {
  test::cTempGameFolder folder;
  WriteImage(folder, "bmp/plt/Palette.bmp");
  WriteImage(folder, "bmp/Debug.bmp");
  WriteImage(folder, "bmp/Symbol.bmp");
  for (const char* title :
       {"bmp/Title.bmp", "bmp/GameMode.bmp", "bmp/Accessory.bmp", "bmp/Window.bmp"})
    WriteImage(folder, title);
  const RunResult r = RunGame();
  EXPECT_EQ(r.outcome.exitCode, 0);
  EXPECT_TRUE(r.boxes.empty());
  // This is the wording shared with the load failure expected in the next test, so its absence
  // covers any image reported that way.
  EXPECT_EQ(r.report.find("読み込みに失敗"), std::string::npos);
  // The fonts are made in the project's face and their caches reported at the end.
  EXPECT_NE(r.report.find(std::string("Font : ") + kDefaultFaceName + " = IPAPGothic"),
            std::string::npos);
  EXPECT_NE(r.report.find("Font10 : 0\nFont16 : 0\n"), std::string::npos);
}

TEST(AppImages, MissingSystemImageEndsStartUp) {
  test::cTempGameFolder folder;
  WriteImage(folder, "bmp/plt/Palette.bmp");
  WriteImage(folder, "bmp/Debug.bmp");
  const RunResult r = RunGame();
  EXPECT_EQ(r.outcome.exitCode, 1);
  EXPECT_EQ(r.outcome.exitReason, "startup-failed");
  EXPECT_EQ(r.presented, 0u);
  EXPECT_EQ(r.boxes, (std::vector<std::string>{"エラー: bmp\\Symbol.bmp の読み込みに失敗！"}));
  EXPECT_NE(r.report.find("bmp\\Symbol.bmp の読み込みに失敗！"), std::string::npos);
}

}  // namespace
}  // namespace vex
