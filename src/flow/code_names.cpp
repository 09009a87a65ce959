/*
 * Holds the vocabulary of the language: operator, object, status and system names, the range of
 * each assignable value, and the arithmetic. The compiler uses the lookups to classify words, and
 * the evaluator uses the ranges and ApplyCodeArithmetic. Lookups match the whole word and its
 * case, and give nullopt for an unknown one.
 */
#include "flow/code_names.h"

#include <array>
#include <limits>

namespace vex {

namespace {

constexpr std::array<std::string_view, 6> kOperators = {"=", "+", "-", "*", "/", "%"};
// Parallel to kOperators. Lower levels are reduced first: "*", "/" and "%", then "+" and "-", and
// "=" last, so a right side is worked out before it is assigned.
constexpr std::array<int, 6> kLevels = {2, 1, 1, 0, 0, 0};

struct cObjectName {
  std::string_view name;
  CodeObject object;
};
constexpr std::array<cObjectName, 8> kObjects = {{
    {"my", CodeObject::kSelf},
    {"tg", CodeObject::kTarget1},
    {"tg1", CodeObject::kTarget1},
    {"tg2", CodeObject::kTarget2},
    {"tg3", CodeObject::kTarget3},
    {"tg4", CodeObject::kTarget4},
    {"pl", CodeObject::kHero},
    {"sys", CodeObject::kSystem},
}};

// The position in this table is the enumerator's value, so names, ranges and CodeStatus must keep
// the same order. The system tables below follow the same rule.
constexpr std::array<std::string_view, kCodeStatusCount> kStatusNames = {
    "v1",  "v2",  "v3", "v4",   "v5",    "v6",    "v7",  "v8",  "hp",   "sp",   "mhp",
    "msp", "cid", "z",  "mark", "sight", "power", "imp", "def", "impd", "stop", "getsc"};

constexpr std::int32_t kBig = 999999;
// The zero maximum of hp and sp is not used as a limit: the evaluator puts the owner's mhp or msp
// in its place.
constexpr std::array<cCodeRange, kCodeStatusCount> kStatusRanges = {{
    {-kBig, kBig}, {-kBig, kBig}, {-kBig, kBig}, {-kBig, kBig},  // v1..v4
    {-kBig, kBig}, {-kBig, kBig}, {-kBig, kBig}, {-kBig, kBig},  // v5..v8
    {0, 0},        {0, 0},                                 // hp, sp: up to the owner's maximum
    {1, kBig},     {1, kBig},                              // mhp, msp
    {0, 99},       {0, 7},        {0, 119},      {0, 40},  // cid, z, mark, sight
    {-kBig, kBig}, {-20, 20},     {0, kBig},     {0, 20},  // power, imp, def, impd
    {0, 200},      {-kBig, kBig},                          // stop, getsc
}};

constexpr std::array<std::string_view, kCodeSystemCount> kSystemNames = {"time", "scrlx", "scrly",
                                                                         "score", "life"};
constexpr std::array<cCodeRange, kCodeSystemCount> kSystemRanges = {
    {{0, 999}, {-480, 480}, {-480, 480}, {0, kBig}, {0, 99}}};

}  // namespace

std::optional<CodeOp> FindCodeOperator(std::string_view word) {
  for (std::size_t i = 0; i < kOperators.size(); ++i)
    if (word == kOperators[i]) return static_cast<CodeOp>(i);
  return std::nullopt;
}

int CodeOperatorLevel(CodeOp op) {
  return kLevels[static_cast<std::size_t>(op)];
}

std::optional<CodeObject> FindCodeObject(std::string_view prefix) {
  for (const cObjectName& o : kObjects)
    if (prefix == o.name) return o.object;
  return std::nullopt;
}

std::optional<CodeStatus> FindCodeStatus(std::string_view name) {
  for (std::size_t i = 0; i < kStatusNames.size(); ++i)
    if (name == kStatusNames[i]) return static_cast<CodeStatus>(i);
  return std::nullopt;
}

std::optional<CodeSystem> FindCodeSystem(std::string_view name) {
  for (std::size_t i = 0; i < kSystemNames.size(); ++i)
    if (name == kSystemNames[i]) return static_cast<CodeSystem>(i);
  return std::nullopt;
}

cCodeRange CodeStatusRange(CodeStatus status) {
  return kStatusRanges[static_cast<std::size_t>(status)];
}

cCodeRange CodeSystemRange(CodeSystem which) {
  return kSystemRanges[static_cast<std::size_t>(which)];
}

// Returns false only for a zero divisor, leaving result untouched. Sums, differences and products
// are computed unsigned so that they wrap: 2147483647 + 1 gives -2147483648.
bool ApplyCodeArithmetic(CodeOp op, std::int32_t l, std::int32_t r, std::int32_t& result) {
  const auto ul = static_cast<std::uint32_t>(l);
  const auto ur = static_cast<std::uint32_t>(r);
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  switch (op) {
    case CodeOp::kAdd:
      result = static_cast<std::int32_t>(ul + ur);
      return true;
    case CodeOp::kSub:
      result = static_cast<std::int32_t>(ul - ur);
      return true;
    case CodeOp::kMul:
      result = static_cast<std::int32_t>(ul * ur);
      return true;
    case CodeOp::kDiv:
      if (r == 0) return false;
      // The lowest int32 divided by -1 does not fit and would be undefined, so it yields itself.
      // Other quotients round toward zero: -7 / 2 is -3.
      result = (l == kMin && r == -1) ? kMin : l / r;
      return true;
    case CodeOp::kMod:
      if (r == 0) return false;
      // Any remainder by -1 is 0; answering directly avoids the same overflow for the lowest
      // int32.
      result = r == -1 ? 0 : l % r;
      return true;
    case CodeOp::kAssign:
      break;
  }
  // The evaluator handles assignment before it calls here, so this result is only a defined
  // fallback.
  result = 0;
  return true;
}

}  // namespace vex
