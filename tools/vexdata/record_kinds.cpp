/*
 * Keeps a fixed table that ties each kind's name to a file-name pattern and a factory for a blank
 * record, and reads or writes a file according to its table entry. A caller finds an entry by name
 * or by path, makes a record with its factory, and passes both to the read or write function.
 * Those functions branch on the headerless flag: files with a header go through the shared record
 * file routines, the others straight through a byte reader or writer.
 */
#include "vexdata/record_kinds.h"

#include "data/common_palette.h"
#include "data/databases.h"
#include "data/game_progress.h"
#include "data/option_data.h"
#include "data/path_helpers.h"
#include "data/stage_data.h"
#include "data/system_data.h"
#include "data/window_data.h"
#include "data/world_map.h"
#include "input/key_config.h"
#include "input/replay_file.h"
#include "record/byte_reader.h"
#include "record/byte_writer.h"
#include "record/record_io.h"

namespace vex {

namespace {

// Gives every record type a function of the same signature, so the table can hold plain pointers
// to them.
template <class T>
std::unique_ptr<cDataRecord> Make() {
  return std::make_unique<T>();
}

// One line per kind of file.
constexpr cRecordKind kKinds[] = {
    {"window", "Window.dat", Make<cWindowData>},
    {"system", "System.dat", Make<cSystemData>},
    {"anime-set", "AnimeSet.dat", Make<cAnimeSetFile>},
    {"anime", "Anime.dat", Make<cAnimeFile>},
    {"chara-bitmap", "Bmp_CharaExc.dat", Make<cCharaBitmapFile>},
    {"sword-type", "SwordType.dat", Make<cSwordTypeFile>},
    {"effect", "Effect.dat", Make<cEffectFile>},
    {"chara-effect", "CharaEffect.dat", Make<cCharaEffectFile>},
    {"screen-effect", "ScrEffect.dat", Make<cScreenEffectFile>},
    {"picture", "Picture.dat", Make<cPictureFile>},
    {"sound", "Sound.dat", Make<cSoundFile>},
    {"bgm", "Bgm.dat", Make<cBgmFile>},
    {"keyconfig", "KeyConfig.dat", Make<cKeyConfig>, true},
    {"worldmap", "WorldMap.dat", Make<cWorldMap>},
    {"story", "Story##.dat", Make<cGameProgress>},
    {"challenge", "Challenge.dat", Make<cGameProgress>},
    {"option", "Option.dat", Make<cOptionData>},
    {"common-palette", "CommonPalette.cplt4", Make<cCommonPalette>},
    // The authoring tool's palette exports share the common palette's layout.
    {"palette", "*.plt4", Make<cCommonPalette>},
    {"stage", "*.stg4_###", Make<cStageData>},
    {"replay", "*.rpl4_###", Make<cReplayFile>},
};

// Shifts only A to Z, for example 'S' (83) to 's' (115), so matching does not depend on the
// locale.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

}  // namespace

std::span<const cRecordKind> RecordKinds() {
  return kKinds;
}

// The comparison is exact, so "Stage" is not found. The pointer refers to the static table: it
// stays valid and must not be freed.
const cRecordKind* FindRecordKind(std::string_view name) {
  for (const cRecordKind& k : kKinds)
    if (k.name == name) return &k;
  return nullptr;
}

// The first match in table order wins, so a new pattern that overlaps an earlier one needs care.
// "story07.DAT" gives the story kind, but "Story7.dat" matches nothing because both digits are
// required.
const cRecordKind* RecordKindForFile(std::string_view path) {
  const std::string name = StripDirectory(path);
  for (const cRecordKind& k : kKinds)
    if (MatchesFilePattern(k.filePattern, name)) return &k;
  return nullptr;
}

// Matches the whole name by recursion, one pattern character at a time. For "a.stg4_120" against
// "*.stg4_###", the star first tries to cover nothing, fails on 'a' against '.', then covers "a"
// and the rest matches.
bool MatchesFilePattern(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    // The bound includes the full length, so a star may also take everything that is left.
    for (std::size_t skip = 0; skip <= name.size(); ++skip)
      if (MatchesFilePattern(pattern.substr(1), name.substr(skip))) return true;
    return false;
  }
  if (name.empty()) return false;
  const bool ok =
      pattern[0] == '#' ? (name[0] >= '0' && name[0] <= '9') : Lower(pattern[0]) == Lower(name[0]);
  return ok && MatchesFilePattern(pattern.substr(1), name.substr(1));
}

cLoadResult ReadKindFile(const cRecordKind& kind, std::span<const std::uint8_t> bytes,
                         cDataRecord& record) {
  if (!kind.headerless) return ReadRecordFile(bytes, record, false);
  cByteReader reader(bytes);
  cReadContext ctx;
  ctx.stripCR = false;
  if (!ReadRecord(reader, record, ctx))
    return cLoadResult::Failure(LoadStatus::Corrupt, reader.FailReason(), reader.FailOffset());
  cLoadResult result;
  // There is no stored version to report, so the current one is filled in; Dump puts it in the
  // JSON, where Build accepts it.
  result.version = DATA_VERSION;
  result.trailingBytes = reader.Left();
  return result;
}

std::vector<std::uint8_t> WriteKindFile(const cRecordKind& kind, const cDataRecord& record,
                                        int version) {
  // Past this line the version argument is unused.
  if (!kind.headerless) return WriteRecordFile(record, version);
  cByteWriter writer;
  WriteRecord(writer, record);
  return writer.Take();
}

}  // namespace vex
