/*
 * Turns a map drawn as rows of text into stage data, and a stage into a project on disk that is
 * loaded back for a test. StageFromMap fills the palettes from the legend, then places a copy of
 * the matching entry for each drawn character. cStageGame writes the project, the world map and
 * the stage before it loads anything, so a test sees the stage after a trip through its stored
 * form.
 */
#include "support/stage_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "data/stage_loader.h"
#include "record/record_io.h"
#include "support/project_files.h"
#include "support/world_map_files.h"

namespace vex::test {

namespace {

template <class T>
std::map<char, std::size_t> AddPalette(std::vector<T>& palette, const std::map<char, T>& legend) {
  // Entry 0 is the empty one, so legend entries start at 1 in the order of their characters: 'a'
  // and 'b' get 1 and 2.
  palette.assign(1, T::EmptyEntry());
  std::map<char, std::size_t> index;
  for (const auto& [c, entry] : legend) {
    index[c] = palette.size();
    palette.push_back(entry);
  }
  return index;
}

template <class T>
bool Place(std::vector<T>& placed, const std::vector<T>& palette,
           const std::map<char, std::size_t>& index, char c, int x, int y) {
  const auto it = index.find(c);
  if (it == index.end()) return false;
  // Position is set on a copy, so the palette entry stays as the legend gave it.
  T entry = palette[it->second];
  entry.x = static_cast<std::int16_t>(x);
  entry.y = static_cast<std::int16_t>(y);
  placed.push_back(std::move(entry));
  return true;
}

}  // namespace

cCharaData HeroType() {
  cCharaData c = cCharaData::EmptyEntry();
  c.name = "hero";
  c.isNpc = 0;
  c.force = 0;
  c.pictureKind = 1;
  c.pictureNo = 1;
  c.maxHP = 3;
  return c;
}

// Unlike HeroType, leaves isNpc and force as the empty entry has them.
cCharaData EnemyType() {
  cCharaData c = cCharaData::EmptyEntry();
  c.name = "enemy";
  c.pictureNo = 2;
  c.maxHP = 1;
  return c;
}

cCharaData FlyingHeroType() {
  cCharaData c = HeroType();
  c.flyMode = 2;
  return c;
}

cBlockData SolidBlock(std::int16_t picture) {
  cBlockData b = cBlockData::EmptyEntry();
  b.name = "block";
  b.pictureNo = picture;
  b.collision = 1;
  return b;
}

cStageData StageFromMap(const std::vector<std::string>& rows, const cStageLegend& legend) {
  cStageData stage;
  stage.height = static_cast<std::int32_t>(rows.size());
  // The longest row sets the width; a shorter one simply has nothing placed at its right end.
  for (const std::string& row : rows)
    stage.width = std::max(stage.width, static_cast<std::int32_t>(row.size()));
  // The limits are the last column and row: a map 20 wide gets 19.
  stage.scrollLimitRight = stage.width - 1;
  stage.scrollLimitBottom = stage.height - 1;
  stage.gravity = 0.5;
  stage.rankingCategories.assign(kRankingCategoryCount, 0);
  const auto blocks = AddPalette(stage.blockPalette, legend.blocks);
  const auto charas = AddPalette(stage.charaPalette, legend.charas);
  const auto items = AddPalette(stage.itemPalette, legend.items);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      const char c = rows[y][x];
      // Checked before the legends, so an entry listed under '.' or a space reaches the palette
      // but is never placed.
      if (c == '.' || c == ' ') continue;
      const int bx = static_cast<int>(x);
      const int by = static_cast<int>(y);
      // The first legend that knows the character wins: one listed under both blocks and items is
      // placed as a block only.
      if (!Place(stage.blocks, stage.blockPalette, blocks, c, bx, by) &&
          !Place(stage.charas, stage.charaPalette, charas, c, bx, by) &&
          !Place(stage.items, stage.itemPalette, items, c, bx, by))
        throw std::invalid_argument(std::string("stage map: no legend for '") + c + "'");
    }
  }
  // Overrides whatever the legend gave, but on the placed characters only; the palette keeps its
  // value.
  for (cCharaData& c : stage.charas)
    c.heldItem = -1;
  stage.DeriveViewExtent();
  stage.NormalizeSettings();
  return stage;
}

void WriteStage(const std::filesystem::path& file, const cStageData& stage, int version) {
  std::filesystem::create_directories(file.parent_path());
  const std::vector<std::uint8_t> bytes = WriteRecordFile(stage, version);
  // Binary mode keeps Windows from turning each byte 10 into 13 10.
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

cStageGame::cStageGame(const cStageData& stage) : cStageGame(stage, MakeSystemData()) {}

cStageGame::cStageGame(const cStageData& stage, const cSystemData& system)
    : cStageGame(stage, system, MakeDatabases()) {}

cStageGame::cStageGame(const cStageData& stage, const cSystemData& system,
                       const cDatabases& databases) {
  WriteProject(dir.Path(), system, databases);
  WriteWorldMap(dir.Path());
  WriteStage(dir.Path() / "data/stg4/one.stg4_000", stage);
  const cProjectLoad load = LoadProjectData(project);
  // ASSERT_TRUE cannot be used in a constructor, as it returns from the function. A failed load is
  // recorded and construction goes on.
  EXPECT_TRUE(load.Ok()) << load.failed << ": " << load.result.Describe();
  // Built after LoadProjectData, because the stage is loaded against the project's palette and
  // databases.
  const cStageLoadEnv env{project.root, project.commonPalette, project.databases};
  EXPECT_TRUE(LoadStage(env, "data\\stg4\\one.stg4_000", false, project.stage,
                        &project.pristineStage, &project.heroPlacement));
}

}  // namespace vex::test
