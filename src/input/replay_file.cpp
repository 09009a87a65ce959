/*
 * Moves an attempt between the running game and a replay file. Saving joins the settings of the
 * loaded stage with the contents of the stage in play and writes the record atomically. Loading
 * goes from bytes through ReadReplay and ResolveStage into the live state, and LoadReplayBytes
 * works on a local record until its last check has passed. Failures in either direction go to the
 * log and to an error box.
 */
#include "input/replay_file.h"

#include <utility>

#include "core/cp932.h"
#include "core/messages.h"
#include "core/report_log.h"
#include "data/palette_links.h"
#include "data/path_helpers.h"
#include "record/atomic_file.h"
#include "record/record_io.h"

namespace vex {

namespace {

// The log gets the full reason; the box names only the file, with an extra line when the file is
// too new for this program.
void ShowLoadFailure(std::string_view path, const cLoadResult& result) {
  const std::string shown = Cp932ToUtf8(path);
  Report("replay %s: %s", shown.c_str(), result.Describe().c_str());
  if (result.status == LoadStatus::TooNew) {
    ErrorBoxf(
        "リプレイファイル %s の読み込みに失敗しました！\n"
        "実行ファイル(.exe)より上位のバージョンのファイルは使用できません。",
        shown.c_str());
  } else {
    ErrorBoxf("リプレイファイル %s の読み込みに失敗しました！", shown.c_str());
  }
}

}  // namespace

cReplayFile MakeReplay(const cStageData& stage, const cStageData& pristine,
                       const cReplayAttempt<cGameProgress>& attempt) {
  cReplayFile replay;
  cStageData& out = replay.stage;
  // Settings come from the pristine copy and the fields below from the stage in play, so both
  // stages are needed to build one record.
  out.CopySettingsFrom(pristine);
  out.blockPalette = stage.blockPalette;
  out.charaPalette = stage.charaPalette;
  out.itemPalette = stage.itemPalette;
  out.blocks = stage.blocks;
  out.charas = stage.charas;
  out.items = stage.items;
  out.backLayers = stage.backLayers;
  out.varNames = stage.varNames;
  out.NormalizeSettings();
  replay.keys = attempt.keys;
  replay.progress = attempt.progress;
  return replay;
}

cLoadResult ReadReplay(std::span<const std::uint8_t> bytes, cReplayFile& out) {
  cLoadResult result = ReadRecordFile(bytes, out, true);
  if (!result.Ok()) return result;
  if (std::string why = out.CheckStored(); !why.empty()) {
    // Failure makes a new result, so the version already read is carried over by hand.
    const int version = result.version;
    result = cLoadResult::Failure(LoadStatus::Corrupt, std::move(why));
    result.version = version;
    return result;
  }
  // The load steps run only after the key lists have passed their check, and they need the version
  // the file was written with.
  RunLoadSteps(out, cReadContext{result.version, true});
  return result;
}

cSaveResult SaveReplay(int which, const cReplayEnv& env, std::string_view path,
                       const cReplayLive& live) {
  cSaveResult result;
  if (const auto host = env.root.HostPath(path, env.origin)) {
    const cReplayFile replay = MakeReplay(live.stage, live.pristine, live.replays.Attempt(which));
    result = WriteFileAtomically(*host, WriteRecordFile(replay));
  } else {
    result = cSaveResult::Failure("path refused");
  }
  if (!result.Ok()) {
    const std::string shown = Cp932ToUtf8(path);
    Report("replay %s: not saved (%s)", shown.c_str(), result.reason.c_str());
    ErrorBoxf("リプレイファイル %s の保存に失敗しました！", shown.c_str());
  }
  return result;
}

bool LoadReplay(const cReplayEnv& env, std::string_view path, const cReplayLive& live,
                std::vector<std::uint8_t>* bytesOut) {
  std::vector<std::uint8_t> bytes;
  // This value stands unless the path maps to a host file, so a refused path takes the same
  // failure branch as an unreadable one.
  cLoadResult read = cLoadResult::Failure(LoadStatus::IoError, "path refused");
  if (const auto host = env.root.HostPath(path, env.origin)) read = ReadWholeFile(*host, bytes);
  if (!read.Ok()) {
    ShowLoadFailure(path, read);
    return false;
  }
  if (!LoadReplayBytes(env, bytes, path, live)) return false;
  // Moved only now, because LoadReplayBytes reads through a span over this buffer; after a failure
  // the caller's vector is left as it was.
  if (bytesOut) *bytesOut = std::move(bytes);
  return true;
}

bool LoadReplayBytes(const cReplayEnv& env, std::span<const std::uint8_t> bytes,
                     std::string_view path, const cReplayLive& live) {
  cReplayFile replay;
  const cLoadResult result = ReadReplay(bytes, replay);
  if (!result.Ok()) {
    ShowLoadFailure(path, result);
    return false;
  }
  cStageData& stage = replay.stage;
  ResolveStage(stage, {env.common, env.databases, env.keepTestPlayFlows});
  if (stage.FindHeroPlacement() < 0) {
    Report("replay %s: no hero placed", Cp932ToUtf8(path).c_str());
    ErrorBox("主人公が配置されていないのでプレイできません！");
    return false;
  }
  stage.path = PathInsideGame(env.root, path);
  stage.versioned = false;
  stage.loaded = true;

  // No step from here on returns false. The pristine copy must be made before the next line moves
  // the stage away.
  live.pristine.MakePristineCopyOf(stage);
  live.stage = std::move(stage);
  live.replays.current.keys = std::move(replay.keys);
  // A version 172 file has no snapshot, so the record holds only a default progress; storing that
  // would wipe the live one.
  if (result.version >= kReplaySnapshotVersion) live.progress = std::move(replay.progress);
  return true;
}

}  // namespace vex
