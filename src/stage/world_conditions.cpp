/*
 * Decides whether one condition holds for a character and answers with a plain true or false.
 * EvaluateCharaCondition picks a routine by the condition's kind, and that routine works out which
 * character or system value is meant before it tests it. Values go through CompareValues, while
 * states and distances are yes/no facts that the comparison may only negate. A left side that
 * names no character or an unknown status makes the condition false, whatever the comparison asks.
 */
#include "stage/world_conditions.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/checked.h"
#include "data/game_progress.h"
#include "data/project.h"
#include "flow/cond_eval.h"
#include "stage/screen_rect.h"
#include "stage/stage_world.h"

namespace vex {

namespace {

enum ConditionKindNo : int {
  kCondCharaVariable = 3,
  kCondStatus = 4,
  kCondOnOff = 5,
  kCondState = 6,
  kCondDistance = 7,
};

// A condition's `target` (and a right side's `rightObject`) naming the system.
constexpr int kSystemTarget = 5;
// Status numbers serve both as cases in CharaStatus or SystemStatus and as row numbers in the
// tables below, so a change to one needs the same change in the other.
constexpr int kStatusCharaVariable = 0;
constexpr int kStatusHP = 1;
constexpr int kStatusSP = 2;
constexpr int kStatusSight = 8;
constexpr int kSystemTime = 0;
constexpr int kSystemLives = 4;
// Unlimited lives count as this many.
constexpr std::int32_t kUnlimitedLivesRead = 100;

// The values a status takes, and the width it is stored and compared in.
struct cStatusRange {
  // Both ends are included. They limit only a right side worked out as a percentage; a plain
  // operand is not clamped to them.
  std::int32_t lo;
  std::int32_t hi;
  // 8 and 16 narrow the value in InWidth; any other number leaves it at 32 bits.
  int bits;
};

// Rows stand in the order of the cases in CharaStatus. EvaluateStatus indexes this without a range
// test of its own, because CharaStatus has by then returned nothing for a number outside 0..14.
constexpr std::array<cStatusRange, 15> kCharaStatuses{{
    {-999999, 999999, 32},  // キャラ変数
    {0, 999999, 32},        // HP
    {0, 999999, 32},        // SP
    {0, 999999, 32},        // 最大HP
    {0, 999999, 32},        // 最大SP
    {0, 99, 8},             // キャラID
    {0, 7, 8},              // Z座標
    {0, 119, 16},           // マーク番号
    {0, 40, 8},             // 視界範囲
    {0, 999999, 32},        // 体当たりの威力
    {-20, 20, 8},           // 体当たりの衝撃
    {0, 999999, 32},        // 防御力
    {0, 20, 8},             // 衝撃耐性
    {0, 200, 16},           // 止まりやすさ
    {0, 999999, 32},        // 倒したら獲得するスコア
}};

// Same arrangement for SystemStatus, numbers 0..4.
constexpr std::array<cStatusRange, 5> kSystemStatuses{{
    {0, 999, 32},     // 時間
    {-480, 480, 32},  // 横スクロール速度
    {-480, 480, 32},  // 縦スクロール速度
    {0, 999999, 32},  // スコア
    {0, 99, 32},      // 残り人数
}};

// Keeps the low bits and reads them as signed, so a value too large for the width wraps: 200 in 8
// bits becomes -56, and 40000 in 16 bits becomes -25536.
std::int32_t InWidth(std::int32_t value, int bits) {
  if (bits == 8) return static_cast<std::int8_t>(value);
  if (bits == 16) return static_cast<std::int16_t>(value);
  return value;
}

// The character in target slot 1..4 of `self`; none for an empty slot.
const cChara* TargetChara(const cChara& self, int slot, const cStageWorld& world) {
  // Slots count from 1 and the array from 0. The caller must have checked the range, since slot 0
  // would turn into a huge index.
  return world.FindChara(self.targetSlots[static_cast<std::size_t>(slot - 1)]);
}

// `target` 0 self, 1..4 a target slot; none for an empty slot or any other value.
const cChara* Subject(const cChara& self, int target, const cStageWorld& world) {
  if (target == 0) return &self;
  if (target >= 1 && target <= kTargetSlots) return TargetChara(self, target, world);
  return nullptr;
}

// Statuses 0 to 2 read the character's own state, the others its type data. `variable` matters for
// status 0 alone. An unknown number gives no value, which EvaluateStatus turns into false.
std::optional<std::int32_t> CharaStatus(const cChara& c, int status, int variable) {
  const cCharaData& t = c.type;
  switch (status) {
    case kStatusCharaVariable:
      return CharaVariable(c, variable);
    case kStatusHP:
      return c.hp;
    case kStatusSP:
      return c.sp;
    case 3:
      return t.maxHP;
    case 4:
      return t.maxSP;
    case 5:
      return t.charaId;
    case 6:
      return t.layer;
    case 7:
      return t.markNumber;
    case kStatusSight:
      return t.sight;
    case 9:
      return t.bodyPower;
    case 10:
      return t.bodyImpact;
    case 11:
      return t.defence;
    case 12:
      return t.impactResist;
    case 13:
      return t.stopEase;
    case 14:
      return t.score;
    default:
      return std::nullopt;
  }
}

// Without a time limit the time reads full on the left and 0 on the right.
std::optional<std::int32_t> SystemStatus(const cStageWorld& world, int status, bool rightSide) {
  switch (status) {
    case kSystemTime:
      // Comparing the time with itself on a stage without a limit therefore sets 999 against 0,
      // and the two sides differ.
      if (world.NoTimeLimit()) return rightSide ? 0 : 999;
      return world.TimeLeft();
    case 1:
      return world.Project().stage.autoScrollXSpeed;
    case 2:
      return world.Project().stage.autoScrollYSpeed;
    case 3:
      return world.StageScore();
    case kSystemLives:
      // 100 lies one above the 99 that the table gives as the highest number of lives, so
      // unlimited lives exceed every ordinary count within that range.
      return world.LivesLeft() == kInfiniteLives ? kUnlimitedLivesRead : world.LivesLeft();
    default:
      return std::nullopt;
  }
}

// `percent` of `maximum`, halves rounded away from zero.
std::int64_t PercentOf(std::int64_t maximum, std::int32_t percent) {
  const std::int64_t scaled = maximum * percent;
  // Division truncates, so the magnitude is rounded first and the sign put back after. 50 percent
  // of 25 is 1250, plus 50 makes 1300, giving 13; -50 percent gives -13.
  const std::int64_t rounded = (std::max(scaled, -scaled) + 50) / 100;
  return scaled < 0 ? -rounded : rounded;
}

// Works out the right side, then the left, and compares them. The left side is a common or stage
// variable when leftKind is 1, and a status when it is 0.
bool EvaluateStatus(const cCondition& c, const cChara& self, cStageWorld& world) {
  // The right side first: a random one is drawn whatever the left side is.
  std::int32_t right = 0;
  switch (c.rightKind) {
    case 0:
      right = c.operand;
      break;
    case 1:
      right = world.RandomRange(c.randomMin, c.randomMax);
      break;
    case 2: {
      std::optional<std::int32_t> value;
      if (c.rightObject == kSystemTarget) {
        value = SystemStatus(world, c.rightStatus, true);
      } else {
        // A right object that is neither the system nor a slot means self. This differs from
        // Subject, where an unknown target gives no character at all.
        const bool slot = c.rightObject >= 1 && c.rightObject <= kTargetSlots;
        const cChara* who = slot ? TargetChara(self, c.rightObject, world) : &self;
        if (!who) return false;
        // On the right, sight can be read only from a character whose isNpc is 0. The left side
        // has no such test.
        if (c.rightStatus == kStatusSight && who->isNpc != 0) return false;
        value = CharaStatus(*who, c.rightStatus, c.index2);
      }
      if (!value) return false;
      right = *value;
      break;
    }
    case 3:
      // index2 is the variable's number here, as it is for a character variable in the case above.
      // Any other rightVarKind leaves the right side at 0 and the comparison still takes place.
      if (c.rightVarKind == 0)
        right = world.CommonVariable(c.index2);
      else if (c.rightVarKind == 1)
        right = world.StageVariable(c.index2);
      break;
    default:
      break;
  }

  if (c.leftKind == 1) {
    std::int32_t left = 0;
    if (c.leftVarKind == 0)
      left = world.CommonVariable(c.index);
    else if (c.leftVarKind == 1)
      left = world.StageVariable(c.index);
    else
      return false;
    // A variable has no maximum to take a percentage of, so the right side becomes 0. Variables
    // are compared in their full 32 bits.
    if (c.percent) right = 0;
    return CompareValues(c.compare, left, right);
  }
  if (c.leftKind != 0) return false;

  std::int32_t left = 0;
  cStatusRange range{};
  // Only HP and SP have a maximum to take a percentage of.
  std::int64_t maximum = 0;
  if (c.target == kSystemTarget) {
    const std::optional<std::int32_t> value = SystemStatus(world, c.statusKind, false);
    if (!value) return false;
    left = *value;
    // SystemStatus gave a value, so the number is known to be inside the table.
    range = kSystemStatuses[static_cast<std::size_t>(c.statusKind)];
  } else {
    const cChara* who = Subject(self, c.target, world);
    if (!who) return false;
    const std::optional<std::int32_t> value = CharaStatus(*who, c.statusKind, c.index);
    if (!value) return false;
    left = *value;
    range = kCharaStatuses[static_cast<std::size_t>(c.statusKind)];
    if (c.statusKind == kStatusHP) maximum = who->type.maxHP;
    if (c.statusKind == kStatusSP) maximum = who->type.maxSP;
  }
  // With a maxHP of 300, a right side of 50 becomes 150; 200 percent of 600000 is cut to 999999. A
  // status without a maximum yields 0, which lies within every range in the tables.
  if (c.percent)
    right = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(PercentOf(maximum, right), range.lo, range.hi));
  // Both sides wrap to the status's width, so an operand that does not fit changes its value: 300
  // against an 8-bit status is compared as 44.
  return CompareValues(c.compare, InWidth(left, range.bits), InWidth(right, range.bits));
}

// The value compared against comes from `index`, not from `operand`. Type fields are passed on as
// stored, without being reduced to 0 or 1.
bool EvaluateOnOff(const cCondition& c, const cChara& self, const cStageWorld& world) {
  std::int32_t value = 0;
  if (c.target == kSystemTarget) {
    if (c.statusKind != 0 && c.statusKind != 1) return false;
    value = world.AutoScrollOn(c.statusKind) ? 1 : 0;
  } else {
    const cChara* who = Subject(self, c.target, world);
    if (!who) return false;
    const cCharaData& t = who->type;
    switch (c.statusKind) {
      case 1:
        value = t.transparent;
        break;
      case 2:
        value = t.fixedDirection;
        break;
      case 3:
        value = t.flyMode;
        break;
      case 4:
        value = t.invincible;
        break;
      case 5:
        value = t.sizeFactor;
        break;
      case 6:
        value = t.syncScroll;
        break;
      default:
        return false;
    }
  }
  return CompareValues(c.compare, value, c.index);
}

// A compare of 1 negates the state and anything else takes it as it is. The early returns come
// before that step, so an unresolved character or unknown state is false even when negated.
bool EvaluateState(const cCondition& c, const cChara& self, const cStageWorld& world) {
  if (c.target < 0 || c.target > kTargetSlots) return false;
  const cChara* who = Subject(self, c.target, world);
  bool state = false;
  switch (c.statusKind) {
    case 0:
    case 1:
    case 2:
    case 3:
      if (!who) return false;
      if (c.statusKind == 0) state = who->direction == 0;
      if (c.statusKind == 1) state = who->direction == 1;
      // A flying character never counts here. A riding one does, even while it is marked as
      // jumping or airborne.
      if (c.statusKind == 2)
        state = !who->flying && (who->riding || (!who->jumping && !who->airborne));
      if (c.statusKind == 3) state = IsOnScreen(*who, world);
      break;
    // A missing character does not return early here: an empty slot counts as not there, so the
    // negated condition is true for it.
    case 4:
      // Self is there while its flows run, whatever its HP says.
      state = c.target == 0 || (who && who->Alive());
      break;
    default:
      return false;
  }
  return c.compare == 1 ? !state : state;
}

// An interval on one axis, ends included.
struct cSpan {
  std::int64_t lo;
  std::int64_t hi;
};

// Which way the judging interval reaches from the own extent.
enum class Reach { Both, Higher, Lower };

// One-way reaches start at the middle of the extent. For start 100, size 32 and distance 16,
// Higher gives 116..148, Lower 84..116 and Both 84..148. An odd size loses its last unit on the
// higher side, since the half is added twice.
cSpan JudgingSpan(std::int64_t start, std::int64_t size, std::int64_t distance, Reach reach) {
  const std::int64_t half = size / 2;
  switch (reach) {
    case Reach::Higher:
      return {start + half, start + half + half + distance};
    case Reach::Lower:
      return {start - distance, start + half};
    case Reach::Both:
    default:
      return {start - distance, start + half + half + distance};
  }
}

// Target 0 means the hero here, not self. Shapes 0 to 2 judge along x, 3 to 5 along y, and 6 takes
// a circle between the two centres.
bool EvaluateDistance(const cCondition& c, const cChara& self, const cStageWorld& world) {
  const cChara* other = c.target == 0 ? &world.Hero() : nullptr;
  if (c.target >= 1 && c.target <= kTargetSlots) other = TargetChara(self, c.target, world);
  if (!other || (c.compare != 0 && c.compare != 1)) return false;
  // `operand` counts in steps of 16 and index2 adds the remainder: 3 and 5 make 53.
  const std::int64_t distance = std::int64_t{c.operand} * 16 + c.index2;
  const cScreenRect mine = ScreenRectOf(self, world);
  const cScreenRect theirs = ScreenRectOf(*other, world);
  const std::size_t otherFacing = other->direction == 1 ? 1 : 0;
  const bool facesRight = self.direction == 1;
  bool within = false;
  if (c.shape == 6) {
    const std::int64_t dx = std::int64_t{theirs.CentreX()} - mine.CentreX();
    const std::int64_t dy = std::int64_t{theirs.CentreY()} - mine.CentreY();
    // Squares are compared, so no root is needed: 30 across and 40 down is within 50. The sign is
    // tested first because a negative distance would square to a positive one.
    within = distance >= 0 && dx * dx + dy * dy <= distance * distance;
  } else if (c.shape >= 0 && c.shape <= 5) {
    const bool onX = c.shape <= 2;
    Reach reach = Reach::Both;
    const int side = c.shape % 3;  // 0 both ways, 1 forward, 2 backward
    // Forward while facing right and backward while facing left both lead to higher coordinates.
    // The vertical shapes use the same rule, so forward means larger y when self faces right.
    if (side != 0) reach = (side == 1) == facesRight ? Reach::Higher : Reach::Lower;
    cSpan judge{};
    cSpan span{};
    if (onX) {
      judge = JudgingSpan(mine.left, mine.width, distance, reach);
      const std::int32_t t = other->boxOffsetX[otherFacing];
      // The other's extent shrinks by the same offset at both ends: 200 to 232 with an offset of 4
      // becomes 204 to 228.
      span = {std::int64_t{theirs.left} + t, std::int64_t{theirs.Right()} - t};
    } else {
      judge = JudgingSpan(mine.top, mine.height, distance, reach);
      const std::int32_t t = other->boxOffsetY[otherFacing];
      span = {std::int64_t{theirs.top} + t, std::int64_t{theirs.Bottom()} - t};
      // A hit box that stops short of the picture's foot keeps the foot.
      const bool alwaysNarrow = world.Project().systemData.sysFlag733 != 0;
      // With height 20, offset 4 and a picture 32 high, 25 is less than 32, so the lower end is
      // not trimmed.
      if (!alwaysNarrow && std::int64_t{other->height} + t + 1 < theirs.height)
        span.hi = theirs.Bottom();
    }
    // The ends belong to both intervals, so merely touching counts as within.
    within = span.hi >= judge.lo && span.lo <= judge.hi;
  } else {
    return false;
  }
  return c.compare == 0 ? within : !within;
}

}  // namespace

std::int32_t CharaVariable(const cChara& c, std::int64_t number) {
  if (number >= 0 && number < kCharaVariables) return c.charVars[static_cast<std::size_t>(number)];
  ReportAccessFault(
      detail::FormatAccessFault('V', number, c.charVars.size(), sizeof(std::int32_t)));
  return c.charVars[0];
}

bool EvaluateCharaCondition(const cCondition& condition, const cChara& self, cStageWorld& world) {
  switch (condition.kind) {
    // This kind reads self's variable whatever `target` says.
    case kCondCharaVariable:
      return CompareValues(condition.compare, CharaVariable(self, condition.index),
                           condition.operand);
    case kCondStatus:
      return EvaluateStatus(condition, self, world);
    case kCondOnOff:
      return EvaluateOnOff(condition, self, world);
    case kCondState:
      return EvaluateState(condition, self, world);
    case kCondDistance:
      return EvaluateDistance(condition, self, world);
    default:
      return false;
  }
}

}  // namespace vex
