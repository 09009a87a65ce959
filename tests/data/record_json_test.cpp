/*
 * Checks the JSON form of records: RecordToJson and RecordFromJson for whole bodies at a given
 * data version, StringToJson and StringFromJson for CP932 text. The tests go to JSON and back and
 * then compare fields, text or the bytes from WriteRecordFile. The failure tests look for a
 * refusal and, for bodies, for the key that the error names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/test_records.h"
#include "record/record_io.h"
#include "record/record_json.h"

namespace vex {
namespace {

using json = nlohmann::ordered_json;

TEST(RecordJson, BodyFollowsTheBindingAndRoundTrips) {
  const test::cRich rich = test::MakeRich();
  const json body = RecordToJson(rich, DATA_VERSION);
  std::vector<std::string> keys;
  for (auto it = body.begin(); it != body.end(); ++it)
    keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"i8", "i16", "i32", "d", "grid", "title", "pair",
                                            "leaves", "placed", "flags", "shorts", "ints", "texts",
                                            "single", "posX"}));
  EXPECT_EQ(body["grid"], json::parse("[1,-2,3,-4]"));
  EXPECT_EQ(body["title"], "ソンテ");
  EXPECT_EQ(body["leaves"][1], json::parse(R"({"x":-6,"name":""})"));

  test::cRich back;
  std::string error;
  // dump and parse send the body through text, as a file would. Comparing written bytes then
  // covers the stored values in one go.
  ASSERT_TRUE(RecordFromJson(json::parse(body.dump()), back, DATA_VERSION, error)) << error;
  EXPECT_EQ(WriteRecordFile(back), WriteRecordFile(rich));
}

TEST(RecordJson, OldVersionsShowTheirOwnFields) {
  test::cVersioned r;
  r.oldWidth = 12;
  // At version 60 the key width carries the integer oldWidth. The double width has no place in
  // that layout and keeps its default of 1.5.
  const json body = RecordToJson(r, 60);
  EXPECT_EQ(body.dump(), R"({"a":0,"width":12,"s":""})");
  test::cVersioned back;
  std::string error;
  ASSERT_TRUE(RecordFromJson(body, back, 60, error)) << error;
  EXPECT_EQ(back.oldWidth, 12);
  EXPECT_EQ(back.width, 1.5);
}

TEST(RecordJson, StringsKeepTheirBytes) {
  // Text is shown as text only if it converts back to the same bytes; otherwise an object holds
  // the bytes in hex.
  struct Case {
    std::string cp932;
    json shown;
  } cases[] = {
      {"plain", "plain"},
      {"\x83\x5c\x83\x74\x83\x67", "ソフト"},
      {"\x82\xa0\n", "あ\n"},
      // NEC-selected IBM extension: converts, but back to another code.
      {"\xed\x40", json{{"sjis", "ed40"}}},
      {"\x81", json{{"sjis", "81"}}},  // a lone lead byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.dump());
    EXPECT_EQ(StringToJson(c.cp932), c.shown);
    std::string back, error;
    ASSERT_TRUE(StringFromJson(c.shown, back, error)) << error;
    EXPECT_EQ(back, c.cp932);
  }
  std::string out, error;
  EXPECT_FALSE(StringFromJson("\xF0\x9F\x98\x80", out, error));  // no CP932 form
  // 4100 contains a NUL, where stored text would end; 4 is half a byte; 7 is neither text nor an
  // object.
  EXPECT_FALSE(StringFromJson(json{{"sjis", "4100"}}, out, error));
  EXPECT_FALSE(StringFromJson(json{{"sjis", "4"}}, out, error));
  EXPECT_FALSE(StringFromJson(7, out, error));
}

TEST(RecordJson, DoublesThatAreNotFiniteKeepTheirBits) {
  test::cRich r;
  r.d = std::numeric_limits<double>::quiet_NaN();
  const json body = RecordToJson(r, DATA_VERSION);
  // JSON has no NaN, and the library would print it as null and lose it. The bytes are compared
  // below because NaN does not equal itself.
  EXPECT_TRUE(body["d"].is_object());
  test::cRich back;
  std::string error;
  ASSERT_TRUE(RecordFromJson(json::parse(body.dump()), back, DATA_VERSION, error)) << error;
  EXPECT_TRUE(std::isnan(back.d));
  EXPECT_EQ(WriteRecordFile(back), WriteRecordFile(r));
}

TEST(RecordJson, BadBodiesNameTheKey) {
  const json good = RecordToJson(test::MakeRich(), DATA_VERSION);
  // The i8 and i16 numbers and the whole i32 ones lie just past their type's limits: 127 would
  // fit, 128 does not. 4294967296 would turn into 0 if cut to 32 bits.
  struct Case {
    const char* pointer;
    json value;  // null = remove the key
    const char* where;
  } cases[] = {
      {"/i8", 128, "body.i8"},
      {"/i8", -129, "body.i8"},
      {"/i16", 32768, "body.i16"},
      {"/i32", 2147483648LL, "body.i32"},
      {"/i32", -2147483649LL, "body.i32"},
      {"/i32", 1.5, "body.i32"},
      {"/i32", "1", "body.i32"},
      {"/grid", json::parse("[1,2,3]"), "body.grid"},
      {"/grid/2", 4294967296LL, "body.grid[2]"},
      {"/flags/0", 200, "body.flags[0]"},
      {"/leaves/0/x", 40000, "body.leaves[0].x"},
      {"/single/name", json{{"sjis", "zz"}}, "body.single.name"},
      {"/title", nullptr, "body.title"},
      {"/extra", 1, "body.extra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointer);
    json body = good;
    if (c.value.is_null()) {
      // The + 1 skips the slash. erase takes a plain key, so removal works for top-level keys
      // only.
      body.erase(std::string(c.pointer + 1));
    } else {
      body[json::json_pointer(c.pointer)] = c.value;
    }
    test::cRich r;
    std::string error;
    EXPECT_FALSE(RecordFromJson(body, r, DATA_VERSION, error));
    EXPECT_EQ(error.substr(0, error.find(':')), c.where) << error;
  }
}

}  // namespace
}  // namespace vex
