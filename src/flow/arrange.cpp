/*
 * Rewrites single parameters of a flow command in place, one list entry at a time. For an entry
 * whose command number matches, FieldOf finds the member and its bounds, Operand fetches the
 * second value, and ApplyStatusOperator combines that with the current value. The result is stored
 * through cField and mixed into the returned fingerprint. An entry that fails at one of these
 * steps is skipped without stopping the list. Because the writes go straight into the command, a
 * later entry for the same parameter starts from the earlier one's result.
 */
#include "flow/arrange.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <type_traits>
#include <variant>

#include "flow/exec_context.h"
#include "flow/flow.h"
#include "flow/status_host.h"
#include "flow/status_math.h"

namespace vex {

namespace {

constexpr std::int64_t kBig = 999999;
// Limits block counts as well as dot offsets, although a block is far larger than a dot.
constexpr std::int64_t kPixels = 640;
constexpr std::int64_t kAngle = 7200;
// Odd, so multiplying modulo 2 to the 64th loses no information. A different value changes the
// fingerprints and with them the state hash.
constexpr std::uint64_t kMix = 0x100000001b3ULL;

// One arrangeable member of a command, with the bounds it is held to (never
// beyond its width).
class cField {
 public:
  // Keeps a pointer, so the command must outlive the field and its params list must not be resized
  // meanwhile. The bounds are cut to what the member's type can hold: -999999 to 999999 on a
  // 16-bit member becomes -32768 to 32767.
  template <class T>
  cField(T& member, std::int64_t min, std::int64_t max)
      : member(&member),
        range{std::max<std::int64_t>(min, std::numeric_limits<T>::min()),
              std::min<std::int64_t>(max, std::numeric_limits<T>::max())} {}

  std::int32_t Get() const {
    return std::visit([](const auto* m) { return static_cast<std::int32_t>(*m); }, member);
  }
  // `v` is inside the range, so it fits the member.
  void Set(std::int32_t v) const {
    // The cast does not check: a value too wide for the member would be stored changed, so callers
    // must hold to Range() first.
    std::visit([v](auto* m) { *m = static_cast<std::remove_pointer_t<decltype(m)>>(v); }, member);
  }
  cStatusRange Range() const { return range; }

 private:
  std::variant<std::int8_t*, std::int16_t*, std::int32_t*> member;
  cStatusRange range;
};

// An index has a meaning only together with its command: index 0 is a target offset for a straight
// move, but extra for homing and distance for a warp.
std::optional<cField> MoveField(cEdMove& m, int command, int index) {
  switch (command) {
    case kCmdStraightMove:
    case kCmdChargeMove:
      switch (index) {
        case 0:
          return cField(m.targetXbl, -kPixels, kPixels);
        case 1:
          return cField(m.targetXdot, -kPixels, kPixels);
        case 2:
          return cField(m.targetYbl, -kPixels, kPixels);
        case 3:
          return cField(m.targetYdot, -kPixels, kPixels);
        case 4:
          return cField(m.angle, -kAngle, kAngle);
        case 5:
          return cField(m.anglePerClone, -kAngle, kAngle);
        default:
          return std::nullopt;
      }
    case kCmdHomingMove:
      switch (index) {
        case 0:
          return cField(m.extra, 0, 10);
        case 1:
          return cField(m.extraPerClone, 0, 10);
        case 2:
          return cField(m.targetXbl, -kPixels, kPixels);
        case 3:
          return cField(m.targetXdot, -kPixels, kPixels);
        case 4:
          return cField(m.targetYbl, -kPixels, kPixels);
        case 5:
          return cField(m.targetYdot, -kPixels, kPixels);
        default:
          return std::nullopt;
      }
    case kCmdWarp:
      switch (index) {
        case 0:
          return cField(m.distance, 0, 64);
        case 1:
          return cField(m.distancePerClone, -40, 40);
        case 2:
          // Here both block offsets come before the dot offsets, while the other moves pair blocks
          // and dots per axis. Indices 3 and 4 are therefore swapped compared with a straight
          // move.
          return cField(m.targetXbl, -kPixels, kPixels);
        case 3:
          return cField(m.targetYbl, -kPixels, kPixels);
        case 4:
          return cField(m.targetXdot, -kPixels, kPixels);
        case 5:
          return cField(m.targetYdot, -kPixels, kPixels);
        default:
          return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

// The formation values of the shot data have no bounds of their own here
// beyond their width.
constexpr std::int64_t kOpen = std::numeric_limits<std::int32_t>::max();

std::optional<cField> ShotField(cEdShot& s, int index) {
  // The two runs of three array elements are taken out before the switch: index 3 is
  // formationArgs[1] and index 16 is moveArgs[1]. The switch covers the remaining indices up to
  // 28.
  if (index >= 2 && index <= 4) return cField(s.formationArgs[index - 2], 0, kOpen);
  if (index >= 15 && index <= 17) return cField(s.moveArgs[index - 15], 0, kOpen);
  switch (index) {
    case 0:
      return cField(s.picture, 1, 120);
    case 1:
      return cField(s.layer, 0, 7);
    case 5:
      return cField(s.count, 1, 127);
    case 6:
      return cField(s.clonesPerShot, 0, 20);
    case 7:
      return cField(s.angleOffset, -kAngle, kAngle);
    case 8:
      return cField(s.angleOffsetPerClone, -kAngle, kAngle);
    case 9:
      return cField(s.spreadAngle, 0, 180);
    case 10:
      return cField(s.offsetX, -kPixels, kPixels);
    case 11:
      return cField(s.offsetXPerClone, -kPixels, kPixels);
    case 12:
      return cField(s.offsetY, -kPixels, kPixels);
    case 13:
      return cField(s.offsetYPerClone, -kPixels, kPixels);
    case 14:
      return cField(s.force, 0, 7);
    case 18:
      return cField(s.speed, -200, 200);
    case 19:
      return cField(s.speedPerClone, -200, 200);
    case 20:
      return cField(s.accel, -200, 200);
    case 21:
      return cField(s.accelPerClone, -200, 200);
    case 22:
      return cField(s.range, 0, 64);
    case 23:
      return cField(s.rangePerClone, -40, 40);
    case 24:
      return cField(s.lifeTime, 1, 999);
    case 25:
      return cField(s.lifeTimePerClone, -99, 99);
    case 26:
      return cField(s.vanishValue, 1, 9);
    case 27:
      return cField(s.power, -kBig, kBig);
    case 28:
      return cField(s.impact, -20, 20);
    default:
      return std::nullopt;
  }
}

// These commands keep their values in the same record as a shot, but number them differently and
// may hold them to other bounds. The count, for example, is index 3 for blocks, 5 for characters
// and 4 for items.
std::optional<cField> SwordOrSummonField(cEdShot& s, int command, int index) {
  switch (command) {
    case kCmdSword:
      if (index == 0) return cField(s.force, 0, 7);
      if (index == 1) return cField(s.layer, 0, 7);
      if (index == 2) return cField(s.power, -kBig, kBig);
      if (index == 3) return cField(s.impact, -20, 20);
      return std::nullopt;
    case kCmdSummonBlock:
      if (index >= 0 && index <= 2) return cField(s.formationArgs[index], 0, kOpen);
      if (index == 3) return cField(s.count, 1, 127);
      if (index == 4) return cField(s.offsetX, -kPixels, kPixels);
      if (index == 5) return cField(s.offsetY, -kPixels, kPixels);
      return std::nullopt;
    case kCmdSummonChara:
      // The summon commands hold range to 1 to 9999, where a shot allows 0 to 64.
      if (index == 0) return cField(s.range, 1, 9999);
      if (index == 1) return cField(s.force, 0, 7);
      if (index >= 2 && index <= 4) return cField(s.formationArgs[index - 2], 0, kOpen);
      if (index == 5) return cField(s.count, 1, 127);
      if (index == 6) return cField(s.offsetX, -kPixels, kPixels);
      if (index == 7) return cField(s.offsetY, -kPixels, kPixels);
      return std::nullopt;
    case kCmdSummonItem:
      if (index == 0) return cField(s.range, 1, 9999);
      if (index >= 1 && index <= 3) return cField(s.formationArgs[index - 1], 0, kOpen);
      if (index == 4) return cField(s.count, 1, 127);
      if (index == 5) return cField(s.offsetX, -kPixels, kPixels);
      if (index == 6) return cField(s.offsetY, -kPixels, kPixels);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// A parameter of the params list: its position and bounds.
struct cParamSlot {
  // Index into the command's params; a negative one marks "no such parameter".
  int position;
  std::int64_t min, max;
};

// Maps a parameter index to a place in params. The order of each braced list is the index itself,
// so inserting a slot in the middle would shift the meaning of stored entries. For kCmdStageClear,
// index 1 picks {6, 0, 999}: params[6], held to 0 to 999.
std::optional<cParamSlot> ParamSlot(int command, int index) {
  static constexpr cParamSlot kNone{-1, 0, 0};
  const auto pick = [index](std::initializer_list<cParamSlot> slots) {
    // The sign is tested before the cast, which would turn a negative index into a huge one. The
    // slot is returned by copy because the braced list lives only until the calling expression
    // ends.
    return index >= 0 && static_cast<std::size_t>(index) < slots.size() ? *(slots.begin() + index)
                                                                        : kNone;
  };
  cParamSlot slot = kNone;
  switch (command) {
    case kCmdStageClear:
      slot = pick({{1, 1, 99}, {6, 0, 999}, {7, 0, 999}, {3, 0, 999}, {4, 0, 999}});
      break;
    case kCmdMessage:
      slot = pick({{13, 0, 999}, {1, 0, 20}, {2, 0, 15}, {3, -999, 999}, {4, -999, 999}});
      break;
    case kCmdSetTarget:
      slot = pick({{2, 0, 7}, {10, 0, 99}, {13, -kBig, kBig}});
      break;
    case kCmdChangeStatus:
      slot = pick({{8, -kBig, kBig}, {9, -kBig, kBig}});
      break;
    case kCmdVanish:
      slot = pick({{1, 0, 7}});
      break;
    case kCmdChangeGraphic:
      slot = pick({{1, 1, 119}, {2, -999, 999}});
      break;
    case kCmdPlayEffect:
      slot = pick({{2, 0, 511}, {3, 0, 511}, {4, -999, 999}, {5, -999, 999}, {6, 1, 1000}});
      break;
    case kCmdShowPicture:
      slot = pick(
          {{13, 0, 999}, {2, 0, 511}, {3, 0, 511}, {4, -999, 999}, {5, -999, 999}, {7, 1, 1000}});
      break;
    case kCmdScreenColor:
      slot = pick({{0, 0, 255}, {1, 0, 255}, {2, 0, 255}, {3, 0, 100}});
      break;
    case kCmdChangeBackground:
      slot = pick({{0, 1, 8}});
      break;
    default:
      break;
  }
  // Catches both a command without slots and an index past the end of its list.
  if (slot.position < 0) return std::nullopt;
  return slot;
}

// The number is passed separately because k.command may use the item catalog's numbering, which
// these cases do not match. A command lacking its move or shot record yields no field.
std::optional<cField> FieldOf(cFlowCommand& k, int command, int index) {
  switch (command) {
    case kCmdStraightMove:
    case kCmdChargeMove:
    case kCmdHomingMove:
    case kCmdWarp:
      if (!k.move) return std::nullopt;
      return MoveField(*k.move, command, index);
    case kCmdShot:
      if (!k.shot) return std::nullopt;
      return ShotField(*k.shot, index);
    case kCmdSword:
    case kCmdSummonBlock:
    case kCmdSummonChara:
    case kCmdSummonItem:
      if (!k.shot) return std::nullopt;
      return SwordOrSummonField(*k.shot, command, index);
    default: {
      const std::optional<cParamSlot> slot = ParamSlot(command, index);
      // Lists can be shorter than a slot expects: position 13 needs at least 14 params, otherwise
      // the entry is skipped.
      if (!slot || static_cast<std::size_t>(slot->position) >= k.params.size()) return std::nullopt;
      return cField(k.params[static_cast<std::size_t>(slot->position)], slot->min, slot->max);
    }
  }
}

// Shifts item commands into the character numbering, so that entries and the kCmd constants apply
// to both catalogs.
int CharaNumberOf(const cFlowCommand& c) {
  return c.itemCatalog == kItemCatalog ? c.command + kItemCommandOffset : c.command;
}

// An operand out of range gives no value rather than 0, so the entry is dropped instead of
// computing with a false number.
std::optional<std::int32_t> Operand(const cArrangeEntry& e, cExecContext& context) {
  const std::int32_t n = e[4];
  switch (e[3]) {
    case 0:
      // Common variables run from 1 to 1000, stage variables below only to 999, and character
      // variables from 0 to 9.
      if (n < 1 || n >= 1001) return std::nullopt;
      return context.CommonVariable(n);
    case 1:
      if (n < 1 || n >= 1000) return std::nullopt;
      return context.StageVariable(n);
    case 2: {
      const cStatusHost* host = context.StatusHost();
      const std::int32_t self = context.Acting().actor;
      // Character variables need both a status host and an acting character; without either the
      // entry has no effect.
      if (!host || self == kNoActor || n < 0 || n >= 10) return std::nullopt;
      return host->CharaVariable(self, n);
    }
    case 3:
      return n;
    default:
      return std::nullopt;
  }
}

}  // namespace

bool IsArrangeCommand(const cFlowCommand& command) {
  return CharaNumberOf(command) == kCmdArrange;
}

std::uint64_t ApplyArrangeList(cFlowCommand& command, std::span<const cArrangeEntry> list,
                               cExecContext& context) {
  std::uint64_t written = 0;
  const int number = CharaNumberOf(command);
  for (const cArrangeEntry& e : list) {
    if (e[0] != number) continue;
    const std::optional<cField> field = FieldOf(command, number, e[1]);
    if (!field) continue;
    const std::optional<std::int32_t> operand = Operand(e, context);
    if (!operand) continue;
    const std::optional<std::int32_t> v =
        ApplyStatusOperator(e[2], field->Get(), *operand, field->Range());
    // No result from the operator leaves the parameter and the fingerprint as they were.
    if (!v) continue;
    field->Set(*v);
    // Index and value are mixed in turn, so the order of the writes counts too. Casting to 32
    // unsigned bits first keeps a negative value from filling the upper half: -1 enters as
    // 0xFFFFFFFF.
    written = (written ^ static_cast<std::uint32_t>(e[1])) * kMix;
    written = (written ^ static_cast<std::uint32_t>(*v)) * kMix;
  }
  return written;
}

}  // namespace vex
