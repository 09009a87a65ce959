#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "record/load_result.h"
#include "record/record.h"

namespace vex {

// A kind of data file the converter knows: its name (the JSON "format"), the
// file names it goes by, and how to make a blank record of it.
struct cRecordKind {
  std::string_view name;
  // File-name pattern, ASCII letters matched without case: '*' any text, '#' one digit.
  std::string_view filePattern;
  std::unique_ptr<cDataRecord> (*make)();
  // The file has no version header: it is the record's stored form alone, at DATA_VERSION.
  bool headerless = false;
};

std::span<const cRecordKind> RecordKinds();
const cRecordKind* FindRecordKind(std::string_view name);
// The kind whose pattern matches the file name (any folder part is ignored).
const cRecordKind* RecordKindForFile(std::string_view path);

bool MatchesFilePattern(std::string_view pattern, std::string_view fileName);

// A file of `kind` read raw, as stored: no carriage returns removed, no upgrades.
cLoadResult ReadKindFile(const cRecordKind& kind, std::span<const std::uint8_t> bytes,
                         cDataRecord& record);
// `record` as a file of `kind` at `version` (a headerless kind is always current).
std::vector<std::uint8_t> WriteKindFile(const cRecordKind& kind, const cDataRecord& record,
                                        int version);

}  // namespace vex
