// The command "コードの実行": the acting character's program runs through
// the world's host, its gauges follow, and its errors reach the author.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "code_fake_host.h"
#include "core/report_log.h"
#include "flow/code_eval.h"
#include "flow/command_catalog.h"
#include "flow/command_state.h"
#include "flow/exec_context.h"
#include "flow/flow.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

constexpr std::int32_t kSelf = 1, kOther = 2;

// Both characters start at hp 50 of 100 and sp 10 of 20, so a gauge change in the log is the
// distance from 50 or 10. This setup must add nothing to the log, because the tests compare the
// whole of it.
struct cWorld : test::cFakeCodeHost {
  cWorld() {
    for (const std::int32_t id : {kSelf, kOther}) {
      At(id, CodeStatus::kMaxHp) = 100;
      At(id, CodeStatus::kHp) = 50;
      At(id, CodeStatus::kMaxSp) = 20;
      At(id, CodeStatus::kSp) = 10;
    }
    hero = kSelf;
    // Slot 0 is what the programs call tg1. The slot behind tg2 stays empty, which the silent
    // error below relies on.
    charas[kSelf].targets[0] = kOther;
  }
};

using Log = std::vector<std::string>;

TEST(CodeRun, GaugesShowTheChangeOfSelfAfterASuccessfulRun) {
  struct cCase {
    const char* text;
    bool ok;
    Log log;
  };
  // "1.8=47" is a write of 47 to the hp of character 1; a gauges entry gives the character, then
  // its hp and sp change. In the second program the inner assignment runs first: hp 50 to 60 is
  // 10, sp 10 to 0 is -10. Writing the value already held logs the write but no gauges, and a
  // failing program keeps the write it made before the error.
  const cCase cases[] = {
      {"my.hp = my.hp - 3", true, {"1.8=47", "gauges 1 -3 0"}},
      {"my.sp = 0 * (my.hp = 60)", true, {"1.8=60", "1.9=0", "gauges 1 10 -10"}},
      {"tg1.hp = 5", true, {"2.8=5"}},  // another character's change shows no gauge
      {"my.hp = 50", true, {"1.8=50"}},
      {"(my.hp = 10) + 1 / 0", false, {"1.8=10"}},
  };
  for (const cCase& c : cases) {
    cWorld world;
    EXPECT_EQ(RunCode(c.text, kSelf, world), c.ok) << c.text;
    EXPECT_EQ(world.log, c.log) << c.text;
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CodeRun, ErrorsAreReportedAsTheirKindAsks) {
  test::cTempDir dir;
  const std::string path = dir / "Report_Game.txt";
  ASSERT_TRUE(CreateReportLog(path));
  cWorld world;
  EXPECT_FALSE(RunCode("C1 = 5 / 0", kSelf, world));
  EXPECT_FALSE(RunCode("C1 = 5 +", kSelf, world));  // an internal error: trace log only
  EXPECT_FALSE(RunCode("tg2.hp", kSelf, world));    // an empty slot: silent
  EXPECT_FALSE(RunCode(std::string(70, '(') + std::string(70, ')'), kSelf, world));
  // Comparing the whole file also shows that the second and third runs added nothing to it.
  EXPECT_EQ(ReadFile(path),
            "0除算が行われました！(C1 = 5 / 0)\n"
            "コードの実行: evaluations nest deeper than 64; the program stops there\n");
}

class cCodeContext final : public cExecContext {
 public:
  cCodeHost* host = nullptr;
  int RandomRange(int a, int) override { return a; }
  std::int32_t CommonVariable(int) const override { return 0; }
  void SetCommonVariable(int, std::int32_t) override {}
  std::int32_t StageVariable(int) const override { return 0; }
  void SetStageVariable(int, std::int32_t) override {}
  cCodeHost* CodeHost() override { return host; }
};

TEST(CodeRun, TheCommandRunsItsTextForTheActingCharacterInBothCatalogs) {
  cWorld world;
  cCodeContext context;
  context.host = &world;
  cFlowCommand command;
  command.text = "my.hp = my.hp - 5";
  cCommandState state;
  // The item catalog numbers this command 15 lower. Both passes share one world, so hp goes from
  // 50 to 45 and then to 40.
  for (const int itemCatalog : {0, 1}) {
    const cCommandKind& kind =
        cCommandCatalog::Get().Kind(itemCatalog, itemCatalog ? kCmdRunCode - 15 : kCmdRunCode);
    ASSERT_TRUE(kind.Uses(kUsesText));
    cActingScope acting(context, kSelf);
    kind.Run(command, state, context);
  }
  EXPECT_EQ(world.log, (Log{"1.8=45", "gauges 1 -5 0", "1.8=40", "gauges 1 -5 0"}));

  // Nothing runs without an acting character or without a world.
  const cCommandKind& kind = cCommandCatalog::Get().Kind(0, kCmdRunCode);
  // The scopes of the loop have ended, so this run has a world but no actor; the last one has an
  // actor but no world.
  kind.Run(command, state, context);
  context.host = nullptr;
  cActingScope acting(context, kSelf);
  kind.Run(command, state, context);
  EXPECT_EQ(world.log.size(), 4u);
}

}  // namespace
}  // namespace vex
