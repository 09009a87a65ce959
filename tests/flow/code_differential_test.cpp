// The compiled evaluator against the slow reference over generated programs:
// the same values, errors, messages, writes and draws, run after run.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "code_fake_host.h"
#include "code_reference.h"
#include "flow/code_eval.h"

namespace vex {
namespace {

// One of the characters 1 to 3 that Shape fills in, so the program's own character exists in both
// worlds.
constexpr std::int32_t kSelf = 1;

// Programs made of the language's words and of what authors get wrong:
// missing spaces, stray parentheses and dots, calls that are not calls.
class cProgramGenerator {
 public:
  explicit cProgramGenerator(std::uint32_t seed) : rng(seed) {}

  // Builds a well-spaced or badly spaced expression and then makes 0 to 5 random edits, each
  // removing one character or inserting one. Many programs thus stay close to valid, which reaches
  // deeper into the evaluators than random text would.
  std::string Program() {
    std::string text = Expression(0);
    const int damage = Pick(6);
    // Stops once the text is empty, since Pick(0) would divide by zero.
    for (int i = 0; i < damage && !text.empty(); ++i) {
      const auto at = static_cast<std::size_t>(Pick(static_cast<int>(text.size())));
      static const char kDebris[] = "() .,=";
      if (Pick(2) == 0)
        text.erase(at, 1);
      else
        text.insert(at, 1, kDebris[Pick(6)]);
    }
    return text;
  }

 private:
  // Gives 0 to n - 1; n must be positive. The plain remainder is used because the standard fixes
  // the numbers of mt19937 but not those of its distributions.
  int Pick(int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); }

  // Takes the array by reference so that its length is deduced. A word listed twice is twice as
  // likely, which is how the tables below set their weights.
  template <std::size_t N>
  const char* One(const char* const (&words)[N]) {
    return words[Pick(static_cast<int>(N))];
  }

  std::string Space() {
    static const char* const kSpaces[] = {" ", " ", " ", " ", "", "  ", "\n"};
    return One(kSpaces);
  }

  // Joins one to four operands. "=" is drawn like the other operators, so it also turns up in the
  // middle of an expression and inside groups.
  std::string Expression(int depth) {
    std::string text = Operand(depth);
    const int more = Pick(4);
    for (int i = 0; i < more; ++i) {
      static const char* const kOps[] = {"=", "+", "-", "*", "/", "%", "=", "+"};
      text += Space() + One(kOps) + Space() + Operand(depth);
    }
    return text;
  }

  std::string Operand(int depth) {
    // Besides plain values there are both ends of the 32-bit range, a number too large for it, and
    // digits followed by letters.
    static const char* const kNumbers[] = {"0",    "1",  "2",          "3",          "-1",
                                           "7",    "-5", "999999",     "2147483647", "-2147483648",
                                           "12ab", "+4", "99999999999"};
    static const char* const kVariables[] = {"C1",   "C2",  "C3",    "S0", "S1", "C1000",
                                             "S999", "C-1", "S1000", "C",  "Cx", "C01"};
    static const char* const kPrefixes[] = {"",     "",     "my.", "tg.",  "tg1.", "tg2.",
                                            "tg3.", "tg4.", "pl.", "sys.", "foo.", "."};
    static const char* const kNames[] = {"hp",    "sp",    "mhp",  "msp",   "v1",    "v8",
                                         "cid",   "z",     "mark", "sight", "power", "imp",
                                         "def",   "impd",  "stop", "getsc", "time",  "scrlx",
                                         "scrly", "score", "life", "x",     "C2",    "5"};
    // Beyond depth 4 only kinds 0 to 3 remain, and these do not call Expression, so the recursion
    // ends. Above that, half of the kinds nest.
    const int kind = depth > 4 ? Pick(4) : Pick(8);
    switch (kind) {
      case 0:
        return One(kNumbers);
      case 1:
        return One(kVariables);
      case 2:
      case 3:
        return std::string(One(kPrefixes)) + One(kNames);
      case 4:
      case 5: {
        std::string group(1, '(');
        group += Space();
        group += Expression(depth + 1);
        group += Space();
        group += ')';
        // One group in six gets a digit stuck to its closing parenthesis, with no operator
        // between.
        if (Pick(6) == 0) group += '2';
        return group;
      }
      case 6: {
        std::string call = Pick(5) == 0 ? "x=rand(" : "rand(";
        // Five calls in six have two arguments; the rest draw 0 to 3, which covers empty, short
        // and overlong calls.
        const int args = Pick(6) == 0 ? Pick(4) : 2;
        for (int i = 0; i < args; ++i)
          call += (i ? (Pick(2) ? " , " : ",") : "") + Expression(depth + 1);
        return call + ")";
      }
      // A group with a name stuck to its end, such as "(1)hp".
      default:
        std::string group(1, '(');
        group += Expression(depth + 1);
        group += ')';
        group += One(kNames);
        return group;
    }
  }

  std::mt19937 rng;
};

// A world whose contents vary with the seed: who is in the target slots,
// whether there is a hero, limited or unlimited lives.
void Shape(test::cFakeCodeHost& w, std::uint32_t seed, bool shortReduce) {
  // A generator of its own, so two worlds shaped with the same seed come out identical whatever
  // was drawn elsewhere.
  std::mt19937 rng(seed);
  auto pick = [&rng](int lo, int hi) {
    return lo + static_cast<int>(rng() % static_cast<std::uint32_t>(hi - lo + 1));
  };
  for (std::int32_t id = 1; id <= 3; ++id) {
    auto& c = w.charas[id];
    for (std::int32_t& s : c.status)
      s = pick(-30, 30);
    // Set after the loop, which has just filled these two slots with values that may be negative.
    c.status[static_cast<std::size_t>(CodeStatus::kMaxHp)] = pick(0, 60);
    c.status[static_cast<std::size_t>(CodeStatus::kMaxSp)] = pick(1, 60);
    // About one slot in four is empty. The others name characters 1 to 3, which this loop creates.
    for (std::int32_t& t : c.targets)
      t = pick(0, 3) == 0 ? kNoCodeChara : pick(1, 3);
  }
  w.hero = pick(0, 4) == 0 ? kNoCodeChara : pick(1, 2);
  for (int i = 0; i < 4; ++i) {
    w.common[static_cast<std::size_t>(i)] = pick(-9, 9);
    w.stage[static_cast<std::size_t>(i)] = pick(-9, 9);
  }
  w.system = {pick(0, 999), pick(-20, 20), pick(-20, 20), pick(0, 100),
              pick(0, 1) ? kUnlimitedLives : pick(0, 9)};
  // The world's own generator is seeded as well, so that rand gives both evaluators the same
  // numbers.
  w.random.Seed(seed);
  w.shortReduce = shortReduce;
}

void ExpectSameWorld(const test::cFakeCodeHost& a, const test::cFakeCodeHost& b,
                     const std::string& text) {
  EXPECT_EQ(a.log, b.log) << text;
  EXPECT_EQ(a.common, b.common) << text;
  EXPECT_EQ(a.stage, b.stage) << text;
  EXPECT_EQ(a.system, b.system) << text;
  // Equal values could hide an extra or missing draw; equal generator states do not.
  EXPECT_EQ(a.random.State(), b.random.State()) << text;
  for (const auto& [id, chara] : a.charas)
    EXPECT_EQ(chara.status, b.charas.at(id).status) << text;
}

TEST(CodeDifferential, CompiledProgramsAgreeWithTheReference) {
  cProgramGenerator generator(20240611);
  int failures = 0, successes = 0;
  // Ends at the first program that disagrees, so the output shows that one program instead of
  // thousands.
  for (std::uint32_t i = 0; i < 100000 && !HasFailure(); ++i) {
    const std::string text = generator.Program();
    const bool shortReduce = i % 5 == 0;
    test::cFakeCodeHost compiled, reference;
    // Two separate worlds from one seed: evaluating a program can write to its world, so sharing
    // one would let the first evaluator disturb the second.
    Shape(compiled, i, shortReduce);
    Shape(reference, i, shortReduce);
    // The second round runs the cached program on a changed world.
    for (int round = 0; round < 2; ++round) {
      const cCodeOutcome a = EvaluateCode(text, kSelf, compiled);
      const cCodeOutcome b = test::ReferenceEvaluateCode(text, kSelf, reference);
      EXPECT_EQ(a.error, b.error) << text;
      EXPECT_EQ(a.value, b.value) << text;
      EXPECT_EQ(a.message, b.message) << text;
      ExpectSameWorld(compiled, reference, text);
      (a.Ok() ? successes : failures)++;
    }
  }
  // The generator reaches both outcomes often.
  EXPECT_GT(successes, 1000);
  // Both rounds are counted, 200000 results in a full run. Without these minimums the comparison
  // could pass while nearly every program ended the same way.
  EXPECT_GT(failures, 1000);
}

}  // namespace
}  // namespace vex
