/*
 * Evaluates a program by rewriting its text, with nothing compiled or kept between calls. Run cuts
 * and measures the text, and EvaluateText replaces groups and rand calls by their decimal values,
 * calling itself for what is inside them. Once none are left, EvaluateFlat turns the words into
 * tokens through MakeToken, which reads the host, and reduces them with Apply and Assign, which
 * writes to it. Any failure is stored in the outcome by Fail and passed up as false, so effects
 * that came earlier remain.
 */
#include "code_reference.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/cp932.h"

namespace vex::test {

namespace {

enum TokenKind { kConst = 0, kVariable = 1, kStatus = 2, kSystem = 3, kOperator = 4 };

// For an operator, value is its index in kOperatorTexts. It can act as an operand: in "1 + * 2"
// the "*" takes the "+" as the number 1 and gives 2.
struct cToken {
  TokenKind kind = kConst;
  std::int32_t value = 0;
  char variable = 0;        // 'C' or 'S'
  std::int32_t number = 0;  // variable number
  // Bounds are fixed when the word is read, not when the assignment runs.
  std::int32_t min = 0, max = 0;
  int status = 0, system = 0;
  std::int32_t owner = kNoCodeChara;
};

const char* const kOperatorTexts[] = {"=", "+", "-", "*", "/", "%"};
// Parallel to kOperatorTexts. Level 0 is reduced first, so assignment comes last.
const int kOperatorLevels[] = {2, 1, 1, 0, 0, 0};
// The position in this list is cast to CodeStatus, so the order must match that enum; the two
// tables of bounds below use the same index.
const char* const kStatusNames[] = {"v1",    "v2",  "v3",  "v4",   "v5",   "v6",   "v7",   "v8",
                                    "hp",    "sp",  "mhp", "msp",  "cid",  "z",    "mark", "sight",
                                    "power", "imp", "def", "impd", "stop", "getsc"};
const std::int32_t kStatusMin[] = {
    -999999, -999999, -999999, -999999, -999999, -999999, -999999, -999999, 0, 0, 1,
    1,       0,       0,       0,       0,       -999999, -20,     0,       0, 0, -999999};
// The zeros for hp and sp are only placeholders; MakeToken puts the character's current maximum in
// their place.
const std::int32_t kStatusMax[] = {999999, 999999, 999999, 999999, 999999, 999999, 999999, 999999,
                                   0,      0,      999999, 999999, 99,     7,      119,    40,
                                   999999, 20,     999999, 20,     200,    999999};
const char* const kSystemNames[] = {"time", "scrlx", "scrly", "score", "life"};
const std::int32_t kSystemMin[] = {0, -480, -480, 0, 0};
const std::int32_t kSystemMax[] = {999, 480, 480, 999999, 99};

std::string Decimal(std::int32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "%d", v);
  return b;
}

// Leading white space, an optional sign, digits; saturating.
std::int32_t DecimalPrefix(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || (s[i] >= 9 && s[i] <= 13)))
    ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  long long v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    v = v * 10 + (s[i++] - '0');
    // Capping at each digit keeps the next multiplication within 64 bits. The cap is one above the
    // largest positive value so that -2147483648 comes out exactly; a positive number is cut to
    // 2147483647 afterwards.
    if (v > 2147483648LL) v = 2147483648LL;
  }
  if (negative) v = -v;
  if (v > 2147483647LL) v = 2147483647LL;
  return static_cast<std::int32_t>(v);
}

class cReference {
 public:
  cReference(std::int32_t self, cCodeHost& host) : self(self), host(host) {}

  cCodeOutcome Run(std::string_view text) {
    // The text ends at its first NUL, and only what is before it counts toward the length limit.
    std::string program(text.substr(0, text.find('\0')));
    std::int32_t v = 0;
    if (program.size() > 4096)
      Fail(CodeError::kTooLong, "コードの実行: a program longer than 4096 bytes is not run");
    else if (EvaluateText(program, 0, v))
      out.value = v;
    return out;
  }

 private:
  bool Fail(CodeError e, std::string message = {}) {
    out.error = e;
    out.message = std::move(message);
    return false;
  }

  bool EvaluateText(std::string text, int depth, std::int32_t& value) {
    if (depth > 64)
      return Fail(CodeError::kTooDeep,
                  "コードの実行: evaluations nest deeper than 64; the program stops there");
    // w is where the current word starts and c the position being scanned; a "(" opens a group
    // only when both are equal.
    std::size_t w = 0, c = 0;
    for (;;) {
      if (c >= text.size()) return EvaluateFlat(text, value);
      if (text[c] == ' ') {
        w = ++c;
        continue;
      }
      if (text[c] != '(') {
        ++c;
        continue;
      }
      std::size_t m = std::string::npos;
      int nesting = 0;
      for (std::size_t i = c; i < text.size(); ++i) {
        if (text[i] == '(') ++nesting;
        if (text[i] == ')' && --nesting == 0) {
          m = i;
          break;
        }
      }
      // Checked before the word in front is looked at, so "x(1" fails as well although x is no
      // function.
      if (m == std::string::npos) return Fail(CodeError::kMissingParen, "\")\"が見つかりません！");
      if (c == w) {
        std::int32_t v = 0;
        if (!EvaluateText(text.substr(c + 1, m - c - 1), depth + 1, v)) return false;
        text = text.substr(0, c) + Decimal(v) + text.substr(m + 1);
        // Scanning resumes at the start of the word, so the value joins whatever follows it:
        // "(1)2" becomes "12".
        c = w;
        continue;
      }
      const std::string name = text.substr(w, c - w);
      if (name != "rand") {
        // Skips the parentheses without running what is inside; "S(3)" stays one word.
        c = m + 1;
        continue;
      }
      std::vector<std::int32_t> args;
      const std::string inner = text.substr(c + 1, m - c - 1);
      std::size_t start = 0;
      nesting = 0;
      // Runs one step past the end to close the last argument. Empty parentheses thus yield one
      // argument of value 0, and "rand()" fails on the count.
      for (std::size_t i = 0; i <= inner.size(); ++i) {
        if (i < inner.size() && inner[i] == '(') ++nesting;
        if (i < inner.size() && inner[i] == ')') --nesting;
        if (i == inner.size() || (inner[i] == ',' && nesting == 0)) {
          std::int32_t v = 0;
          if (!EvaluateText(inner.substr(start, i - start), depth + 1, v)) return false;
          args.push_back(v);
          start = i + 1;
        }
      }
      if (args.size() != 2)
        return Fail(CodeError::kFunctionArgs, "関数 " + name + " の引数が不正です！");
      const std::int32_t v = host.RandomRange(args[0], args[1]);
      text = text.substr(0, w) + Decimal(v) + text.substr(m + 1);
      c = w;
    }
  }

  bool MakeToken(const std::string& word, cToken& t) {
    std::string object = "my";
    std::size_t start = 0;
    // Checks each prefix but keeps only the last, so "my.tg1.hp" means tg1, while "tg2.x.hp" fails
    // on "x." before the slot is looked at.
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (word[i] != '.') continue;
      const std::string prefix = word.substr(start, i - start);
      if (prefix != "my" && prefix != "tg" && prefix != "tg1" && prefix != "tg2" &&
          prefix != "tg3" && prefix != "tg4" && prefix != "pl" && prefix != "sys")
        return Fail(CodeError::kUnknownObject,
                    "オブジェクト \"" + Cp932ToUtf8(prefix) + ".\" が認識できません！");
      object = prefix;
      start = i + 1;
    }
    const std::string name = word.substr(start);
    // Operators are recognised before the object is resolved, so "tg2.+" is an operator even when
    // that slot is empty.
    for (int op = 0; op < 6; ++op)
      if (name == kOperatorTexts[op]) {
        t.kind = kOperator;
        t.value = op;
        return true;
      }
    std::int32_t owner = kNoCodeChara;
    if (object == "my") owner = self;
    if (object == "tg" || object == "tg1") owner = host.Target(self, 0);
    if (object == "tg2") owner = host.Target(self, 1);
    if (object == "tg3") owner = host.Target(self, 2);
    if (object == "tg4") owner = host.Target(self, 3);
    // Applies to whatever name follows, so even the plain number in "tg2.5" fails on an empty
    // slot.
    if (object.substr(0, 2) == "tg" && owner == kNoCodeChara) return Fail(CodeError::kEmptySlot);
    if (object == "pl") {
      owner = host.Hero();
      if (owner == kNoCodeChara)
        return Fail(CodeError::kObjectSetting, "オブジェクトの設定エラー!");
    }
    if (!name.empty() && (name[0] == 'C' || name[0] == 'S')) {
      t.kind = kVariable;
      t.variable = name[0];
      t.number = DecimalPrefix(name.substr(1));
      if (t.variable == 'C') {
        // The host sees the number as written and can report it; only then is a bad one replaced
        // by 0, the variable a later assignment writes.
        t.value = host.CommonVariable(t.number);
        if (t.number < 0 || t.number > 1000) t.number = 0;
      } else {
        t.value = host.StageVariable(t.number);
        if (t.number < 0 || t.number > 999) t.number = 0;
      }
      t.min = -999999;
      t.max = 999999;
      return true;
    }
    for (int s = 0; s < 22; ++s) {
      if (name != kStatusNames[s]) continue;
      if (object == "sys") return Fail(CodeError::kObjectSetting, "オブジェクトの設定エラー!");
      t.kind = kStatus;
      t.status = s;
      t.owner = owner;
      t.value = host.Status(owner, static_cast<CodeStatus>(s));
      t.min = kStatusMin[s];
      t.max = kStatusMax[s];
      // Read together with the word. A group that changes the maximum has already run by now, and
      // its new value is the bound.
      if (s == 8) t.max = host.Status(owner, CodeStatus::kMaxHp);
      if (s == 9) t.max = host.Status(owner, CodeStatus::kMaxSp);
      return true;
    }
    for (int s = 0; s < 5; ++s) {
      if (name != kSystemNames[s]) continue;
      t.kind = kSystem;
      t.system = s;
      t.value = host.System(static_cast<CodeSystem>(s));
      t.min = kSystemMin[s];
      t.max = kSystemMax[s];
      if (s == 4 && t.value == 999999) {
        t.value = 100;
        // Equal bounds turn any assigned value back into 999999, so unlimited lives stay unlimited
        // although they read as 100.
        t.min = t.max = 999999;
      }
      return true;
    }
    t.kind = kConst;
    t.value = DecimalPrefix(name);
    return true;
  }

  bool EvaluateFlat(const std::string& text, std::int32_t& value) {
    // All words are read before the first operator runs, so an assignment in this text does not
    // change the value of a word further right.
    std::vector<cToken> list;
    std::size_t i = 0;
    while (i < text.size()) {
      if (text[i] == ' ') {
        ++i;
        continue;
      }
      std::size_t end = text.find(' ', i);
      if (end == std::string::npos) end = text.size();
      cToken t;
      if (!MakeToken(text.substr(i, end - i), t)) return false;
      list.push_back(t);
      i = end;
    }
    bool reduced = false;
    std::int32_t last = 0;
    for (int level = 0; level < 3; ++level) {
      for (std::size_t k = 0; k < list.size(); ++k) {
        if (list[k].kind != kOperator || kOperatorLevels[list[k].value] != level) continue;
        if (k == 0 || k + 1 >= list.size())
          return Fail(CodeError::kOperator, "演算子のエラー（未定義？）");
        std::int32_t r = 0;
        if (!Apply(list[k - 1], list[k].value, list[k + 1], text, r)) return false;
        // A result is a plain constant without a target, so it cannot be assigned to.
        cToken result;
        result.value = r;
        list[k - 1] = result;
        // Removes the operator and its right operand, or with ShortReduce the operator alone,
        // which leaves that operand for the next operator.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(k),
                   list.begin() + static_cast<std::ptrdiff_t>(k + (host.ShortReduce() ? 1 : 2)));
        last = r;
        reduced = true;
        // The loop's increment wraps this to 0. Restarting there makes operators of one level
        // group from the left: "10 - 4 - 3" is 6 - 3.
        k = static_cast<std::size_t>(-1);  // from the left again
      }
    }
    // The latest result wins over words left standing, so "1 + 2 7" gives 3. Without any operator
    // the last word counts, and an empty text is 0.
    value = reduced ? last : list.empty() ? 0 : list.back().value;
    return true;
  }

  bool Apply(const cToken& l, int op, const cToken& r, const std::string& text,
             std::int32_t& result) {
    // In 64 bits no operation here can overflow, not even -2147483648 / -1; the casts then cut the
    // result to 32 bits, so 2147483647 + 1 becomes -2147483648.
    const long long a = l.value, b = r.value;
    switch (op) {
      case 0:
        return Assign(l, r.value, result);
      case 1:
        result = static_cast<std::int32_t>(static_cast<std::uint32_t>(a + b));
        return true;
      case 2:
        result = static_cast<std::int32_t>(static_cast<std::uint32_t>(a - b));
        return true;
      case 3:
        result = static_cast<std::int32_t>(static_cast<std::uint64_t>(a * b));
        return true;
      default:
        if (b == 0)
          return Fail(CodeError::kDivideByZero, "0除算が行われました！(" + Cp932ToUtf8(text) + ")");
        result = static_cast<std::int32_t>(static_cast<std::uint32_t>(op == 4 ? a / b : a % b));
        return true;
    }
  }

  bool Assign(const cToken& l, std::int32_t v, std::int32_t& result) {
    if (l.kind == kConst || l.kind == kOperator)
      return Fail(CodeError::kBadTarget, "代入先が不正です！");
    if (v < l.min)
      v = l.min;
    else if (v > l.max)
      v = l.max;
    result = v;
    if (l.kind == kVariable) {
      if (l.variable == 'C')
        host.SetCommonVariable(l.number, v);
      else
        host.SetStageVariable(l.number, v);
    } else if (l.kind == kSystem) {
      host.SetSystem(static_cast<CodeSystem>(l.system), v);
    } else {
      host.SetStatus(l.owner, static_cast<CodeStatus>(l.status), v);
      // Only another character's HP falling below 1 asks for the check; a program that empties its
      // own HP does not.
      if (l.status == 8 && l.owner != self && v < 1) host.RequestHpCheck();
      if (l.status == 10 || l.status == 11) {
        const CodeStatus gauge = l.status == 10 ? CodeStatus::kHp : CodeStatus::kSp;
        // A new maximum pulls its gauge into 1 to v: HP 50 under a maximum of 30 becomes 30, and
        // HP 0 becomes 1. It is written back even when it already fits, which adds a log line.
        std::int32_t g = host.Status(l.owner, gauge);
        if (g < 1)
          g = 1;
        else if (g > v)
          g = v;
        host.SetStatus(l.owner, gauge, g);
      }
    }
    return true;
  }

  std::int32_t self;
  cCodeHost& host;
  cCodeOutcome out;
};

}  // namespace

cCodeOutcome ReferenceEvaluateCode(std::string_view text, std::int32_t self, cCodeHost& host) {
  return cReference(self, host).Run(text);
}

}  // namespace vex::test
