#pragma once
// The words of the "コードの実行" language: operators, object prefixes,
// status and system names, and the ranges assignments clamp to.
#include <cstdint>
#include <optional>
#include <string_view>

namespace vex {

// Character statuses a program names ("my.hp"), in the language's numbering.
// Each comment gives the name, the member and the width the world stores it in.
enum class CodeStatus : std::int8_t {
  kVar1 = 0,           // "v1".."v8": character variables 1..8 (int32); kVar1 + k is variable k + 1
  kHp = 8,             // "hp": HP (int32), 0..maxHP
  kSp = 9,             // "sp": SP (int32), 0..maxSP
  kMaxHp = 10,         // "mhp": maxHP (int32)
  kMaxSp = 11,         // "msp": maxSP (int32)
  kCharaId = 12,       // "cid": キャラID (8-bit)
  kLayer = 13,         // "z": Z座標 (8-bit)
  kMark = 14,          // "mark": markNumber (16-bit)
  kSight = 15,         // "sight": 視界範囲 in half blocks (8-bit)
  kBodyPower = 16,     // "power": 体当たりの威力 (int32)
  kBodyImpact = 17,    // "imp": 体当たりの衝撃 (8-bit, signed)
  kDefence = 18,       // "def": 防御力 (int32)
  kImpactResist = 19,  // "impd": 衝撃耐性 (8-bit)
  kStopEase = 20,      // "stop": 止まりやすさ (16-bit)
  kScore = 21,         // "getsc": 倒したら獲得するスコア (int32)
};
inline constexpr int kCodeStatusCount = 22;

// System values a program names ("sys.time").
enum class CodeSystem : std::int8_t {
  kTime = 0,     // "time": seconds left of the time limit; 999 when the stage has none
  kScrollX = 1,  // "scrlx": horizontal auto-scroll speed
  kScrollY = 2,  // "scrly": vertical auto-scroll speed
  kScore = 3,    // "score": the stage score
  kLives = 4,    // "life": lives left as stored; kUnlimitedLives when unlimited
};
inline constexpr int kCodeSystemCount = 5;
inline constexpr std::int32_t kUnlimitedLives = 999999;
// What unlimited lives read as.
inline constexpr std::int32_t kUnlimitedLivesRead = 100;

enum class CodeOp : std::int8_t { kAssign = 0, kAdd = 1, kSub = 2, kMul = 3, kDiv = 4, kMod = 5 };
inline constexpr int kCodeLevels = 3;  // reduced from level 0 (× ÷ %) to level 2 (=)

// What an object prefix ("tg2.") names.
enum class CodeObject : std::int8_t {
  kSelf,
  kTarget1,
  kTarget2,
  kTarget3,
  kTarget4,
  kHero,
  kSystem,
};

struct cCodeRange {
  std::int32_t min = 0, max = 0;
};

inline constexpr int kCommonVariableCount = 1001;
inline constexpr int kCodeStageVariableCount = 1000;

std::optional<CodeOp> FindCodeOperator(std::string_view word);
int CodeOperatorLevel(CodeOp op);
std::optional<CodeObject> FindCodeObject(std::string_view prefix);
std::optional<CodeStatus> FindCodeStatus(std::string_view name);
std::optional<CodeSystem> FindCodeSystem(std::string_view name);

// The range an assignment clamps a status to; "hp" and "sp" give 0..0 here,
// their maximum being the owner's.
cCodeRange CodeStatusRange(CodeStatus status);
// The range of a system value while the lives are limited.
cCodeRange CodeSystemRange(CodeSystem which);

// L op R for the arithmetic operators on wrapping int32; false for a division
// or remainder by 0.
bool ApplyCodeArithmetic(CodeOp op, std::int32_t l, std::int32_t r, std::int32_t& result);

// Clamps to [min, max], the lower bound tested first.
inline std::int32_t ClampCodeValue(std::int32_t v, cCodeRange range) {
  if (v < range.min) return range.min;
  if (v > range.max) return range.max;
  return v;
}

}  // namespace vex
