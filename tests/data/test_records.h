#pragma once
// Records shaped like the game's, used by the record-layer tests.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "record/record.h"

namespace vex::test {

// {int32 a; int8 b[3]; string s}
struct cExample : cRecord<cExample> {
  std::int32_t a = 0;
  std::array<std::int8_t, 3> b{};
  std::string s;
  template <class V>
  void visit(V& v, int) {
    v.Int32("a", a);
    v.Int8("b", b);
    v.String("s", s);
  }
};

// A member added after version 165 and a field widened after version 60.
struct cVersioned : cRecord<cVersioned> {
  std::int32_t a = 0;
  std::int32_t oldWidth = 0;  // versions <= 60 stored 4 bytes
  double width = 1.5;
  std::int16_t added = 77;
  std::string s;
  template <class V>
  void visit(V& v, int version) {
    v.Int32("a", a);
    if (version <= 60) {
      v.Int32("width", oldWidth);
    } else {
      v.Double("width", width);
    }
    if (version > 165) v.Int16("added", added);
    v.String("s", s);
  }
};

// What the load-time steps ran, in order.
inline std::vector<std::string> gLoadLog;

struct cLeaf : cRecord<cLeaf> {
  std::int16_t x = 0;
  std::string name;
  template <class V>
  void visit(V& v, int) {
    v.Int16("x", x);
    v.String("name", name);
  }
  void AfterLoad(const cReadContext& ctx) override {
    gLoadLog.push_back("leaf " + name + " v" + std::to_string(ctx.version));
  }
};

// Every kind of stored part.
struct cRich : cRecord<cRich> {
  std::int8_t i8 = 0;
  std::int16_t i16 = 0;
  std::int32_t i32 = 0;
  double d = 0;
  std::array<std::int32_t, 4> grid{};
  std::string title;
  std::array<std::string, 2> pair;
  std::vector<cLeaf> leaves;
  std::vector<cLeaf> placed;
  std::vector<std::int8_t> flags;
  std::vector<std::int16_t> shorts;
  std::vector<std::int32_t> ints;
  std::vector<std::string> texts;
  cLeaf single;
  std::int16_t posX = 0;
  template <class V>
  void visit(V& v, int) {
    v.Int8("i8", i8);
    v.Int16("i16", i16);
    v.Int32("i32", i32);
    v.Double("d", d);
    v.Int32("grid", grid);
    v.String("title", title);
    v.Strings("pair", pair);
    v.List("leaves", leaves);
    v.ReservedList("placed", placed);
    v.Int8List("flags", flags);
    v.Int16List("shorts", shorts);
    v.Int32List("ints", ints);
    v.StringList("texts", texts);
    v.Record("single", single);
    v.TailInt16("posX", posX);
    v.EndMarker("end", 123456789);
  }
  void AfterLoad(const cReadContext&) override { gLoadLog.push_back("rich"); }
};

// A record that nests itself, for the depth limit.
struct cNode : cRecord<cNode> {
  std::int32_t value = 0;
  std::vector<cNode> children;
  template <class V>
  void visit(V& v, int) {
    v.Int32("value", value);
    v.List("children", children);
  }
};

// A file that is only a list (no N/M part).
struct cListFile : cRecord<cListFile> {
  std::vector<cLeaf> entries;
  template <class V>
  void visit(V& v, int) {
    v.NoRecordPart();
    v.List("entries", entries);
  }
};

inline cRich MakeRich() {
  cRich r;
  r.i8 = -3;
  r.i16 = -1234;
  r.i32 = 0x12345678;
  r.d = -2.25;
  r.grid = {1, -2, 3, -4};
  r.title = "\x83\x5c\x83\x93\x83\x65";  // ソンテ in CP932
  r.pair = {"", "two"};
  r.leaves.resize(2);
  r.leaves[0].x = 5;
  r.leaves[0].name = "a";
  r.leaves[1].x = -6;
  r.placed.resize(1);
  r.placed[0].x = 9;
  r.placed[0].name = "p";
  r.flags = {1, -1, 0};
  r.shorts = {300, -300};
  r.ints = {7};
  r.texts = {"t1", ""};
  r.single.x = 42;
  r.single.name = "one";
  r.posX = -7;
  return r;
}

}  // namespace vex::test
