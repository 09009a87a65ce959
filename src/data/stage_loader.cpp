/*
 * Takes a stage from a path to a playable state, stopping at the first step that fails. LoadStage
 * picks the file, has CheckStageTrailer test its end, reads it, resolves its links, repairs its
 * extent and looks for the hero. Only then does it fill the caller's optional outputs, so a false
 * result leaves those untouched.
 */
#include "data/stage_loader.h"

#include <fstream>

#include "core/cp932.h"
#include "core/messages.h"
#include "core/report_log.h"
#include "data/data_folders.h"
#include "data/palette_links.h"
#include "data/path_helpers.h"
#include "data/record_file.h"

namespace vex {

namespace {

// Files from this version on always end in the marker.
constexpr int kTrailerCheckedVersion = 174;

// Fails on a file shorter than four bytes; with exactly four, head and tail are the same bytes.
bool ReadHeadAndTail(const std::string& hostPath, std::int32_t& version, std::int32_t& last) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return false;
  unsigned char head[4];
  if (!in.read(reinterpret_cast<char*>(head), 4)) return false;
  in.seekg(-4, std::ios::end);
  unsigned char tail[4];
  if (!in.read(reinterpret_cast<char*>(tail), 4)) return false;
  const auto le = [](const unsigned char* b) {
    // Built from unsigned bytes, so the result does not depend on the host's byte order and the
    // top byte can reach the sign bit without signed overflow.
    return static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 |
                                     std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24);
  };
  version = le(head);
  last = le(tail);
  return true;
}

}  // namespace

bool CheckStageTrailer(const cStageLoadEnv& env, std::string_view path) {
  const auto host = env.root.HostPath(path, env.origin);
  std::int32_t version = 0;
  std::int32_t last = 0;
  if (!host || !ReadHeadAndTail(*host, version, last)) return true;
  // A version above DATA_VERSION passes too and is left to the read in LoadStage.
  if (version < kTrailerCheckedVersion || version > DATA_VERSION) return true;
  if (last == STAGE_TRAILER) return true;
  Report("stage %s: end marker %d instead of %d", Cp932ToUtf8(path).c_str(), last, STAGE_TRAILER);
  ErrorBoxf("ステージファイル %s が破損しています！", Cp932ToUtf8(path).c_str());
  PostClose();
  return false;
}

bool LoadStage(const cStageLoadEnv& env, std::string_view path, bool versioned, cStageData& stage,
               cStageData* destination, cCharaData* heroOut) {
  std::string file(path);
  if (versioned) {
    const auto newest = FindNewestVersionedFile(env.root, path, names::kStageExtension, env.origin);
    if (!newest) return false;
    file = *newest;
  }
  file = PathInsideGame(env.root, file);
  // Tested before the read, so a file with a wrong end marker never replaces the stage in play.
  if (!CheckStageTrailer(env, file)) return false;

  // The stage in play keeps everything, its name too, until the new one has loaded.
  const cLoadResult result = LoadFile(env.root, file, stage, env.origin);
  if (!result.Ok()) {
    Report("stage %s: %s", Cp932ToUtf8(file).c_str(), result.Describe().c_str());
    ErrorBoxf("ステージファイル %s の読み込みに失敗しました！", Cp932ToUtf8(file).c_str());
    return false;
  }
  stage.path = file;
  stage.versioned = versioned;
  ResolveStage(stage, {env.common, env.databases, env.keepTestPlayFlows});
  stage.loaded = true;
  if (stage.RepairViewExtent())
    Report("stage %s: the map's extent lay inside the stage; it now reaches the map's edge",
           Cp932ToUtf8(file).c_str());

  const int hero = stage.FindHeroPlacement();
  // By now `stage` already holds the new stage, although the result is false.
  if (hero < 0) {
    ErrorBox("主人公が配置されていないのでプレイできません！");
    PostClose();
    return false;
  }
  // Copied last, so the copy carries the repaired extent and the loaded flag.
  if (destination) destination->MakePristineCopyOf(stage);
  if (heroOut) *heroOut = stage.charas[static_cast<std::size_t>(hero)];
  return true;
}

}  // namespace vex
