/*
 * Runs compiled programs against the world behind cCodeHost. A node works in three passes over its
 * own frame of slots: the steps (groups, rand and errors found at compile time), then the words,
 * whose values are read into slots, then the reductions, which combine slots and store
 * assignments. A failing pass stops the whole program. The slot stack and its top live in the
 * host's cache, so nested nodes and nested programs place their frames above the current one.
 * RunCode adds the error report and the gauge changes.
 */
#include "flow/code_eval.h"

#include <cstdio>

#include "core/cp932.h"
#include "core/numeric.h"
#include "core/report_log.h"

namespace vex {

namespace {

bool IsPlace(cCodeWord::Kind kind) {
  return kind == cCodeWord::kCommon || kind == cCodeWord::kStage || kind == cCodeWord::kStatus ||
         kind == cCodeWord::kSystem;
}

std::string Decimal(std::int32_t v) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", v);
  return buffer;
}

std::int32_t WrappingDifference(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Walks a compiled program. Frames are addressed by index: a host call may
// run another program on the same stack.
class cCodeEvaluator {
 public:
  cCodeEvaluator(const cCodeProgram& program, std::int32_t self, cCodeHost& host)
      : p(program), self(self), host(host), cache(host.Cache()) {}

  cCodeOutcome Run() {
    const std::int32_t base = cache.Top();
    // The compiled root node already counts its deepest chain of children, so the stack is sized
    // once here and the program's own nodes need no further growth.
    const auto need = static_cast<std::size_t>(base + p.nodes[0].stackSize);
    if (cache.Stack().size() < need) cache.Stack().resize(need);
    std::int32_t value = 0;
    if (Node(0, value)) outcome.value = value;
    cache.Top() = base;
    return std::move(outcome);
  }

 private:
  cCodeSlot& Slot(std::int32_t i) { return cache.Stack()[static_cast<std::size_t>(i)]; }

  static cCodeSlot Constant(std::int32_t v) {
    cCodeSlot s;
    s.value = v;
    return s;
  }

  // Returns false so that a caller can return the call itself and pass the stop up through every
  // enclosing node.
  bool Fail(CodeError error, std::string message = {}) {
    outcome.error = error;
    outcome.message = std::move(message);
    return false;
  }

  bool Node(std::int32_t index, std::int32_t& value) {
    const cCodeNode& n = p.nodes[static_cast<std::size_t>(index)];
    const std::int32_t base = cache.Top();
    // The top moves past this frame first, so that child nodes and programs started by host calls
    // take slots above it. It goes back after a failure too.
    cache.Top() = base + n.frameSize;
    bool ok = Steps(n, base) && Words(n, base) && Reductions(n, base);
    if (ok) value = n.valueSlot < 0 ? 0 : Slot(base + n.valueSlot).value;
    cache.Top() = base;
    return ok;
  }

  bool Steps(const cCodeNode& n, std::int32_t base) {
    for (std::int32_t k = 0; k < n.steps.count; ++k) {
      const cCodeStep& step = p.steps[static_cast<std::size_t>(n.steps.begin + k)];
      std::int32_t v = 0;
      switch (step.kind) {
        case cCodeStep::kGroup:
          if (!Node(step.first, v)) return false;
          break;
        case cCodeStep::kRand: {
          std::int32_t bounds[2] = {0, 0};
          // All arguments are evaluated before their number is checked, so their assignments
          // happen, and an error inside one of them comes before the count error. Only the first
          // two values are kept.
          for (std::int32_t j = 0; j < step.count; ++j) {
            if (!Node(p.argNodes[static_cast<std::size_t>(step.first + j)], v)) return false;
            if (j < 2) bounds[j] = v;
          }
          if (step.count != 2)
            return Fail(CodeError::kFunctionArgs, "関数 rand の引数が不正です！");
          v = host.RandomRange(bounds[0], bounds[1]);
          break;
        }
        case cCodeStep::kFail:
          return Fail(step.error, StepMessage(step.error));
      }
      Slot(base + k) = Constant(v);
    }
    return true;
  }

  static std::string StepMessage(CodeError error) {
    switch (error) {
      case CodeError::kMissingParen:
        return "\")\"が見つかりません！";
      case CodeError::kTooDeep:
        return FormatText("コードの実行: evaluations nest deeper than %d; the program stops there",
                          kMaxCodeDepth);
      case CodeError::kTooLong:
        return FormatText("コードの実行: a program longer than %zu bytes is not run",
                          kMaxCodeLength);
      default:
        return {};
    }
  }

  bool Resolve(CodeObject object, std::int32_t& owner) {
    switch (object) {
      case CodeObject::kSelf:
        owner = self;
        return true;
      case CodeObject::kTarget1:
      case CodeObject::kTarget2:
      case CodeObject::kTarget3:
      case CodeObject::kTarget4:
        // Relies on the target enumerators being consecutive: kTarget1 to kTarget4 become slots 0
        // to 3.
        owner =
            host.Target(self, static_cast<int>(object) - static_cast<int>(CodeObject::kTarget1));
        return owner != kNoCodeChara || Fail(CodeError::kEmptySlot);
      case CodeObject::kHero:
        owner = host.Hero();
        return owner != kNoCodeChara || Fail(CodeError::kObjectSetting, ObjectSettingMessage());
      case CodeObject::kSystem:
        owner = kNoCodeChara;
        return true;
    }
    return true;
  }

  static std::string ObjectSettingMessage() { return "オブジェクトの設定エラー!"; }
  static std::string UnknownObjectMessage(std::string_view prefix) {
    return "オブジェクト \"" + Cp932ToUtf8(prefix) + ".\" が認識できません！";
  }

  // Reads the words after the steps but before any reduction. With C1 at 2, "C1 + (C1 = 5)" gives
  // 10, because the group has stored 5 by the time the word C1 is read.
  bool Words(const cCodeNode& n, std::int32_t base) {
    const std::int32_t holes = n.steps.count;
    for (std::int32_t i = 0; i < n.words.count; ++i) {
      const cCodeWord& w = p.words[static_cast<std::size_t>(n.words.begin + i)];
      cCodeSlot token;
      if (!Token(w, base, token)) return false;
      Slot(base + holes + i) = token;
    }
    return true;
  }

  bool Token(const cCodeWord& w, std::int32_t base, cCodeSlot& token) {
    switch (w.kind) {
      case cCodeWord::kOperator:
        // An operator's slot holds its code, which serves as a number when the operator ends up as
        // an operand. In "3 * - 2" under the normal reduction, the right operand is "-" with code
        // 2, so the result is 6.
        token = Constant(w.code);
        return true;
      case cCodeWord::kHoleNumber:
        token = Constant(HoleNumber(Slot(base + w.number).value, p.Text(w.text)));
        return true;
      case cCodeWord::kHoleBadObject:
        return Fail(CodeError::kUnknownObject,
                    UnknownObjectMessage(Decimal(Slot(base + w.number).value) +
                                         std::string(p.Text(w.text))));
      case cCodeWord::kBadObject:
        return Fail(CodeError::kUnknownObject, UnknownObjectMessage(p.Text(w.text)));
      default:
        break;
    }
    std::int32_t owner = kNoCodeChara;
    // The object is resolved whatever the word's kind, so even "tg2.5" fails when that target slot
    // is empty.
    if (!Resolve(w.object, owner)) return false;
    token.kind = w.kind;
    token.code = w.code;
    switch (w.kind) {
      case cCodeWord::kNoCharacter:
        return Fail(CodeError::kObjectSetting, ObjectSettingMessage());
      case cCodeWord::kConstant:
        token = Constant(w.number);
        return true;
      case cCodeWord::kCommon:
        token.value = host.CommonVariable(w.number);
        // The host is asked for the number as written, but a number outside the table gets place
        // 0, so an assignment to it goes to variable 0.
        token.place = w.number >= 0 && w.number < kCommonVariableCount ? w.number : 0;
        token.range = {-999999, 999999};
        return true;
      case cCodeWord::kStage:
        token.value = host.StageVariable(w.number);
        token.place = w.number >= 0 && w.number < kCodeStageVariableCount ? w.number : 0;
        token.range = {-999999, 999999};
        return true;
      case cCodeWord::kStatus: {
        const auto status = static_cast<CodeStatus>(w.code);
        token.place = owner;
        token.value = host.Status(owner, status);
        token.range = CodeStatusRange(status);
        // HP and SP are limited by their owner's maximum as it stands when the word is read; an
        // assignment later in the node clamps to this saved range.
        if (status == CodeStatus::kHp) token.range.max = host.Status(owner, CodeStatus::kMaxHp);
        if (status == CodeStatus::kSp) token.range.max = host.Status(owner, CodeStatus::kMaxSp);
        return true;
      }
      case cCodeWord::kSystem: {
        const auto which = static_cast<CodeSystem>(w.code);
        token.value = host.System(which);
        token.range = CodeSystemRange(which);
        // Unlimited lives read as kUnlimitedLivesRead, while the range of a single value turns
        // whatever is assigned back into kUnlimitedLives.
        if (which == CodeSystem::kLives && token.value == kUnlimitedLives) {
          token.value = kUnlimitedLivesRead;
          token.range = {kUnlimitedLives, kUnlimitedLives};
        }
        return true;
      }
      default:
        return true;
    }
  }

  // The decimal prefix of the hole's value written out and followed by `digits`.
  static std::int32_t HoleNumber(std::int32_t v, std::string_view digits) {
    // For "(0 - 1)5" the value -1 and the digit 5 give -15. The 64-bit magnitude allows the lowest
    // int32 to be negated, and the cap in each round keeps a long run of digits from overflowing.
    std::int64_t magnitude = v < 0 ? -static_cast<std::int64_t>(v) : v;
    for (const char d : digits) {
      magnitude = magnitude * 10 + (d - '0');
      if (magnitude > 2147483648LL) magnitude = 2147483648LL;
    }
    return ClampToInt(v < 0 ? -magnitude : magnitude);
  }

  bool Reductions(const cCodeNode& n, std::int32_t base) {
    for (std::int32_t k = 0; k < n.reductions.count; ++k) {
      const cCodeReduction& r = p.reductions[static_cast<std::size_t>(n.reductions.begin + k)];
      if (r.missing) return Fail(CodeError::kOperator, "演算子のエラー（未定義？）");
      // Copied rather than referenced: Store calls the host, which may run another program and
      // resize the stack.
      const cCodeSlot left = Slot(base + r.left);
      const std::int32_t right = Slot(base + r.right).value;
      std::int32_t result = 0;
      if (r.op == CodeOp::kAssign) {
        if (!IsPlace(left.kind)) return Fail(CodeError::kBadTarget, "代入先が不正です！");
        // The assignment yields the clamped value, not the right operand: "hp = 500" with a
        // maximum of 100 stores 100 and evaluates to 100.
        result = ClampCodeValue(right, left.range);
        Store(left, result);
      } else if (!ApplyCodeArithmetic(r.op, left.value, right, result)) {
        return Fail(CodeError::kDivideByZero,
                    "0除算が行われました！(" + Cp932ToUtf8(FlatText(n, base)) + ")");
      }
      Slot(base + r.result) = Constant(result);
    }
    return true;
  }

  void Store(const cCodeSlot& place, std::int32_t v) {
    switch (place.kind) {
      case cCodeWord::kCommon:
        host.SetCommonVariable(place.place, v);
        break;
      case cCodeWord::kStage:
        host.SetStageVariable(place.place, v);
        break;
      case cCodeWord::kSystem:
        host.SetSystem(static_cast<CodeSystem>(place.code), v);
        break;
      case cCodeWord::kStatus:
        StoreStatus(place.place, static_cast<CodeStatus>(place.code), v);
        break;
      default:
        break;
    }
  }

  void StoreStatus(std::int32_t owner, CodeStatus status, std::int32_t v) {
    host.SetStatus(owner, status, v);
    // Only another character's HP falling below 1 asks for the check; a program that lowers its
    // own character's HP does not request it here.
    if (status == CodeStatus::kHp && owner != self && v < 1) host.RequestHpCheck();
    if (status == CodeStatus::kMaxHp || status == CodeStatus::kMaxSp) {
      // A gauge never stands above its new maximum nor at 0.
      const CodeStatus gauge = status == CodeStatus::kMaxHp ? CodeStatus::kHp : CodeStatus::kSp;
      // The new maximum is already stored, and its range starts at 1, so the limits here are never
      // reversed. With HP 80 and a new maximum of 50, HP becomes 50; an HP of 0 becomes 1.
      host.SetStatus(owner, gauge, ClampCodeValue(host.Status(owner, gauge), {1, v}));
    }
  }

  // The node's text with its holes filled, as the division error shows it.
  std::string FlatText(const cCodeNode& n, std::int32_t base) {
    std::string text;
    // The step slots still hold their values, since reductions write only to the result slots
    // above them. "(2 + 3) / 0" is therefore shown as "5 / 0".
    for (std::int32_t k = 0; k < n.pieces.count; ++k) {
      const cCodePiece& piece = p.pieces[static_cast<std::size_t>(n.pieces.begin + k)];
      text +=
          piece.hole < 0 ? std::string(p.Text(piece.text)) : Decimal(Slot(base + piece.hole).value);
    }
    return text;
  }

  const cCodeProgram& p;
  const std::int32_t self;
  cCodeHost& host;
  cCodeCache& cache;
  cCodeOutcome outcome;
};

}  // namespace

cCodeOutcome EvaluateProgram(const cCodeProgram& program, std::int32_t self, cCodeHost& host) {
  return cCodeEvaluator(program, self, host).Run();
}

cCodeOutcome EvaluateCode(std::string_view text, std::int32_t self, cCodeHost& host) {
  return EvaluateProgram(host.Cache().Program(text, host.ShortReduce()), self, host);
}

bool RunCode(std::string_view text, std::int32_t self, cCodeHost& host) {
  // Read before the run so that the gauges get the net change: HP going from 100 to 70 gives -30,
  // and a change undone within the program counts as 0.
  const std::int32_t hp = host.Status(self, CodeStatus::kHp);
  const std::int32_t sp = host.Status(self, CodeStatus::kSp);
  const cCodeOutcome outcome = EvaluateCode(text, self, host);
  if (!outcome.Ok()) {
    ReportCodeError(outcome);
    return false;
  }
  const std::int32_t hpChange = WrappingDifference(host.Status(self, CodeStatus::kHp), hp);
  const std::int32_t spChange = WrappingDifference(host.Status(self, CodeStatus::kSp), sp);
  if (hpChange != 0 || spChange != 0) host.StartGauges(self, hpChange, spChange);
  return true;
}

void ReportCodeError(const cCodeOutcome& outcome) {
  switch (outcome.error) {
    case CodeError::kNone:
    case CodeError::kEmptySlot:
      return;
    case CodeError::kOperator:
      Trace(outcome.message);
      return;
    case CodeError::kTooDeep:
    case CodeError::kTooLong:
      ReportText(outcome.message);
      return;
    default:
      // The message can quote program text, where "%" is an operator, so it is passed as an
      // argument and not as the format.
      ReportError("%s", outcome.message.c_str());
      return;
  }
}

}  // namespace vex
