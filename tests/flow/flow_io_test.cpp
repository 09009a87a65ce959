/*
 * Checks that flow lists survive the way from file bytes to records, to JSON and back, and that
 * damaged or too deeply nested files are refused. The tests describe a flow as a shape, let a
 * builder turn it into the bytes of a chosen version, read those and compare the records with the
 * shape or the rewritten bytes with the file. The version given to the builder must also go to the
 * JSON and write steps for the bytes to match; a write without a version gives the current form,
 * 876.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/flow_load.h"
#include "flow/flow_test_util.h"

namespace vex {
namespace {

using test::Bytes;
using test::cCommandListFile;
using test::cCommandShape;
using test::cConditionShape;
using test::cFlowBytes;
using test::cFlowListFile;
using test::cFlowShape;
using test::cKeyConditionShape;
using test::cValues;
using test::DistinctValues;
using test::ExpectMembers;
using json = nlohmann::ordered_json;

// Spelled as Shift-JIS bytes, so the stored name does not depend on the encoding of this source.
const std::string kFlowName = "\x83\x74\x83\x8d\x81\x5b";  // フロー

// One flow holding every record of the flow model, each member with its own
// value, as a file of `version` stores it.
cFlowShape RichFlow(int version) {
  // The outer flow passes 1 to DistinctValues and the nested one 8; the other records take the
  // numbers between, so records of the same type, such as the two flows, do not share a number.
  cFlowShape nested;
  nested.values = DistinctValues(cFlow(), version, 8);
  nested.name = "inner";
  cCommandShape inner;
  inner.values = {{"command", 9}};
  inner.params = {5, -6};
  nested.commands = {inner};

  cCommandShape c;
  c.values = DistinctValues(cFlowCommand(), version, 4);
  c.text = "$a = 1";
  c.move = DistinctValues(cEdMove(), version, 5);
  c.shot = DistinctValues(cEdShot(), version, 6);
  // Files before 764 have no place for a condition list, so the shape leaves it out and the reader
  // must leave the member empty.
  if (version >= 764)
    c.condList = test::cCondListShape{1, 1, {{DistinctValues(cCondition(), version, 7)}}};
  c.flows = {nested};
  c.params = {1, -2, 300000};

  cKeyConditionShape k;
  k.values = DistinctValues(cKeyCondition(), version, 3);
  // The marks run 0, 1, 2, 0 and so on, so neighbouring keys differ and a list read one place off
  // would show.
  for (std::size_t i = 0; i < k.keys.size(); ++i)
    k.keys[i] = static_cast<std::int8_t>(i % 3);

  cFlowShape f;
  f.values = DistinctValues(cFlow(), version, 1);
  f.name = kFlowName;
  f.conditions = {{DistinctValues(cCondition(), version, 2)}};
  f.keyConditions = {k};
  f.commands = {c};
  return f;
}

// Index 0 is enough throughout because RichFlow puts one record in each list. The nested flow is
// compared by its own members only; its inner command is covered by the byte comparison in the
// test below.
void ExpectRichFlow(const json& flow, const cFlowShape& shape, int version) {
  ExpectMembers(flow, shape.values, "flow");
  ExpectMembers(flow["conditions"][0], shape.conditions[0].values, "condition");
  ExpectMembers(flow["keyConditions"][0], shape.keyConditions[0].values, "key");
  const cCommandShape& c = shape.commands[0];
  const json& command = flow["commands"][0];
  ExpectMembers(command, c.values, "command");
  ExpectMembers(command["move"], *c.move, "move");
  ExpectMembers(command["shot"], *c.shot, "shot");
  // For 764 and 765 the list's conditions are not compared member by member; the caller checks
  // that the list is present and that its bytes come back.
  if (version >= 766) {
    ExpectMembers(command["condList"]["conditions"][0], c.condList->conditions[0].values,
                  "condList");
  }
  ExpectMembers(command["flows"][0], c.flows[0].values, "nested flow");
  EXPECT_EQ(command["text"], "$a = 1");
  EXPECT_EQ(command["params"], json({1, -2, 300000}));
  EXPECT_EQ(flow["keyConditions"][0]["keys"].size(), 19u);
}

// Every member lands where each version stored it, and reading then writing at
// the file's own version, directly or through JSON, gives the file back.
TEST(FlowIo, StoredLayoutOfEveryVersion) {
  // Neighbouring versions test both sides of a layout change: 676 stores the flow name and 675
  // does not, 764 stores the condition list and 763 does not.
  for (int version : {876, 820, 767, 766, 765, 764, 763, 762, 761, 676, 675, 671, 670, 636, 635,
                      213, 212, 211, 210, 197, 196, 162, 161, 159, 158, 157, 110, 109, 43,  42}) {
    SCOPED_TRACE("version " + std::to_string(version));
    const cFlowShape shape = RichFlow(version);
    const Bytes file = cFlowBytes(version).Flows({shape}).File();
    const cFlowListFile read = test::ReadFlowFile(file, /*raw=*/true);
    ASSERT_EQ(read.flows.size(), 1u);
    const cFlow& f = read.flows[0];
    EXPECT_EQ(f.name, version >= 676 ? kFlowName : "");
    EXPECT_EQ(f.commands[0].condList.has_value(), version >= 764);
    const json body = RecordToJson(read, version);
    ExpectRichFlow(body["flows"][0], shape, version);

    // The byte comparison also catches what the member checks leave out, such as the order of the
    // fields and the counts.
    EXPECT_EQ(WriteRecordFile(read, version), file);
    cFlowListFile fromJson;
    std::string error;
    // The JSON goes through text and is parsed again, so a value that printing would alter fails
    // here as well.
    ASSERT_TRUE(RecordFromJson(json::parse(body.dump()), fromJson, version, error)) << error;
    EXPECT_EQ(WriteRecordFile(fromJson, version), file);
  }
}

// What the game itself holds after loading (names dropped, commands fitted to
// the catalog, references valid) is written back unchanged by the load steps.
TEST(FlowIo, CleanFlowsSurviveTheLoadSteps) {
  // The references lie inside the limits set below: sound 2, animation 1 and effect 1 against
  // counts of 5. The lists of 4 and 18 parameters must likewise keep their length. If a load step
  // changed one of these, the bytes would differ.
  cCommandShape shot;
  shot.values = {{"command", kCmdShot}, {"time", 30}, {"sound", 2}, {"animation", 1}};
  shot.shot = cValues{{"count", 3}, {"sizeFactor", 2}, {"effectNo", 1}, {"summonIndex", 1}};
  cCommandShape control;
  control.values = {{"command", kCmdFlowControl}};
  control.condList = test::cCondListShape{1, 0, {{{{"kind", 4}, {"operand", 9}}}}};
  control.params = {1, 2, 3, 4};
  cCommandShape message;
  message.values = {{"command", kCmdMessage}, {"concurrent", 1}};
  message.text = "\x82\xa0";  // あ
  message.params = std::vector<std::int32_t>(18, 7);
  cFlowShape flow;
  flow.values = {{"flowId", 3}, {"trigger", 22}, {"captureSlot", 2}};
  flow.commands = {shot, control, message};
  const Bytes file = cFlowBytes(876).Flows({flow, flow}).File();

  cFlowListFile read = test::ReadFlowFile(file);
  cFlowReferences refs;
  refs.animations = refs.sounds = refs.effects = 5;
  // The false means no test play, which drops flows marked testPlayOnly; these flows are not
  // marked, so both stay.
  PrepareFlows(read.flows, {refs, false});
  RepairPaletteReferences(read.flows, cPaletteSizes{{5, 5}, {5, 5}, {5, 5}});
  EXPECT_EQ(WriteRecordFile(read), file);
}

// A version-675 flow has no name and eight fields; the current form has ten
// fields and the (empty) name.
TEST(FlowIo, OldFlowIsWrittenInTheCurrentForm) {
  cFlowShape old;
  old.values = {{"flowId", 4},         {"flowGroup", 2}, {"testPlayOnly", 0}, {"conditionMode", 1},
                {"conditionLatch", 1}, {"trigger", 9},   {"keyLeniency", 5},  {"keyRepeat", 1}};
  const cFlowListFile read = test::ReadFlowFile(cFlowBytes(675).Flows({old}).File());
  // The expected bytes come from the same shape built as 876. The two fields and the name that 675
  // lacks therefore have to read as the defaults the builder writes for members not given.
  EXPECT_EQ(WriteRecordFile(read), cFlowBytes(876).Flows({old}).File());
}

TEST(FlowIo, OldConditionsFollowTheEntryCountOfTheFile) {
  struct Case {
    int version;
    bool oneEntry;
  };
  // Version 109 stores percent and 42 does not, so the same condition must read percent as 1 from
  // the first and 0 from the second.
  for (Case c : {Case{109, true}, Case{109, false}, Case{42, true}, Case{42, false}}) {
    SCOPED_TRACE(std::to_string(c.version) + (c.oneEntry ? " one entry" : " two entries"));
    cConditionShape cond;
    cond.legacyOneEntry = c.oneEntry;
    cond.values = {{"kind", 1}, {"operand", 77}, {"compare", 3}, {"shape", 6}};
    if (c.version >= 43) cond.values["percent"] = 1;
    // The two layouts keep the same numbers under different members, yet both must end up in
    // legacyPair as 11 and -12. The negative number shows that the sign survives.
    if (c.oneEntry) {
      cond.values["legacyPair.0"] = 11;
      cond.values["legacyPair.1"] = -12;
    } else {
      cond.values["legacyValue1"] = 11;
      cond.values["legacyValue2"] = -12;
    }
    cFlowShape flow;
    flow.conditions = {cond};
    const cFlowListFile read = test::ReadFlowFile(cFlowBytes(c.version).Flows({flow}).File());
    const cCondition& r = read.flows[0].conditions[0];
    EXPECT_EQ(r.kind, 1);
    EXPECT_EQ(r.operand, 77);
    EXPECT_EQ(r.legacyPair, (std::array<std::int16_t, 2>{11, -12}));
    EXPECT_EQ(r.compare, 3);
    EXPECT_EQ(r.percent, c.version >= 43 ? 1 : 0);
    EXPECT_EQ(r.shape, 6);
  }
}

TEST(FlowIo, KeyMarksWithoutCountKeepTheirDefault) {
  cKeyConditionShape none;
  // The file then holds a key count of zero. The reader must keep the 19 zero marks of a new
  // record and not shrink the list to nothing.
  none.keys.clear();
  cFlowShape flow;
  flow.keyConditions = {none};
  const cFlowListFile read = test::ReadFlowFile(cFlowBytes(876).Flows({flow}).File());
  EXPECT_EQ(read.flows[0].keyConditions[0].keys, std::vector<std::int8_t>(19, 0));
}

// A flow whose command carries a flow whose command carries ... `depth` levels.
cFlowShape NestedFlow(int depth) {
  cFlowShape f;
  cCommandShape c;
  c.values = {{"command", 1}};
  // The depth counts the flows below the outermost one: NestedFlow(0) has a command without flows,
  // NestedFlow(4) is a chain of five flows.
  if (depth > 0) c.flows = {NestedFlow(depth - 1)};
  f.commands = {c};
  return f;
}

TEST(FlowIo, CorruptFlowsAreRefused) {
  // Offsets in a file of one flow without lists: header 4, count 4, N 4, ten
  // fields, M 4, the empty name 4, then the condition count.
  constexpr std::size_t kConditionCount = 30;
  // Takes the bytes by value, so the source file stays whole for the next case, and writes v with
  // its lowest byte first: 1000 becomes e8 03 00 00, and -1 becomes four bytes ff.
  auto patched = [](Bytes b, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
      b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    return b;
  };
  const Bytes plain = cFlowBytes(876).Flows({cFlowShape{}}).File();
  cCommandShape moving;
  // An empty move is enough to make the builder write a presence flag of 1, which two cases
  // overwrite.
  moving.move.emplace();
  cFlowShape withMove;
  withMove.commands = {moving};
  const Bytes move = cFlowBytes(876).Flows({withMove}).File();
  // The move's presence flag follows the command's text: 30 + 3 empty counts,
  // N and 8 fields (12 bytes), M, the empty text.
  constexpr std::size_t kMoveFlag = kConditionCount + 12 + 4 + 12 + 4 + 4;

  struct Case {
    const char* what;
    Bytes file;
    const char* reason;
  };
  // In the plain file the field count sits at 8, the string count at 22, the name length at 26,
  // and the condition, key and command counts at 30, 34 and 38. Each patch changes one of them and
  // leaves the rest valid, so the reason found must belong to that value.
  const Case cases[] = {
      {"huge flow count", cFlowBytes(876).Int32(0x7fffffff).File(), "beyond"},
      {"negative flow count", cFlowBytes(876).Int32(-1).File(), "negative"},
      {"huge condition count", patched(plain, kConditionCount, 0x40000000), "beyond"},
      {"huge key count", patched(plain, kConditionCount + 4, 1000), "beyond"},
      {"huge command count", patched(plain, kConditionCount + 8, 0x7fffffff), "beyond"},
      {"flow with eleven fields", patched(plain, 8, 11), "field entries"},
      {"flow with two strings", patched(plain, 22, 2), "string entries"},
      {"name longer than the file", patched(plain, 26, 1000), "string length"},
      {"move flag 2", patched(move, kMoveFlag, 2), "presence flag"},
      {"move flag -1", patched(move, kMoveFlag, -1), "presence flag"},
      {"flows nested five deep", cFlowBytes(876).Flows({NestedFlow(5)}).File(), "nested deeper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cFlowListFile f;
    const cLoadResult r = ReadRecordFile(c.file, f, true);
    EXPECT_EQ(r.status, LoadStatus::Corrupt);
    // The reported position may be the very end of the file but not past it.
    EXPECT_LE(r.offset, c.file.size());
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
  }
  // The offsets above are where the builder put those values.
  ASSERT_EQ(plain.size(), kConditionCount + 12);
  // If the move flag were not at this offset, the cases with 2 and -1 would have changed some
  // other value.
  ASSERT_EQ(move[kMoveFlag], 1);
}

TEST(FlowIo, TruncatedAnywhereIsCorrupt) {
  const Bytes file = cFlowBytes(876).Flows({RichFlow(876), NestedFlow(4)}).File();
  // Starts at 4 so that the header is whole, and stops one byte short of the full file. The sample
  // holds a name, optional records and four nested levels, so the cuts fall inside all of these.
  for (std::size_t n = 4; n < file.size(); ++n) {
    cFlowListFile f;
    const cLoadResult r = ReadRecordFile(std::span(file.data(), n), f, true);
    ASSERT_EQ(r.status, LoadStatus::Corrupt) << "cut at " << n;
    ASSERT_LE(r.offset, n);
  }
}

TEST(FlowIo, FlowsNestInsideCommandsFourDeep) {
  const cFlowListFile four = test::ReadFlowFile(cFlowBytes(876).Flows({NestedFlow(4)}).File());
  const cFlow* f = &four.flows[0];
  // Four steps down lead to the fifth and last flow, whose command carries no more.
  for (int depth = 0; depth < 4; ++depth)
    f = &f->commands[0].flows[0];
  EXPECT_TRUE(f->commands[0].flows.empty());

  // Item command lists hold flows at depth 1 already.
  cCommandShape change;
  change.values = {{"itemCatalog", 1}, {"command", 1}};
  // The command's own flow is already at depth 1, so NestedFlow(3) reaches depth 4 and is
  // accepted, while NestedFlow(4) reaches 5 and is refused.
  change.flows = {NestedFlow(3)};
  test::ReadCommandFile(cFlowBytes(876).Commands({change}).File());
  change.flows = {NestedFlow(4)};
  cCommandListFile deep;
  EXPECT_EQ(ReadRecordFile(cFlowBytes(876).Commands({change}).File(), deep, true).status,
            LoadStatus::Corrupt);

  // The JSON form keeps the same limit.
  cFlowListFile fromJson;
  std::string error;
  // The unchanged body is accepted first, so the later refusal can only come from the one flow
  // added below the innermost.
  json body = RecordToJson(four, 876);
  EXPECT_TRUE(RecordFromJson(body, fromJson, 876, error)) << error;
  json* innermost = &body["flows"][0];
  for (int depth = 0; depth < 4; ++depth)
    innermost = &(*innermost)["commands"][0]["flows"][0];
  (*innermost)["commands"][0]["flows"] = json::array({RecordToJson(cFlow(), 876)});
  cFlowListFile tooDeep;
  EXPECT_FALSE(RecordFromJson(body, tooDeep, 876, error));
  EXPECT_NE(error.find("nested deeper than 4"), std::string::npos) << error;
}

TEST(FlowIo, JsonOfOptionalRecords) {
  cFlowCommand c;
  c.command = kCmdStraightMove;
  c.move.emplace();
  c.move->speed = 25;
  const json body = RecordToJson(c, 876);
  // An absent record is written as null, and reading null back leaves the member without a value.
  EXPECT_TRUE(body["shot"].is_null());
  EXPECT_EQ(body["move"]["speed"], 25);
  EXPECT_EQ(body["move"]["scale"], 1.0);

  cFlowCommand back;
  std::string error;
  ASSERT_TRUE(RecordFromJson(body, back, 876, error)) << error;
  ASSERT_TRUE(back.move.has_value());
  EXPECT_EQ(back.move->speed, 25);
  EXPECT_FALSE(back.shot.has_value());

  json wrong = body;
  // A number is neither null nor a record, so it is refused with the path of the member in the
  // message.
  wrong["shot"] = 3;
  EXPECT_FALSE(RecordFromJson(wrong, back, 876, error));
  EXPECT_NE(error.find("body.shot"), std::string::npos) << error;
}

}  // namespace
}  // namespace vex
