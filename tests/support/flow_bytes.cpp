/*
 * Appends flow records to one growing byte buffer, laid out as the chosen version stores them.
 * Fields writes the fixed-size members behind their count; the calling method then adds a count of
 * strings and any nested lists or optional parts. Flow ends in Commands and Command calls Flows,
 * so the two recurse until the lists are empty. Bytes land in the order of the calls and nothing
 * is filled in later, so a test has to call the methods in file order. File puts the version in
 * front of a copy of the buffer.
 */
#include "support/flow_bytes.h"

#include <gtest/gtest.h>

#include <set>

namespace vex::test {

// The order of the table decides where a value is stored, not the order of the map, which is
// sorted by name.
void cFlowBytes::Fields(const std::vector<cField>& table, const cValues& values) {
  std::set<std::string> known;
  int n = 0;
  for (const cField& f : table)
    if (version >= f.from && version < f.below) ++n;
  // Counts table entries, not elements or bytes: formationArgs holds three values but adds one. A
  // flow at version 700 gets 8 of its 10 entries, as captureTarget starts at 762 and captureSlot
  // at 767.
  w.Int32(n);
  for (const cField& f : table) {
    // Names are noted before the version check. A value for a member that this version does not
    // store is therefore left out quietly, and only a name missing from the table fails the test.
    for (int k = 0; k < f.count; ++k)
      known.insert(f.count == 1 ? f.name : std::string(f.name) + "." + std::to_string(k));
    if (version < f.from || version >= f.below) continue;
    for (int k = 0; k < f.count; ++k) {
      const std::string key = f.count == 1 ? f.name : std::string(f.name) + "." + std::to_string(k);
      const auto it = values.find(key);
      const double v = it == values.end() ? 0.0 : it->second;
      if (f.width == 8) {
        w.Double(v);
      } else {
        // The step through 64 bits lets a test give large unsigned values: converting 4294967295.0
        // straight to int32 would be undefined, while from int64 it becomes -1, all bits set.
        // Fractions are cut off.
        w.Int(f.width, static_cast<std::int32_t>(static_cast<std::int64_t>(v)));
      }
    }
  }
  // ADD_FAILURE does not stop the test, so writing goes on with 0 in place of a misspelt member.
  for (const auto& [name, value] : values)
    if (!known.contains(name)) ADD_FAILURE() << "no stored member named " << name;
}

void cFlowBytes::String(const std::string& s) {
  // The length includes the closing zero: "abc" is stored as 4, the three letters and a 0.
  w.Int32(static_cast<std::int32_t>(s.size() + 1));
  if (s.empty()) return;
  w.Raw(s);
  w.Int8(0);
}

cFlowBytes& cFlowBytes::Flow(const cFlowShape& flow) {
  Fields(
      {
          {"flowId", 1},
          {"flowGroup", 1},
          {"testPlayOnly", 1},
          {"conditionMode", 1},
          {"conditionLatch", 1},
          {"trigger", 1},
          {"captureTarget", 1, 1, 762},
          {"captureSlot", 1, 1, 767},
          {"keyLeniency", 1},
          {"keyRepeat", 1},
      },
      flow.values);
  // The count of strings is written either way. Below 676 it is 0 and a name given by the test is
  // dropped.
  if (version >= 676) {
    w.Int32(1);
    String(flow.name);
  } else {
    w.Int32(0);
  }
  w.Int32(static_cast<std::int32_t>(flow.conditions.size()));
  for (const cConditionShape& c : flow.conditions)
    Condition(c);
  w.Int32(static_cast<std::int32_t>(flow.keyConditions.size()));
  for (const cKeyConditionShape& k : flow.keyConditions)
    KeyCondition(k);
  return Commands(flow.commands);
}

cFlowBytes& cFlowBytes::Command(const cCommandShape& c) {
  Fields(
      {
          {"itemCatalog", 1},
          {"command", 1},
          {"time", 2},
          {"timePerClone", 2},
          {"concurrent", 1},
          {"sound", 2},
          {"soundOnScreenOnly", 1},
          {"animation", 2},
      },
      c.values);
  w.Int32(1);
  String(c.text);
  // Each optional part has an int32 of 1 or 0 ahead of it, so a missing move still takes four
  // bytes.
  w.Int32(c.move ? 1 : 0);
  if (c.move) Move(*c.move);
  w.Int32(c.shot ? 1 : 0);
  if (c.shot) Shot(*c.shot);
  // Below 764 even the flag must be left out, or it would stand where the count of nested flows
  // belongs.
  if (version >= 764) {
    w.Int32(c.condList ? 1 : 0);
    if (c.condList) CondList(*c.condList);
  }
  Flows(c.flows);
  w.Int32(static_cast<std::int32_t>(c.params.size()));
  for (std::int32_t p : c.params)
    w.Int32(p);
  return *this;
}

cFlowBytes& cFlowBytes::Condition(const cConditionShape& c) {
  std::vector<cField> table = {{"kind", 1}, {"operand", 4}};
  // The layouts are chosen here instead of through from and below, so names of the other layout
  // are unknown: randomMin at version 100 fails the test, while percent at version 42 is just
  // skipped.
  if (version >= 110) {
    table.insert(table.end(),
                 {{"randomMin", 4}, {"randomMax", 4}, {"target", 1}, {"statusKind", 1}});
    table.insert(table.end(), {{"leftKind", 1},
                               {"leftVarKind", 1},
                               {"index", 2},
                               {"rightKind", 1},
                               {"rightObject", 1},
                               {"rightStatus", 1},
                               {"rightVarKind", 1},
                               {"index2", 2}});
  } else if (c.legacyOneEntry) {
    // Both old forms take the same four bytes but differ in the member count: at version 100 a
    // condition counts 6 members with the pair as one entry, and 7 with two.
    table.push_back({"legacyPair", 2, 2});
  } else {
    table.insert(table.end(), {{"legacyValue1", 2}, {"legacyValue2", 2}});
  }
  table.insert(table.end(), {{"compare", 1}, {"percent", 1, 1, 43}, {"shape", 1}});
  Fields(table, c.values);
  w.Int32(0);
  return *this;
}

cFlowBytes& cFlowBytes::KeyCondition(const cKeyConditionShape& k) {
  Fields({{"relativeToFacing", 1},
          {"minFrames", 2},
          {"maxFrames", 2},
          {"anyDuration", 1},
          {"keyMode", 1}},
         k.values);
  w.Int32(0);
  // The count follows the vector, so a test can store a number of keys other than the default 19.
  w.Int32(static_cast<std::int32_t>(k.keys.size()));
  for (std::int8_t key : k.keys)
    w.Int8(key);
  return *this;
}

cFlowBytes& cFlowBytes::CondList(const cCondListShape& l) {
  // The 2 is the member count that Fields would write; it has to change along with the two bytes
  // below.
  w.Int32(2);
  w.Int8(l.enabled);
  w.Int8(l.mode);
  w.Int32(0);
  // At 764 and 765 the record ends before this list, and conditions given by the test are dropped.
  if (version >= 766) {
    w.Int32(static_cast<std::int32_t>(l.conditions.size()));
    for (const cConditionShape& c : l.conditions)
      Condition(c);
  }
  return *this;
}

cFlowBytes& cFlowBytes::Move(const cValues& m) {
  // scale has width 8 and goes out as a double, so it keeps its fraction; the other members are
  // cut to whole numbers.
  Fields(
      {
          {"targetMode", 1},
          {"direction", 1},
          {"angle", 2},
          {"anglePerClone", 2},
          {"mirrorAngle", 1, 1, 158},
          {"opt1", 1},
          {"opt2", 1},
          {"targetXbl", 2},
          {"targetYbl", 2},
          {"targetXdot", 2},
          {"targetYdot", 2},
          {"opt3", 1},
          {"opt4", 1},
          {"lockX", 1},
          {"lockY", 1},
          {"mirrorTargetX", 1},
          {"mirrorTargetY", 1},
          {"followFacing", 1},
          {"opt5", 1},
          {"opt6", 1, 1, 162},
          {"speedMode", 1},
          {"speed", 2},
          {"speedPerClone", 2},
          {"distance", 2},
          {"distancePerClone", 2},
          {"distanceInDots", 1, 1, 159},
          {"extra", 2},
          {"extraPerClone", 2},
          {"hasSpeed2", 1},
          {"speed2", 2},
          {"scale", 8},
          {"animationChoice", 1, 1, 162},
          {"targetSlot", 1, 1, 767},
      },
      m);
  w.Int32(0);
  return *this;
}

cFlowBytes& cFlowBytes::Shot(const cValues& s) {
  // Later members sit in the middle of the table, not at its end: at version 212 range directly
  // follows speedPerClone, and from 213 the three accel members come between them. Moving a row
  // shifts the bytes of the rows it passes.
  Fields(
      {
          {"count", 1},
          {"formation", 1},
          {"formationArgs", 2, 3},
          {"formationReference", 1, 1, 671},
          {"directionChoice", 1},
          {"aimAtTarget", 1},
          {"formationTargetSlot", 1, 1, 767},
          {"angleOffset", 2},
          {"angleOffsetPerClone", 2},
          {"mirrorAngle", 1, 1, 158},
          {"spreadAngle", 2},
          {"rotateFormation", 1},
          {"clonesPerShot", 1},
          {"offsetX", 2},
          {"offsetXPerClone", 2},
          {"offsetY", 2},
          {"offsetYPerClone", 2},
          {"mirrorOffsetX", 1},
          {"mirrorOffsetY", 1},
          {"picture", 2},
          {"layer", 1},
          {"invisible", 1},
          {"ownerForce", 1},
          {"force", 1},
          {"spareByte1", 1},
          {"sizeFactor", 1},
          {"spareByte2", 1},
          {"movementKind", 1},
          {"moveArgs", 2, 3},
          {"moveTargetSlot", 1, 1, 767},
          {"syncScroll", 1, 1, 211},
          {"speed", 2},
          {"speedPerClone", 2},
          {"accelerating", 1, 1, 213},
          {"accel", 2, 1, 213},
          {"accelPerClone", 2, 1, 213},
          {"range", 2},
          {"rangeLimited", 1},
          {"rangePerClone", 2},
          {"keepAfterMove", 1},
          {"lifeLimited", 1},
          {"lifeTime", 2},
          {"lifeTimePerClone", 2},
          {"passBlocks", 1},
          {"pierceChara", 1},
          {"pierceBlockChara", 1, 1, 636},
          {"cancellable", 1},
          {"vanishValue", 1},
          {"power", 4},
          {"spareWord1", 2},
          {"impact", 1},
          {"effectNo", 2},
          {"itemPalette", 1},
          {"itemIndex", 2},
          {"blockSummonMode", 1},
          {"noSummonOnHero", 1},
          {"noSummonOnChara", 1, 1, 197},
          {"summonPalette", 1},
          {"summonIndex", 2},
          {"summonForceMode", 1},
          {"zeroTypeSetting", 1},
          {"reverseDirection", 1},
          {"creditOwner", 1, 1, 762},
          {"attackNumber", 1, 1, 762},
      },
      s);
  w.Int32(0);
  return *this;
}

cFlowBytes& cFlowBytes::Flows(const std::vector<cFlowShape>& flows) {
  w.Int32(static_cast<std::int32_t>(flows.size()));
  for (const cFlowShape& f : flows)
    Flow(f);
  return *this;
}

cFlowBytes& cFlowBytes::Commands(const std::vector<cCommandShape>& commands) {
  w.Int32(static_cast<std::int32_t>(commands.size()));
  for (const cCommandShape& c : commands)
    Command(c);
  return *this;
}

std::vector<std::uint8_t> cFlowBytes::File() const {
  std::vector<std::uint8_t> bytes(4 + w.Bytes().size());
  // The shifts put the low byte first whatever the machine's own order: version 762 is 0x2FA and
  // becomes FA 02 00 00.
  const auto v = static_cast<std::uint32_t>(version);
  for (std::size_t i = 0; i < 4; ++i)
    bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
  std::copy(w.Bytes().begin(), w.Bytes().end(), bytes.begin() + 4);
  return bytes;
}

}  // namespace vex::test
