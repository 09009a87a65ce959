/*
 * Writes small flow and command files as a chosen version, reads them back and checks what the
 * reader made of the old numbers. Each test describes its input as a shape, lets cFlowBytes lay it
 * out for that version, and compares the flow or command that comes back. The command parameter
 * test also runs PrepareCommands, so its expected lists include the cutting and padding done
 * there; the other tests see the reader's result alone. A row expects the sum of the changes
 * between its version and the present, so a new upgrade step can alter rows of much older
 * versions.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "flow/flow_load.h"
#include "flow/flow_test_util.h"

namespace vex {
namespace {

using test::cCommandShape;
using test::cFlowBytes;
using test::cFlowShape;
using test::cValues;
using P = std::vector<std::int32_t>;

// 1, 2, ..., n.
P Count(int n) {
  // Numbering the parameters from 1 lets a result show where each value came from: a 3 at index 4
  // was at index 2 before.
  P p(static_cast<std::size_t>(n));
  std::iota(p.begin(), p.end(), 1);
  return p;
}

// A zero-filled list with a few entries set by index: With(9, {{0, 3}}) is a 3 followed by eight
// zeros. The indexes are not checked, so each must be below size.
P With(std::size_t size, std::initializer_list<std::pair<std::size_t, std::int32_t>> set) {
  P p(size, 0);
  for (auto [i, v] : set)
    p[i] = v;
  return p;
}

// References wide enough that normalising repairs nothing.
cFlowReferences Roomy() {
  // The largest parameter in the command table is 119, far under 1000. A row with a number near
  // that limit could be changed by normalising as well as by the upgrade.
  cFlowReferences r;
  r.animationSets = r.animations = r.charaBitmaps = r.effects = r.charaEffects = r.screenEffects =
      r.pictures = r.sounds = r.music = 1000;
  return r;
}

// Upgrade steps add up: trigger 11 ends as 13 from version 132 but as 14 from 131. The group
// depends on version and trigger together: at 131 trigger 11 loses group 5 while trigger 0 keeps
// it, and trigger 5 loses its group at 162 but keeps it at 163.
TEST(FlowUpgrades, Triggers) {
  struct Case {
    int version;
    int trigger, group;
    int wantTrigger, wantGroup;
  };
  // Neighbouring versions pin the boundary of a change: trigger 19 becomes 22 in a 761 file and
  // stays 19 in a 762 file, while 17 is already left alone at 761.
  const Case cases[] = {
      {131, 11, 5, 14, 0}, {131, 10, 5, 12, 0}, {131, 0, 5, 0, 5},   {132, 11, 5, 13, 0},
      {162, 5, 3, 7, 0},   {163, 5, 3, 7, 3},   {163, 4, 3, 4, 3},   {164, 18, 2, 21, 2},
      {761, 17, 1, 17, 1}, {761, 19, 1, 22, 1}, {762, 19, 1, 19, 1}, {875, 21, 4, 21, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + " trigger " + std::to_string(c.trigger));
    cFlowShape f;
    f.values = {{"trigger", c.trigger}, {"flowGroup", c.group}};
    // The same flow nested in an item command is upgraded the same way.
    cCommandShape change;
    change.values = {{"itemCatalog", 1}, {"command", 1}};
    change.flows = {f};
    const auto flows = test::ReadFlowFile(cFlowBytes(c.version).Flows({f}).File());
    const auto items = test::ReadCommandFile(cFlowBytes(c.version).Commands({change}).File());
    // The pointers reach into flows and items, so both results have to stay named locals that
    // outlive this loop.
    for (const cFlow* r : {&flows.flows[0], &items.commands[0].flows[0]}) {
      EXPECT_EQ(r->trigger, c.wantTrigger);
      EXPECT_EQ(r->flowGroup, c.wantGroup);
    }
  }
}

// Covers renumbering and parameter rewriting together, since one old command may need both: at
// version 165 command 35 with {7} turns into command 36 with {7, 1}.
TEST(FlowUpgrades, CommandParameters) {
  struct Case {
    int version;
    int catalog;
    int command;
    P params;
    int wantCommand;
    P want;
  };
  // Near-identical rows show the condition of a rule. At 218, {3, 5} becomes {3, 6, 0}, but {3,
  // 119} keeps its 119 and {2, 5} its 5. At 733 command 24 moves to 25 while 23 stays. Most item
  // rows use a number fifteen below the character one, so 17 is 2 and 37 is 22. Item command 1
  // breaks that pattern: it keeps {4, 5} and is not treated like character command 16.
  const Case cases[] = {
      // Character catalog.
      {144, 0, 17, {2}, 17, With(9, {{0, 3}})},
      {721, 0, 17, {1, 5}, 17, With(9, {{0, 1}, {1, 5}})},
      {721, 0, 17, {4}, 17, With(9, {{0, 5}})},
      {722, 0, 17, {4}, 17, With(9, {{0, 4}})},
      {165, 0, 35, {7}, 36, {7, 1}},
      {167, 0, 22, With(18, {{4, 10}, {6, 2}, {13, 10}}), 22,
       With(18, {{4, 12}, {6, 2}, {13, 12}})},
      {202, 0, 22, With(18, {{3, 2}, {4, 10}, {6, 2}, {12, 1}, {13, 5}}), 22,
       With(18, {{3, 5}, {4, 10}, {6, 2}, {12, 1}, {13, 6}})},
      {766, 0, 22, With(18, {{3, 2}, {6, 2}, {12, 3}}), 22, With(18, {{3, 5}, {6, 2}, {12, 6}})},
      {188, 0, 21, Count(15), 21, {0, 1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 0, 1, 12, 13, 0}},
      {746, 0, 21, Count(16), 21, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 13, 14, 0}},
      {766, 0, 21, Count(16), 21, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {193, 0, 31, Count(14), 32, {1, 2, 3, 4, 5, 6, 1, 7, 8, 9, 10, 0, 0, 0, 0}},
      {194, 0, 29, {5, 6}, 30, {5, 0, 6}},
      {194, 0, 30, {5, 6}, 31, {5, 0, 6}},
      {202, 0, 14, {1, 2, 3}, 14, {}},
      {202, 0, 15, {1, 2, 3}, 15, {}},
      {202, 0, 16, {1, 2, 3, 4, 5, 6}, 16, {1, 2, 3, 0}},
      {759, 0, 16, {1, 2, 3, 9}, 16, {1, 2, 3, 0}},
      {760, 0, 16, {1, 2, 3, 9}, 16, {1, 2, 3, 9}},
      {209, 0, 23, {0, 6}, 23, {0, 7, 0, 0, 0}},
      {209, 0, 23, {2, 6}, 23, {5, 6, 0, 0, 0}},
      {766, 0, 23, {2}, 23, {5, 0, 0, 0, 0}},
      {819, 0, 23, {1, 2, 3, 4, 5, 6}, 23, {1, 2, 3, 4, 5}},
      {218, 0, 25, {3, 119}, 26, {3, 119, 0}},
      {218, 0, 25, {3, 5}, 26, {3, 6, 0}},
      {218, 0, 25, {2, 5}, 26, {2, 5, 0}},
      {544, 0, 19, {0}, 19, With(18, {{10, 1}, {14, 1}, {16, 1}})},
      {544, 0, 19, {3}, 19, With(18, {{0, 3}, {14, 1}, {16, 1}})},
      {545, 0, 19, With(18, {{0, 7}, {12, 4}}), 19, With(18, {{0, 7}, {10, 1}, {14, 1}, {16, 1}})},
      {725, 0, 37, {}, 38, {11, 0, 0, 0, 0}},
      {726, 0, 37, {11, 14, 0, 0, 0}, 38, {11, 21, 0, 0, 0}},
      {726, 0, 37, {11, 1, 0, 0, 0}, 38, {11, 1, 0, 0, 0}},
      {726, 0, 37, {12, 14, 0, 0, 0}, 38, {12, 14, 0, 0, 0}},
      {733, 0, 37, {30, 1, 0, 0, 0}, 38, {31, 1, 0, 0, 0}},
      {733, 0, 38, {3, 4}, 39, {3, 4}},
      {733, 0, 24, {0, 5}, 25, {0, 5}},
      {733, 0, 23, {1, 2, 3, 4, 5}, 23, {1, 2, 3, 4, 5}},
      {766, 0, 9, {4}, 9, {10}},
      {766, 0, 9, {3}, 9, {3}},
      {767, 0, 9, {4}, 9, {4}},
      // Normalising alone: lists cut or padded to the catalog count.
      {876, 0, 9, {1, 2, 3}, 9, {1}},
      {876, 0, 22, {}, 22, P(18, 0)},
      // A number outside the catalogs keeps its parameters.
      {876, 0, 45, {1, 2, 3}, 45, {1, 2, 3}},
      {144, 2, 17, {2}, 17, {2}},
      // Item catalog: the same rules under the item numbers.
      {144, 1, 2, {2}, 2, With(9, {{0, 3}})},
      {165, 1, 20, {7}, 21, {7, 1}},
      {202, 1, 7, With(18, {{4, 5}}), 7, With(18, {{4, 6}})},
      {202, 1, 14, {1, 2, 3}, 15, {1, 2, 3}},
      {193, 1, 16, Count(14), 17, {1, 2, 3, 4, 5, 6, 1, 7, 8, 9, 10, 0, 0, 0, 0}},
      {725, 1, 22, {}, 23, {11, 0, 0, 0, 0}},
      {733, 1, 9, {0, 5}, 10, {0, 5}},
      {733, 1, 22, {30, 1, 0, 0, 0}, 23, {31, 1, 0, 0, 0}},
      {733, 1, 8, {1, 2, 3, 4, 5}, 8, {1, 2, 3, 4, 5}},
      {766, 1, 6, Count(16), 6, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {766, 1, 8, {2}, 8, {5, 0, 0, 0, 0}},
      {202, 1, 1, {4, 5}, 1, {4, 5}},
  };
  const cFlowReferences refs = Roomy();
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + " catalog " + std::to_string(c.catalog) +
                 " command " + std::to_string(c.command));
    cCommandShape shape;
    shape.values = {{"itemCatalog", c.catalog}, {"command", c.command}};
    shape.params = c.params;
    // Not const, because PrepareCommands changes the commands in place.
    auto file = test::ReadCommandFile(cFlowBytes(c.version).Commands({shape}).File());
    // Settles the list length: at version 876, command 9 has {1, 2, 3} cut to {1}, and command 22
    // has an empty list filled with 18 zeros.
    PrepareCommands(file.commands, {refs, false});
    const cFlowCommand& r = file.commands[0];
    EXPECT_EQ(r.command, c.wantCommand);
    EXPECT_EQ(r.params, c.want);
  }
}

// Files before 764 had no condition list on "フローの操作"; it comes disabled.
TEST(FlowUpgrades, FlowControlGetsADisabledConditionList) {
  for (int version : {202, 763}) {
    cCommandShape shape;
    shape.values = {{"command", 16}};
    auto file = test::ReadCommandFile(cFlowBytes(version).Commands({shape}).File());
    // Stops the test before the optional is dereferenced below; the version is streamed because
    // this loop has no SCOPED_TRACE.
    ASSERT_TRUE(file.commands[0].condList.has_value()) << version;
    EXPECT_EQ(file.commands[0].condList->enabled, 0);
    EXPECT_TRUE(file.commands[0].condList->conditions.empty());
  }
  cCommandShape shape;
  shape.values = {{"command", 16}};
  auto current = test::ReadCommandFile(cFlowBytes(764).Commands({shape}).File());
  EXPECT_FALSE(current.commands[0].condList.has_value());
  // Item command 1 gets no list even at 763, the last version where character command 16 does, so
  // the rule has to look at the catalog as well as the number.
  shape.values = {{"itemCatalog", 1}, {"command", 1}};
  auto item = test::ReadCommandFile(cFlowBytes(763).Commands({shape}).File());
  EXPECT_FALSE(item.commands[0].condList.has_value());
}

TEST(FlowUpgrades, ParameterRecords) {
  struct Case {
    int version;
    int command;
    bool shot;  // else the move record
    cValues in;
    cValues want;
  };
  // Some rules replace a stored value: at 211, movementKind 6 turns a stored syncScroll of 0 into
  // 1, while at 212 the stored 0 stands. Others depend on the command: at 219, picture 5 becomes 6
  // for command 11 but not for command 12, and at 513 the angle is reset for command 5 but not for
  // 6.
  const Case cases[] = {
      {196, 11, true, {{"noSummonOnHero", 1}}, {{"noSummonOnChara", 1}}},
      {197, 11, true, {{"noSummonOnHero", 1}}, {{"noSummonOnChara", 0}}},
      {210, 11, true, {{"movementKind", 5}}, {{"syncScroll", 1}}},
      {210, 11, true, {{"movementKind", 8}}, {{"syncScroll", 0}}},
      {211, 11, true, {{"movementKind", 6}, {"syncScroll", 0}}, {{"syncScroll", 1}}},
      {211, 11, true, {{"movementKind", 2}, {"syncScroll", 1}}, {{"syncScroll", 0}}},
      {212, 11, true, {{"movementKind", 6}, {"syncScroll", 0}}, {{"syncScroll", 0}}},
      {635, 12, true, {{"pierceChara", 1}}, {{"pierceBlockChara", 1}}},
      {636, 12, true, {{"pierceChara", 1}}, {{"pierceBlockChara", 0}}},
      {158, 13, true, {{"mirrorAngle", 1}}, {{"mirrorAngle", 1}}},
      {671, 14, true, {{"formationReference", 2}}, {{"formationReference", 2}}},
      {219, 11, true, {{"picture", 119}}, {{"picture", 119}}},
      {219, 11, true, {{"picture", 5}}, {{"picture", 6}}},
      {219, 12, true, {{"picture", 5}}, {{"picture", 5}}},
      {220, 11, true, {{"picture", 5}}, {{"picture", 5}}},
      {513,
       5,
       false,
       {{"angle", 30}, {"anglePerClone", 4}, {"mirrorAngle", 0}},
       {{"angle", 0}, {"anglePerClone", 0}, {"mirrorAngle", 1}}},
      {513, 6, false, {{"angle", 30}, {"mirrorAngle", 0}}, {{"angle", 30}, {"mirrorAngle", 0}}},
      {514, 5, false, {{"angle", 30}, {"mirrorAngle", 0}}, {{"angle", 30}, {"mirrorAngle", 0}}},
      {766, 20, false, {{"targetMode", 2}}, {{"targetMode", 5}}},
      {766, 20, false, {{"targetMode", 1}}, {{"targetMode", 1}}},
      {767, 20, false, {{"targetMode", 2}}, {{"targetMode", 2}}},
      // A member an old file lacks starts with the record's initial value.
      {157, 2, false, {}, {{"mirrorAngle", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + " command " + std::to_string(c.command));
    cCommandShape shape;
    shape.values = {{"command", c.command}};
    (c.shot ? shape.shot : shape.move) = c.in;
    const auto file = test::ReadCommandFile(cFlowBytes(c.version).Commands({shape}).File());
    const cFlowCommand& r = file.commands[0];
    // The command number decides which record is present, so a row whose shot flag does not suit
    // its command fails here instead of dereferencing an empty optional.
    ASSERT_TRUE(c.shot ? r.shot.has_value() : r.move.has_value());
    // Both kinds of record become JSON, so one check by member name serves them both.
    const auto body = c.shot ? RecordToJson(*r.shot, 876) : RecordToJson(*r.move, 876);
    test::ExpectMembers(body, c.want, c.shot ? "shot" : "move");
  }
}

}  // namespace
}  // namespace vex
