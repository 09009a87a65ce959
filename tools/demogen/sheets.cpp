#include <fstream>

#include "demogen/demo_assets.h"
#include "demogen/sprites.h"
#include "demogen/ui.h"
#include "graphics/bmp_writer.h"

namespace vex::demo {

namespace {

void Characters(cCanvas& c) {
  for (int pose = 0; pose < kHeroPoses; ++pose)
    DrawHero(c, pose * 32, 0, pose);
}

void Enemies(cCanvas& c) {
  for (int kind = 0; kind < kEnemyKinds; ++kind)
    for (int frame = 0; frame < kEnemyFrames; ++frame)
      DrawEnemy(c, frame * 32, kind * 32, kind, frame);
}

// Moving platforms, one per row as the stages use them: a wooden ferry, a
// stone lift, a crumbling cloud ledge; every frame the same cell.
void Platforms(cCanvas& c) {
  constexpr int kPlatformBlocks[] = {7, 2, 8};
  for (int row = 0; row < 3; ++row)
    for (int frame = 0; frame < kEnemyFrames; ++frame)
      DrawBlock(c, frame * 32, row * 32, kPlatformBlocks[row]);
}

void Shots(cCanvas& c) {
  for (int kind = 0; kind < kShotKinds; ++kind)
    for (int frame = 0; frame < 2; ++frame)
      DrawShot(c, frame * 16, kind * 16, kind, frame);
}

void Items(cCanvas& c) {
  for (int kind = 0; kind < kItemKinds; ++kind)
    DrawItem(c, kind * 32, 0, kind);
}

void MiniItems(cCanvas& c) {
  cCanvas full(kItemKinds * 32, 32);
  Items(full);
  for (int kind = 0; kind < kItemKinds; ++kind)
    c.Shrink(full, kind * 32, 0, 32, 32, kind * 16, 0);
}

void Blocks(cCanvas& c) {
  for (int kind = 0; kind < kBlockKinds; ++kind)
    DrawBlock(c, kind % 8 * 32, kind / 8 * 32, kind);
}

void Marks(cCanvas& c) {
  for (int m = 0; m < kMarkKinds; ++m)
    DrawMark(c, m / 15 * 32, m % 15 * 32, m);
}

struct cSheet {
  const char* storedPath;
  int width;
  int height;
  void (*draw)(cCanvas&);
};

// Sizes the game fixes: Mark (32x32 cells, 15 per column), Shot (16-dot
// cells, 30 rows, two frames per shot), StatusWindow (640x20), Title and the
// window skin (the screen), Accessory (cells up to (114, 176) and gauge rows
// from 208, which needs a sheet taller than 208), Word (cells up to (320,
// 192)), WorldMapChip (5 chips per row). The others are our choice: Block
// 8 blocks per row, items one row of 32x32 (minis 16x16), Character1 the
// hero's poses in a row, Character2 one enemy per row, Character3 one
// platform per row, GameMode one 32-dot
// band per title item, Symbol 16x16 per letter 'a'..'z', Debug 8 markers.
void Background0(cCanvas& c) {
  DrawBackground(c, 0);
}
void Background1(cCanvas& c) {
  DrawBackground(c, 1);
}
void Background2(cCanvas& c) {
  DrawBackground(c, 2);
}

const cSheet kSheets[] = {
    {"bmp\\plt\\Palette.bmp", 128, 128, DrawPaletteSwatches},
    {"bmp\\Debug.bmp", 128, 32, DrawDebugMarkers},
    {"bmp\\Block.bmp", 256, 64, Blocks},
    {"bmp\\Character1.bmp", kHeroPoses * 32, 32, Characters},
    {"bmp\\Character2.bmp", kEnemyFrames * 32, kEnemyKinds * 32, Enemies},
    {"bmp\\Character3.bmp", kEnemyFrames * 32, 3 * 32, Platforms},
    {"bmp\\Shot.bmp", 32, 480, Shots},
    {"bmp\\Item.bmp", kItemKinds * 32, 32, Items},
    {"bmp\\Item_Mini.bmp", kItemKinds * 16, 16, MiniItems},
    {"bmp\\Mark.bmp", 64, 480, Marks},
    {"bmp\\Window.bmp", 640, 480, DrawWindowSkin},
    {"bmp\\StatusWindow.bmp", 640, 20, DrawStatusWindow},
    {"bmp\\Title.bmp", 640, 480, DrawTitle},
    {"bmp\\GameMode.bmp", 192, 7 * 32, DrawGameMode},
    {"bmp\\Accessory.bmp", 128, 224, DrawAccessory},
    {"bmp\\Symbol.bmp", 26 * 16, 16, DrawSymbols},
    {"bmp\\Word.bmp", 320, 192, DrawWords},
    {"bmp\\WorldMapChip.bmp", 160, 96, DrawWorldChips},
    {"bmp\\WorldEvent.bmp", 64, 128, DrawWorldEvents},
    {"bmp\\WorldBack.bmp", 640, 480, DrawWorldBack},
    {"背景その1.bmp", 640, 480, Background0},
    {"背景その2.bmp", 640, 480, Background1},
    {"背景その3.bmp", 640, 480, Background2},
};

std::filesystem::path HostPath(const std::filesystem::path& out, const std::string& stored) {
  std::filesystem::path p = out;
  std::string part;
  for (const char ch : stored) {
    if (ch == '\\') {
      p /= part;
      part.clear();
    } else {
      part += ch;
    }
  }
  return p / part;
}

}  // namespace

std::vector<cDemoFile> DemoImages() {
  std::vector<cDemoFile> files;
  for (const cSheet& sheet : kSheets) {
    cCanvas canvas(sheet.width, sheet.height);
    sheet.draw(canvas);
    files.push_back({sheet.storedPath, WriteBmp(IndexedBmp(sheet.width, sheet.height, DemoPalette(),
                                                           canvas.Pixels()))});
  }
  return files;
}

bool WriteDemoAssets(const std::filesystem::path& out, std::string& error) {
  std::vector<cDemoFile> files = DemoImages();
  for (auto* more : {DemoSounds, DemoMusic})
    for (cDemoFile& f : more())
      files.push_back(std::move(f));
  for (const cDemoFile& f : files) {
    const std::filesystem::path path = HostPath(out, f.storedPath);
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(f.bytes.data()),
                 static_cast<std::streamsize>(f.bytes.size()));
    if (!stream) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

}  // namespace vex::demo
