// Start-up reads the world map and the player's options.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/headless_platform.h"
#include "record/record_io.h"
#include "shell/app.h"
#include "support/project_files.h"
#include "support/temp_folder.h"
#include "support/world_map_files.h"

namespace vex {
namespace {

class cQuietPlatform : public cHeadlessPlatformSet {
 public:
  cQuietPlatform() { host.quiet = true; }
};

struct StartResult {
  cAppOutcome outcome;
  std::vector<std::string> boxes;
  int mapWidth = 0;
  int seVolume = 0;
};

// Names no root, so the app reads the current folder; the caller must keep its temporary folder,
// files already written, alive across the call.
StartResult Start() {
  StartResult r;
  cCommandLine options;
  options.headless = true;
  options.frames = 2;
  // Borrowed view of the platform: ownership goes to the app through the factory's return, so the
  // pointer is good only while `app` lives and the boxes are copied out before returning.
  cQuietPlatform* platform = nullptr;
  cApp app(options, [&](const cCommandLine&) {
    auto p = std::make_unique<cQuietPlatform>();
    platform = p.get();
    return p;
  });
  r.outcome = app.Run();
  r.boxes = platform->host.boxes;
  // Read after a failed start too: the tests count on Game() being there then, with the width
  // still 0.
  r.mapWidth = app.Game()->project.worldMap.width;
  r.seVolume = app.Game()->project.options.seVolume;
  return r;
}

TEST(AppWorldMap, LoadedAtStartWithTheOptions) {
  test::cTempGameFolder folder;
  test::WriteProject(folder.Path());
  test::WriteWorldMap(folder.Path());
  cOptionData options;
  options.seVolume = 3;
  folder.MakeParents("user_data/Option.dat");
  const auto bytes = WriteRecordFile(options);
  // The unnamed stream closes at the end of this statement, so the file is complete before Start()
  // reads it.
  std::ofstream("user_data/Option.dat", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const StartResult r = Start();
  EXPECT_EQ(r.outcome.exitCode, 0);
  EXPECT_TRUE(r.boxes.empty());
  EXPECT_EQ(r.mapWidth, 10);
  EXPECT_EQ(r.seVolume, 3);
}

TEST(AppWorldMap, AMapThatCannotBeReadEndsTheStart) {
  const std::vector<std::string> failed = {"エラー: data\\WorldMap.dat のロードに失敗！"};
  struct Case {
    const char* what;
    void (*spoil)();
  } cases[] = {
      {"missing", [] { std::filesystem::remove("data/WorldMap.dat"); }},
      {"too new",
       [] { std::ofstream("data/WorldMap.dat", std::ios::binary).write("\x6d\x03\0\0", 4); }},
      {"cut short", [] { std::filesystem::resize_file("data/WorldMap.dat", 60); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case, so one case's damage cannot reach the next.
    test::cTempGameFolder folder;
    test::WriteProject(folder.Path());
    test::WriteWorldMap(folder.Path());
    c.spoil();
    const StartResult r = Start();
    EXPECT_EQ(r.outcome.exitCode, 1);
    EXPECT_EQ(r.outcome.exitReason, "startup-failed");
    EXPECT_EQ(r.boxes, failed);
  }
  // Sizes that disagree with the cell list.
  test::cTempGameFolder folder;
  cWorldMap map = test::MakeWorldMap();
  // The cells stay as MakeWorldMap laid them out, so the file is whole and only its sizes
  // contradict them.
  map.height = 7;
  test::WriteProject(folder.Path());
  test::WriteWorldMap(folder.Path(), map);
  const StartResult r = Start();
  EXPECT_EQ(r.outcome.exitCode, 1);
  EXPECT_EQ(r.boxes, failed);
  // A refused map leaves no width behind in the project.
  EXPECT_EQ(r.mapWidth, 0);
}

}  // namespace
}  // namespace vex
