// vexdata: converts the game's binary data files to JSON and back.
//
//   vexdata dump [--kind KIND] FILE        the JSON form on stdout
//   vexdata build [--kind KIND] [--lenient] JSON OUT
//                                          the binary file, at the JSON's version;
//                                          --lenient for hand-written sources
//                                          (missing keys take their defaults,
//                                          stages may draw a "map")
//   vexdata kinds                          the kinds of file it knows
//
// Exit codes: 0 ok, 1 usage, 2 unreadable or corrupt input (reason and byte
// offset on stderr), 3 a file newer than this program's data version.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/stage_data.h"
#include "record/atomic_file.h"
#include "record/record_io.h"
#include "record/record_json.h"
#include "stage_map.h"
#include "vexdata/record_kinds.h"

namespace {

using json = nlohmann::ordered_json;
using vex::cRecordKind;

// Scripts tell the outcomes apart by these values, so they are part of the command line's
// contract.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitTooNew = 3;

const char* const kUsage =
    "usage: vexdata dump [--kind KIND] FILE\n"
    "       vexdata build [--kind KIND] [--lenient] JSON OUT\n"
    "       vexdata kinds\n";

// The separator goes in front of each name except the first, which is recognised by the list still
// being empty: "window, system, anime-set" and so on, in table order.
std::string KindList() {
  std::string list;
  for (const cRecordKind& k : vex::RecordKinds())
    list += (list.empty() ? "" : ", ") + std::string(k.name);
  return list;
}

// Returns the exit code so that a caller can report and leave in one statement. An empty reason
// prints the usage text alone.
int Usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "vexdata: %s\n", why.c_str());
  std::fprintf(stderr, "%s", kUsage);
  return kExitUsage;
}

// Build also reports a failed write through here, so an output file that cannot be written exits
// with 2 as well.
int BadInput(const std::string& file, const std::string& why) {
  std::fprintf(stderr, "vexdata: %s: %s\n", file.c_str(), why.c_str());
  return kExitBadInput;
}

// Prints the message itself and returns null; the caller picks the exit code. Dump answers 1,
// because the name came from the command line, while Build answers 2, because it came from the
// JSON document.
const cRecordKind* KindByName(const std::string& name) {
  const cRecordKind* kind = vex::FindRecordKind(name);
  if (!kind)
    std::fprintf(stderr, "vexdata: unknown kind '%s' (known: %s)\n", name.c_str(),
                 KindList().c_str());
  return kind;
}

// An explicit kind wins over the file name, which is how a renamed file can still be dumped.
// Standard output is touched only by the final print, so each early return leaves it empty.
int Dump(const std::string& kindName, const std::string& file) {
  const cRecordKind* kind = nullptr;
  if (!kindName.empty()) {
    if (!(kind = KindByName(kindName))) return kExitUsage;
  } else if (!(kind = vex::RecordKindForFile(file))) {
    return Usage("cannot tell the kind of " + file + " from its name; give --kind (" + KindList() +
                 ")");
  }
  std::vector<std::uint8_t> bytes;
  vex::cLoadResult result = vex::ReadWholeFile(file, bytes);
  if (!result.Ok()) return BadInput(file, result.Describe());
  auto record = kind->make();
  result = vex::ReadKindFile(*kind, bytes, *record);
  // Tested ahead of the general failure below, which would turn a too new file into exit code 2
  // instead of 3.
  if (result.status == vex::LoadStatus::TooNew) {
    std::fprintf(stderr, "vexdata: %s: version %d is newer than %d\n", file.c_str(), result.version,
                 vex::DATA_VERSION);
    return kExitTooNew;
  }
  if (!result.Ok()) return BadInput(file, result.Describe());
  // Leftover bytes are only a warning, sent to stderr so that stdout stays valid JSON. They are
  // not stored in the document, so building from it does not bring them back.
  if (result.trailingBytes != 0)
    std::fprintf(stderr, "vexdata: %s: %zu bytes after the record are ignored\n", file.c_str(),
                 result.trailingBytes);
  // The ordered JSON type keeps insertion order, so format and version come out ahead of the body.
  // The version is the one reported by the read, and Build later writes at that same version.
  json doc;
  doc["format"] = kind->name;
  doc["version"] = result.version;
  doc["body"] = vex::RecordToJson(*record, result.version);
  std::printf("%s\n", doc.dump(2).c_str());
  return kExitOk;
}

// The output is written only after parsing, conversion and encoding have succeeded, so a bad
// source returns before an existing output file is touched.
int Build(const std::string& kindName, const std::string& input, const std::string& out,
          bool lenient) {
  std::ifstream in(input, std::ios::binary);
  if (!in) return BadInput(input, "cannot be read");
  json doc;
  try {
    doc = json::parse(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const json::parse_error& e) {
    return BadInput(input, std::string("not JSON: ") + e.what());
  }
  // The contains tests must come before the lookups, since operator[] on a mutable object inserts
  // a null for a missing key. A version of 3.0 is refused because it parses as a float. The body
  // only has to be present here; its content is judged by the conversion below.
  if (!doc.is_object() || !doc.contains("format") || !doc["format"].is_string() ||
      !doc.contains("version") || !doc["version"].is_number_integer() || !doc.contains("body"))
    return BadInput(input, "expected {\"format\": KIND, \"version\": V, \"body\": {...}}");
  const std::string format = doc["format"].get<std::string>();
  // The document's own format decides the kind; --kind serves only as a cross-check. With --kind
  // stage, a document whose format is "bgm" is refused.
  if (!kindName.empty() && kindName != format)
    return BadInput(input, "holds a " + format + " record, not " + kindName);
  const cRecordKind* kind = KindByName(format);
  if (!kind) return kExitBadInput;
  // Held in 64 bits so that 5000000000 is compared at its real value and reported as too new.
  // Together with the lower bound below, this makes the later casts to int lossless.
  const auto version = doc["version"].get<std::int64_t>();
  if (version > vex::DATA_VERSION) {
    std::fprintf(stderr, "vexdata: %s: version %lld is newer than %d\n", input.c_str(),
                 static_cast<long long>(version), vex::DATA_VERSION);
    return kExitTooNew;
  }
  if (version < INT32_MIN) return BadInput(input, "version out of range");
  auto record = kind->make();
  std::string error;
  // Rewrites the body in place, so it has to run before the record is filled from that body.
  if (lenient && !vex::ExpandStageMap(doc["body"], error)) return BadInput(input, error);
  if (!vex::RecordFromJson(doc["body"], *record, static_cast<int>(version), error, lenient))
    return BadInput(input, error);
  // Derived settings are the writer's job, not the author's.
  if (auto* stage = dynamic_cast<vex::cStageData*>(record.get()); lenient && stage) {
    // One of the two keys is enough to keep the values just read; the extent is derived only when
    // the source gives neither. A strict build skips this whole block and keeps a stage's settings
    // as converted.
    const auto& body = doc["body"];
    if (!body.contains("viewExtendX") && !body.contains("viewExtendY")) stage->DeriveViewExtent();
    stage->NormalizeSettings();
  }
  const std::vector<std::uint8_t> bytes =
      vex::WriteKindFile(*kind, *record, static_cast<int>(version));
  const vex::cSaveResult saved = vex::WriteFileAtomically(out, bytes);
  if (!saved.Ok()) return BadInput(out, "cannot be written: " + saved.reason);
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("");
  // Help is recognised only in the command's place. After a command, --help falls into the unknown
  // option case and exits with 1.
  if (args[0] == "--help" || args[0] == "-h") {
    std::printf("%s", kUsage);
    return kExitOk;
  }
  const std::string command = args[0];
  std::string kind;
  bool lenient = false;
  std::vector<std::string> files;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--kind") {
      if (i + 1 >= args.size()) return Usage("--kind needs a kind");
      // Takes the next argument whatever it looks like and steps over it, so it is not read again
      // as a file. If the option is repeated, the last one wins.
      kind = args[++i];
    } else if (args[i] == "--lenient") {
      lenient = true;
    } else if (args[i].rfind("--kind=", 0) == 0) {
      // 7 is the length of "--kind=". Nothing after the equals sign leaves the kind empty, the
      // same as not giving it.
      kind = args[i].substr(7);
    } else if (args[i].size() > 1 && args[i][0] == '-' && args[i] != "-") {
      // A lone "-" fails the length test and is kept as a file name.
      return Usage("unknown option " + args[i]);
    } else {
      files.push_back(args[i]);
    }
  }
  if (command == "kinds" && files.empty()) {
    // The names are string views, which need not end in a null, so their lengths are passed as
    // precisions. Names are padded to 12 columns: "stage" gets 7 spaces, while the 14 letters of
    // "common-palette" are printed whole and push the pattern right.
    for (const cRecordKind& k : vex::RecordKinds())
      std::printf("%-12.*s %.*s\n", static_cast<int>(k.name.size()), k.name.data(),
                  static_cast<int>(k.filePattern.size()), k.filePattern.data());
    return kExitOk;
  }
  if (command == "dump" && files.size() == 1) return Dump(kind, files[0]);
  if (command == "build" && files.size() == 2) return Build(kind, files[0], files[1], lenient);
  return Usage("");
}
