#pragma once
// The JSON form of records (the converter's view): one key per binding entry,
// in stored order. Integers are range-checked on the way back; strings are
// JSON strings when their CP932 bytes round-trip exactly, else
// {"sjis": "hex bytes"}; doubles that are not finite are {"f64": "hex bits"}.
#include <nlohmann/json.hpp>
#include <string>

#include "record/record.h"

namespace vex {

// The body of `record` as bound for `version`.
nlohmann::ordered_json RecordToJson(const cDataRecord& record, int version);
// Fills `record` (a blank one) from a body written for `version`. Every key of
// the binding must be present and no other; false with `error` naming the key.
// `lenient` (hand-written sources): a missing key keeps the starting value, and
// list elements start from their class's template.
bool RecordFromJson(const nlohmann::ordered_json& body, cDataRecord& record, int version,
                    std::string& error, bool lenient = false);

// The string forms on their own.
nlohmann::ordered_json StringToJson(const std::string& cp932);
bool StringFromJson(const nlohmann::ordered_json& value, std::string& cp932, std::string& error);

}  // namespace vex
