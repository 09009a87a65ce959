// The code language: values, assignments with their clamping and side
// effects, the words a substitution leaves behind, and every error.
#include "flow/code_eval.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "code_fake_host.h"

namespace vex {
namespace {

// Runs short programs through EvaluateCode on a small fixed world and checks the value, the error
// and the exact log of what happened to that world. Most tests walk a table of cases; where cases
// write or draw, each one gets a new cWorld, so its log and its first random number do not depend
// on the cases before it. The numbers expected in the tables follow from the values set in the
// cWorld constructor. The last tests cover the limits on nesting and length and the reuse of
// compiled programs and of their stack.
constexpr std::int32_t kSelf = 1, kOther = 2, kThird = 3;

// Self is the hero; its target slots hold 2, nobody, 3 and itself.
struct cWorld : test::cFakeCodeHost {
  // Everyone starts with HP 50 of 100 and SP 10 of 20. Changing these numbers changes expected
  // values and logs in the tables below, such as the HP of 50 cut to 30 by "my.mhp = 30".
  cWorld() {
    for (const std::int32_t id : {kSelf, kOther, kThird}) {
      At(id, CodeStatus::kMaxHp) = 100;
      At(id, CodeStatus::kHp) = 50;
      At(id, CodeStatus::kMaxSp) = 20;
      At(id, CodeStatus::kSp) = 10;
    }
    hero = kSelf;
    // In slot order these are tg1 to tg4, so tg2 serves the empty slot errors and tg4 the case of
    // a slot that holds self.
    charas[kSelf].targets = {kOther, kNoCodeChara, kThird, kSelf};
    system = {120, 0, 0, 500, 3};
    // With this seed the first draw of rand(1, 6) is 2, which the logs below spell out.
    random.Seed(7);
  }
  cCodeOutcome Eval(std::string_view text) { return EvaluateCode(text, kSelf, *this); }
};

struct cValueCase {
  const char* text;
  std::int32_t value;
};

TEST(CodeEval, ValuesFollowPrecedenceWrappingAndTheDecimalPrefix) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // Division rounds toward zero and a remainder takes the sign of the left operand. Sums and
  // products wrap at 32 bits, whereas numbers written in the text stop at the limits. Without any
  // operator the last word is the value, so "1 2 3" gives 3. A tab does not separate words but is
  // skipped in front of a number.
  const cValueCase cases[] = {
      {"2 + 3 * 4", 14},
      {"(2 + 3) * 4", 20},
      {"7 % -3", 1},
      {"-7 % 3", -1},
      {"-7 / 2", -3},
      {"10 - 4 - 3", 3},
      {"2 * 3 % 4", 2},
      {"100 / 10 / 5", 2},
      {"2147483647 + 1", kMin},
      {"65536 * 65536", 0},
      {"-2147483648 / -1", kMin},
      {"-2147483648 % -1", 0},
      {"99999999999", 2147483647},
      {"-99999999999", kMin},
      {"12ab", 12},
      {"abc", 0},
      {"", 0},
      {"   ", 0},
      {"1 2 3", 3},
      {"1   +    2", 3},
      {"((((7))))", 7},
      {"(1 + 1)(2)", 2},  // the group after a value stays: the word reads 2
      {"(1)2", 12},       // a value and the digits after it make one number
      {"(-1)5", -15},     //
      {"(2000000000)00", 2147483647},
      {"x=rand(1 , 6)", 6},  // no call: the words are "x=rand(1", "," and "6)"
      {"1 + * 2", 2},        // "*" takes the "+" before it as its operand: its number, 1
      {"\t5", 5},
  };
  for (const cValueCase& c : cases) {
    cWorld world;
    const cCodeOutcome out = world.Eval(c.text);
    EXPECT_TRUE(out.Ok()) << c.text << ": " << out.message;
    EXPECT_EQ(out.value, c.value) << c.text;
    // Reading must leave no trace; for "x=rand(1 , 6)" this also proves that no number was drawn.
    EXPECT_TRUE(world.log.empty()) << c.text;
  }
}

TEST(CodeEval, NamesReadVariablesStatusesAndSystemValues) {
  // One world serves all cases because reads change nothing, which the empty log at the end
  // confirms.
  cWorld world;
  world.common[1] = 9;
  world.common[12] = -4;
  world.stage[0] = 6;
  world.At(kOther, CodeStatus::kHp) = 31;
  world.At(kThird, CodeStatus::kBodyImpact) = -3;
  // Statuses v1 to v8 have the indices 0 to 7, so this is v8.
  world.At(kSelf, static_cast<CodeStatus>(7)) = 88;
  world.system[static_cast<std::size_t>(CodeSystem::kScore)] = 1234;
  const cValueCase cases[] = {
      {"C1", 9},
      {"C1=5", 9},  // one word: common variable 1, nothing assigned
      {"C12 + C1", 5},
      {"S(3)", 6},  // "S" and the decimal prefix of "(3)": stage variable 0
      {"tg.hp", 31},
      {"tg1.hp", 31},
      {"tg3.imp", -3},
      {"tg4.mhp", 100},
      {"my.v8", 88},
      {"v8", 88},
      {"pl.sp", 10},
      {"score", 1234},
      {"tg1.score", 1234},  // system values
                            // ignore the
                            // prefix
      {"sys.time", 120},
      {"my.tg1.hp", 31},  // the last prefix counts
      {"sys.C1", 9},
      {"my.5", 5},
  };
  for (const cValueCase& c : cases) {
    const cCodeOutcome out = world.Eval(c.text);
    EXPECT_TRUE(out.Ok()) << c.text << ": " << out.message;
    EXPECT_EQ(out.value, c.value) << c.text;
  }
  EXPECT_TRUE(world.log.empty());
}

struct cEffectCase {
  const char* text;
  // The value of an assignment is what was stored after clamping, not the right operand: "C1 =
  // 5000000" gives 999999.
  std::int32_t value;
  std::vector<std::string> log;
};

TEST(CodeEval, AssignmentsClampStoreAndCarryTheirSideEffects) {
  // Log entries name a character and a status index: "1.8" is the HP of character 1, "1.10" its
  // maximum. Setting a maximum also writes the gauge under it, even when nothing changes: "my.msp
  // = 9999999" stores 999999 and then SP 10 again. Arguments of rand run from left to right before
  // the draw, so their assignments come first in the log.
  const cEffectCase cases[] = {
      {"C1 = 2 + 3 * 4", 14, {"C1=14"}},
      {"C1 = (2 + 3) * 4", 20, {"C1=20"}},
      {"C1 = 5000000", 999999, {"C1=999999"}},
      {"S999 = -5000000", -999999, {"S999=-999999"}},
      {"C5000 = 7", 7, {"bad C5000", "C0=7"}},  // reported once, then variable 0
      {"my.hp = 999999", 100, {"1.8=100"}},
      {"my.hp = -3", 0, {"1.8=0"}},  // self: no HP check
      {"tg4.hp = 0", 0, {"1.8=0"}},  // a slot holding self is self
      {"tg1.hp = -3", 0, {"2.8=0", "hp check"}},
      {"tg1.hp = 1", 1, {"2.8=1"}},
      {"my.mhp = 0", 1, {"1.10=1", "1.8=1"}},
      {"my.mhp = 30", 30, {"1.10=30", "1.8=30"}},
      {"my.msp = 9999999", 999999, {"1.11=999999", "1.9=10"}},
      {"my.imp = 100", 20, {"1.17=20"}},
      {"my.imp = -100", -20, {"1.17=-20"}},
      {"my.cid = 300", 99, {"1.12=99"}},
      {"my.z = 8", 7, {"1.13=7"}},
      {"my.mark = -1", 0, {"1.14=0"}},
      {"pl.sight = 41", 40, {"1.15=40"}},
      {"tg3.power = -1000000", -999999, {"3.16=-999999"}},
      {"my.def = -1", 0, {"1.18=0"}},
      {"my.impd = 21", 20, {"1.19=20"}},
      {"my.stop = 201", 200, {"1.20=200"}},
      {"my.getsc = -1000000", -999999, {"1.21=-999999"}},
      {"my.v1 = 5", 5, {"1.0=5"}},
      {"sys.time = 5000", 999, {"sys0=999"}},
      {"scrlx = -1000", -480, {"sys1=-480"}},
      {"scrly = 1000", 480, {"sys2=480"}},
      {"score = -1", 0, {"sys3=0"}},
      {"sys.life = 500", 99, {"sys4=99"}},
      {"C1 = rand(1, 6) * 10", 20, {"rand(1,6)=2", "C1=20"}},
      {"C1 = rand(6 ,1)", 2, {"rand(6,1)=2", "C1=2"}},
      {"rand(C1 = 4, (C2 = 4))", 4, {"C1=4", "C2=4", "rand(4,4)=4"}},
      {"C1 = (C2 = 3) + 1", 4, {"C2=3", "C1=4"}},
  };
  for (const cEffectCase& c : cases) {
    cWorld world;
    const cCodeOutcome out = world.Eval(c.text);
    EXPECT_TRUE(out.Ok()) << c.text << ": " << out.message;
    EXPECT_EQ(out.value, c.value) << c.text;
    EXPECT_EQ(world.log, c.log) << c.text;
  }
}

TEST(CodeEval, UnlimitedLivesReadOneHundredAndStayUnlimited) {
  cWorld world;
  world.system[static_cast<std::size_t>(CodeSystem::kLives)] = kUnlimitedLives;
  EXPECT_EQ(world.Eval("sys.life").value, kUnlimitedLivesRead);
  // Both bounds of unlimited lives are the unlimited value itself, so 5 is clamped up to it and
  // the write still takes place.
  const cCodeOutcome out = world.Eval("sys.life = 5");
  EXPECT_TRUE(out.Ok());
  EXPECT_EQ(out.value, kUnlimitedLives);
  EXPECT_EQ(world.log, std::vector<std::string>{"sys4=999999"});
}

// The group stores a maximum of 10 and pulls HP from 50 down to 10. What remains is "my.hp = 50 +
// 10", and 60 is clamped to the new maximum.
TEST(CodeEval, HpIsClampedToTheMaximumReadWhenItsWordIsRead) {
  cWorld world;
  // The group runs first: hp's word is read after maxHP became 10.
  EXPECT_EQ(world.Eval("my.hp = 50 + (my.mhp = 10)").value, 10);
  EXPECT_EQ(world.At(kSelf, CodeStatus::kHp), 10);
}

struct cErrorCase {
  const char* text;
  CodeError error;
  // Compared in full, so an error without a text, such as kEmptySlot, needs "" here.
  const char* message;
  std::vector<std::string> log;  // what happened before the error
};

TEST(CodeEval, ErrorsEndTheEvaluationAndKeepEarlierAssignments) {
  // A division error quotes the text being reduced, with its groups already replaced: "(C2 = 1) +
  // 4 / (C3 * 0)" shows "1 + 4 / 0". In "C1 = C2 = 3" the left assignment runs first and leaves a
  // plain 0, which cannot be assigned to, so C1=0 is logged before the error. The number of
  // arguments is checked only after they have run, which is why "rand(C1 = 1, 2, 3)" still writes
  // C1.
  const cErrorCase cases[] = {
      {"C1 = 5 / 0", CodeError::kDivideByZero, "0除算が行われました！(C1 = 5 / 0)", {}},
      {"C1 = 5 % 0", CodeError::kDivideByZero, "0除算が行われました！(C1 = 5 % 0)", {}},
      {"(C2 = 1) + 4 / (C3 * 0)",
       CodeError::kDivideByZero,
       "0除算が行われました！(1 + 4 / 0)",
       {"C2=1"}},
      {"C1 = (4 / 0)", CodeError::kDivideByZero, "0除算が行われました！(4 / 0)", {}},
      {"x = rand(1 , 6)", CodeError::kBadTarget, "代入先が不正です！", {"rand(1,6)=2"}},
      {"C1 = C2 = 3", CodeError::kBadTarget, "代入先が不正です！", {"C1=0"}},
      {"(1)(C1 = 5)", CodeError::kBadTarget, "代入先が不正です！", {}},  // "1(C1", "=", "5)"
      {"= = 1", CodeError::kOperator, "演算子のエラー（未定義？）", {}},
      {"C1 = 5 *", CodeError::kOperator, "演算子のエラー（未定義？）", {}},
      {"C1 = 2 +", CodeError::kOperator, "演算子のエラー（未定義？）", {}},
      {"(C1 = 3) + tg2.hp", CodeError::kEmptySlot, "", {"C1=3"}},
      {"tg2.5", CodeError::kEmptySlot, "", {}},
      {"tg2.+",
       CodeError::kOperator,
       "演算子のエラー（未定義？）",
       {}},  // an operator is not resolved
      {"foo.hp = 3", CodeError::kUnknownObject, "オブジェクト \"foo.\" が認識できません！", {}},
      {".hp", CodeError::kUnknownObject, "オブジェクト \".\" が認識できません！", {}},
      {"1.5", CodeError::kUnknownObject, "オブジェクト \"1.\" が認識できません！", {}},
      {"tg2.x.hp", CodeError::kUnknownObject, "オブジェクト \"x.\" が認識できません！", {}},
      {"(C1 = -2)ab.hp",
       CodeError::kUnknownObject,
       "オブジェクト \"-2ab.\" が認識できません！",
       {"C1=-2"}},
      {"tg2.hp + foo.x", CodeError::kEmptySlot, "", {}},
      {"sys.hp", CodeError::kObjectSetting, "オブジェクトの設定エラー!", {}},
      {"C1 = (2 + 3", CodeError::kMissingParen, "\")\"が見つかりません！", {}},
      {"(C1 = 2) (", CodeError::kMissingParen, "\")\"が見つかりません！", {"C1=2"}},
      {"x(1", CodeError::kMissingParen, "\")\"が見つかりません！", {}},
      {"rand(1)", CodeError::kFunctionArgs, "関数 rand の引数が不正です！", {}},
      {"rand()", CodeError::kFunctionArgs, "関数 rand の引数が不正です！", {}},
      {"rand(C1 = 1, 2, 3)", CodeError::kFunctionArgs, "関数 rand の引数が不正です！", {"C1=1"}},
      {"rand(1, 2 / 0)", CodeError::kDivideByZero, "0除算が行われました！( 2 / 0)", {}},
  };
  for (const cErrorCase& c : cases) {
    cWorld world;
    const cCodeOutcome out = world.Eval(c.text);
    EXPECT_EQ(out.error, c.error) << c.text;
    EXPECT_EQ(out.message, c.message) << c.text;
    EXPECT_EQ(world.log, c.log) << c.text;
  }
}

// Words are resolved before any operator runs, so C1 is not written. A missing hero gives
// kObjectSetting, unlike an empty target slot.
TEST(CodeEval, NoHeroMeansNoObjectForPl) {
  cWorld world;
  world.hero = kNoCodeChara;
  const cCodeOutcome out = world.Eval("C1 = 1 + pl.hp");
  EXPECT_EQ(out.error, CodeError::kObjectSetting);
  EXPECT_TRUE(world.log.empty());
}

TEST(CodeEval, TheDivisionMessageShowsJapaneseText) {
  cWorld world;
  // The two bytes are one CP932 character; the program text is CP932, the message UTF-8.
  const cCodeOutcome out = world.Eval("C1 = 1 / 0 \x82\xa0");
  EXPECT_EQ(out.message, "0除算が行われました！(C1 = 1 / 0 あ)");
}

TEST(CodeEval, TheShortReduceSwitchLeavesTheRightOperandStanding) {
  // With the switch on, a reduction removes the operator but keeps its right operand. "1 - 2 - 3"
  // becomes "-1 2 - 3", then 2 - 3 gives -1 instead of -4. In "C1 = C2 = 3" the word C2 survives
  // the first assignment and can take the 3, so the case that is an error above succeeds here.
  const cEffectCase cases[] = {
      {"2 + 3 * 4", 14, {}},
      {"1 - 2 - 3", -1, {}},
      {"C1 = C2 = 3", 3, {"C1=0", "C2=3"}},
      {"C1 = 5", 5, {"C1=5"}},
  };
  for (const cEffectCase& c : cases) {
    cWorld world;
    world.shortReduce = true;
    const cCodeOutcome out = world.Eval(c.text);
    EXPECT_TRUE(out.Ok()) << c.text << ": " << out.message;
    EXPECT_EQ(out.value, c.value) << c.text;
    EXPECT_EQ(world.log, c.log) << c.text;
  }
}

std::string Nested(int depth, const std::string& inner) {
  return std::string(static_cast<std::size_t>(depth), '(') + inner +
         std::string(static_cast<std::size_t>(depth), ')');
}

TEST(CodeEval, NestingAndLengthAreBounded) {
  cWorld world;
  // The whole text is depth 0 and each group adds one, so exactly kMaxCodeDepth groups are still
  // allowed.
  EXPECT_EQ(world.Eval(Nested(kMaxCodeDepth, "C1 = 3")).value, 3);
  EXPECT_EQ(world.log, std::vector<std::string>{"C1=3"});
  world.log.clear();
  // Groups run before the flat text around them, so neither C1 nor C2 may be written.
  EXPECT_EQ(world.Eval("C2 = 1 + " + Nested(kMaxCodeDepth + 1, "C1 = 4")).error,
            CodeError::kTooDeep);
  EXPECT_TRUE(world.log.empty());
  // An argument counts as a level of its own, so the same number of groups that passed above is
  // one too many here.
  EXPECT_EQ(world.Eval("rand(" + Nested(kMaxCodeDepth, "1") + ", 1)").error, CodeError::kTooDeep);

  // "C1 = 5" has six characters; the padding brings the text to exactly the permitted length, and
  // one more space is refused.
  std::string longest = "C1 = 5" + std::string(kMaxCodeLength - 6, ' ');
  EXPECT_TRUE(world.Eval(longest).Ok());
  EXPECT_EQ(world.Eval(longest + " ").error, CodeError::kTooLong);
  // The text ends at its first NUL.
  EXPECT_EQ(world.Eval(std::string("C1 = 6") + '\0' + std::string(5000, 'x')).value, 6);
}

TEST(CodeEval, ARunProgramIsCompiledOnceAndRunsOnTheSameStack) {
  cWorld world;
  ASSERT_EQ(world.Eval("C1 = C1 + (1 + (2 * rand(1 , 3)))").error, CodeError::kNone);
  // Taken after the first run, which compiles the program and may grow the stack; the runs that
  // follow must not move or enlarge it.
  const std::size_t capacity = world.Cache().Stack().capacity();
  const cCodeSlot* stack = world.Cache().Stack().data();
  for (int i = 0; i < 10; ++i)
    world.Eval("C1 = C1 + (1 + (2 * rand(1 , 3)))");
  EXPECT_EQ(world.Cache().ProgramCount(), 1u);
  EXPECT_EQ(world.Cache().Stack().capacity(), capacity);
  EXPECT_EQ(world.Cache().Stack().data(), stack);
  // Whatever a run pushes must be gone when it ends, or repeated runs would creep up the stack.
  EXPECT_EQ(world.Cache().Top(), 0);
  // The switch changes how a program reduces, so the same text needs a second compiled program.
  world.shortReduce = true;
  world.Eval("C1 = C1 + (1 + (2 * rand(1 , 3)))");
  EXPECT_EQ(world.Cache().ProgramCount(), 2u);
}

}  // namespace
}  // namespace vex
