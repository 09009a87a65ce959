#include "graphics/image_path.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/game_root.h"
#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"
#include "support/bmp_writer.h"
#include "support/temp_folder.h"

namespace vex {
namespace {

void WriteGrey(const std::string& path, std::uint32_t grey) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(test::WriteFile(path, test::WriteBmp(test::SolidIndexed(4, 4, {0, grey}, 1))));
}

// Images come from the game's root, whatever the current directory holds, and
// from nowhere while no root is set.
TEST(ImagePath, ImagesOpenInTheGameRootOnly) {
  DDRelease();
  test::cTempGameFolder current;
  WriteGrey("bmp/sheet.bmp", 0x111111);
  test::cTempDir game;
  WriteGrey(game / "BMP/Sheet.bmp", 0x777777);  // the stored name's case differs
  const char* stored = "bmp\\sheet.bmp";

  DDSURFACEDATA sd;
  EXPECT_EQ(ResolveImagePath(stored), "");
  EXPECT_EQ(DDCreateSurfaceFromFile(&sd, stored, false, 32, false, 0, false, false, 0, 0, false),
            LOADIMAGE_ERR);

  const cGameRoot root(game.path);
  DDSetImageRoot(root);
  EXPECT_EQ(ResolveImagePath(stored), game / "BMP/Sheet.bmp");
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, stored, false, 32, false, 0, false, false, 0, 0, false),
            DD_OK);
  EXPECT_EQ(sd.image.Row(1)[1], 0xFF777777u);
  EXPECT_EQ(ResolveImagePath("..\\bmp\\sheet.bmp"), "");  // outside the game

  // The root goes with the device.
  DDRelease();
  EXPECT_EQ(ResolveImagePath(stored), "");
}

}  // namespace
}  // namespace vex
