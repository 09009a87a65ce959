#pragma once
// Shared helpers of the flow tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/flow.h"
#include "record/record_io.h"
#include "record/record_json.h"
#include "support/flow_bytes.h"

namespace vex::test {

using Bytes = std::vector<std::uint8_t>;

// Reads a file of flows raw; the load steps run too unless `raw`.
inline cFlowListFile ReadFlowFile(const Bytes& file, bool raw = false) {
  cFlowListFile f;
  const cLoadResult r = ReadRecordFile(file, f, true);
  EXPECT_TRUE(r.Ok()) << r.Describe();
  EXPECT_EQ(r.trailingBytes, 0u);
  if (!raw) RunLoadSteps(f, cReadContext{r.version, true});
  return f;
}

inline cCommandListFile ReadCommandFile(const Bytes& file) {
  cCommandListFile f;
  const cLoadResult r = ReadRecordFile(file, f, true);
  EXPECT_TRUE(r.Ok()) << r.Describe();
  EXPECT_EQ(r.trailingBytes, 0u);
  RunLoadSteps(f, cReadContext{r.version, true});
  return f;
}

// Every field `record` binds at `version`, each with its own value that fits
// its width, derived from `seed`.
inline cValues DistinctValues(const cDataRecord& record, int version, int seed) {
  cValues values;
  const cBinder b = Bind(record, version);
  int i = 0;
  for (const cFieldEntry& f : b.fields) {
    for (int k = 0; k < f.count; ++k, ++i) {
      const std::string key =
          f.count == 1 ? std::string(f.name) : std::string(f.name) + "." + std::to_string(k);
      const int v = (seed * 37 + i * 11) % (f.width == 1 ? 120 : 30000) + 1;
      values[key] = f.width == 8 ? v + 0.25 : v;
    }
  }
  return values;
}

// Each value of `values` is the member of that name in the JSON body.
inline void ExpectMembers(const nlohmann::ordered_json& body, const cValues& values,
                          const std::string& where) {
  for (const auto& [key, value] : values) {
    const auto dot = key.find('.');
    const nlohmann::ordered_json* v = nullptr;
    if (dot == std::string::npos) {
      if (body.contains(key)) v = &body[key];
    } else {
      const std::string name = key.substr(0, dot);
      const std::size_t k = std::stoul(key.substr(dot + 1));
      if (body.contains(name) && body[name].is_array() && k < body[name].size()) v = &body[name][k];
    }
    if (!v) {
      ADD_FAILURE() << where << "." << key << " is missing";
      continue;
    }
    EXPECT_EQ(v->get<double>(), value) << where << "." << key;
  }
}

}  // namespace vex::test
