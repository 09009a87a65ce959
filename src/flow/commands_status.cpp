// Commands that change statuses, variables, items and flows.
#include <array>
#include <optional>

#include "flow/arrange.h"
#include "flow/command_catalog.h"
#include "flow/exec_context.h"
#include "flow/flow.h"
#include "flow/flow_runner.h"
#include "flow/item_commands.h"
#include "flow/status_host.h"
#include "flow/status_math.h"

namespace vex {

namespace {

// Object codes of the commands: self, target slots 1..4, the system.
constexpr std::int32_t kObjectSelf = 0;
// ObjectChara answers kNoActor for this code, so callers must test for the system before they look
// for a character.
constexpr std::int32_t kObjectSystem = 5;

// Character statuses by command number.
constexpr std::int32_t kStatusVariable = 0;
constexpr std::int32_t kStatusHp = 1;
constexpr std::int32_t kStatusSp = 2;
// From here on the numbers are positions: CodeStatusOf and kStatusRanges both subtract
// kStatusMaxHp, so the order of the range rows has to follow these numbers.
constexpr std::int32_t kStatusMaxHp = 3;
constexpr std::int32_t kStatusMaxSp = 4;
// Readable and changeable for the hero only; for another character both the operand and the change
// are given up.
constexpr std::int32_t kStatusSight = 8;
// Bounds the checks made before kStatusRanges is indexed. The array's length is derived from it,
// so a higher value needs a matching row, or the added row is zero-filled and clamps to 0..0.
constexpr std::int32_t kStatusLast = 14;
constexpr std::int32_t kSystemLast = 4;

// How HP and SP take the operand.
constexpr std::int32_t kGaugeOfMaximum = 1;
constexpr std::int32_t kGaugeOfCurrent = 2;

// The ranges of statuses 3..14 ("キャラID" to "倒したら獲得するスコア").
constexpr std::array<cStatusRange, kStatusLast - kStatusMaxHp + 1> kStatusRanges = {{
    {0, kStatusBig},
    {0, kStatusBig},
    {0, 99},
    {0, 7},
    {0, 119},
    {0, 40},
    {-kStatusBig, kStatusBig},
    {-20, 20},
    {0, kStatusBig},
    {0, 20},
    {0, 200},
    {-kStatusBig, kStatusBig},
}};
// Row n bounds system value n, as kSystemLast + 1 rows; value 1, for example, is held to
// -480..480.
constexpr std::array<cStatusRange, kSystemLast + 1> kSystemRanges = {
    {{0, 999}, {-480, 480}, {-480, 480}, {0, kStatusBig}, {0, 99}}};

// Works only for statuses 1 to 14. HP and SP have their own cases, while the rest are shifted by a
// fixed distance, which relies on CodeStatus listing them from kMaxHp in the same order: status 8
// becomes the enumerator 5 places after kMaxHp. Status 0 is a variable and must be handled before
// this call.
CodeStatus CodeStatusOf(std::int32_t status) {
  switch (status) {
    case kStatusHp:
      return CodeStatus::kHp;
    case kStatusSp:
      return CodeStatus::kSp;
    default:
      return static_cast<CodeStatus>(status - kStatusMaxHp + static_cast<int>(CodeStatus::kMaxHp));
  }
}

// The character an object code names; none for an empty slot, the system or
// an unknown code.
std::int32_t ObjectChara(std::int32_t object, cExecContext& context) {
  if (object == kObjectSelf) return context.Acting().actor;
  if (object >= 1 && object <= 4) return context.Target(object - 1);
  return kNoActor;
}

// The marker for unlimited lives is replaced by kUnlimitedLivesRead when it serves as an operand.
// ChangeSystem reads the host directly instead, because it has to recognise the raw marker.
std::int32_t ReadSystem(const cStatusHost& host, std::int32_t which) {
  const std::int32_t v = host.System(static_cast<CodeSystem>(which));
  return which == static_cast<std::int32_t>(CodeSystem::kLives) && v == kUnlimitedLives
             ? kUnlimitedLivesRead
             : v;
}

// A variable of kind 0 (common) or 1 (stage); none for another kind.
std::optional<std::int32_t> ReadVariable(const cStatusHost& host, std::int32_t kind,
                                         std::int32_t number) {
  // An unknown kind gives no value, and the callers differ in what they make of it: as an operand
  // it counts as 0, as the thing to change it cancels the command.
  if (kind == 0) return host.CommonVariable(number);
  if (kind == 1) return host.StageVariable(number);
  return std::nullopt;
}

// The parameters fall into groups: p[0] chooses between an object (0) and a variable (1), p[1] and
// p[2] name the variable, p[3] and p[4] the object and its status, p[5] the operator. p[6] picks
// the operand's source, whose details are in p[7] to p[13]; p[14] and p[15] turn it into a
// percentage, p[16] is passed on with gauge changes and p[17] spares invincible characters.
class cChangeStatusCommand final : public cCommandKind {
 public:
  cChangeStatusCommand() : cCommandKind("ステータスの操作", 18) {}

  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    cStatusHost* host = context.StatusHost();
    // The helpers index p up to 17 without checks of their own, so this is the one place that
    // keeps a short record from being read past its end.
    if (host && c.params.size() >= 18) Change(c.params, *host, context);
    return CommandResult::GoOn;
  }

 private:
  // No value means the whole change is dropped, which differs from an operand of 0: with 0 the
  // operator is still applied and the result written.
  template <class P>
  static std::optional<std::int32_t> Operand(const P& p, cStatusHost& host, cExecContext& context) {
    switch (p[6]) {
      case 0:
        return p[7];
      case 1:
        return host.RandomRange(p[8], p[9]);
      case 2: {
        const std::int32_t status = p[13];
        // The system is tested first because its p[13] has another, shorter range than the
        // character statuses.
        if (p[12] == kObjectSystem) {
          if (status < 0 || status > kSystemLast) return std::nullopt;
          return ReadSystem(host, status);
        }
        const std::int32_t chara = ObjectChara(p[12], context);
        if (chara == kNoActor || status < 0 || status > kStatusLast) return std::nullopt;
        // This check has to come before the read below, since sight is taken from the hero alone.
        if (status == kStatusSight && chara != host.Hero()) return std::nullopt;
        if (status == kStatusVariable) return host.CharaVariable(chara, p[11]);
        return host.Status(chara, CodeStatusOf(status));
      }
      case 3:
        return ReadVariable(host, p[10], p[11]).value_or(0);
      default:
        return 0;
    }
  }

  // The operand taken as a percentage of the current value when flagged.
  template <class P>
  static std::int32_t Scaled(const P& p, std::int32_t b, std::int32_t current) {
    // With the flag set, 50 on a current value of 200 becomes an operand of 100; without it the
    // operand stays 50.
    return p[14] != 0 ? PercentOf(current, b) : b;
  }

  template <class P>
  static void Change(const P& p, cStatusHost& host, cExecContext& context) {
    // The operand is worked out before the target is examined, so a random operand is drawn even
    // if the target then turns out to be missing.
    const std::optional<std::int32_t> operand = Operand(p, host, context);
    if (!operand) return;
    const std::int32_t b = *operand;
    const std::int32_t op = p[5];
    if (p[0] == 1) {
      const std::optional<std::int32_t> current = ReadVariable(host, p[1], p[2]);
      if (!current) return;
      // The operator may give no result, for which nothing is written. The percentage is based on
      // the variable being changed, not on the one the operand came from.
      const std::optional<std::int32_t> v =
          ApplyStatusOperator(op, *current, Scaled(p, b, *current), kVariableRange);
      if (!v) return;
      // ReadVariable has already turned away kinds other than 0 and 1, so the else branch can only
      // mean a stage variable.
      if (p[1] == 0)
        host.SetCommonVariable(p[2], *v);
      else
        host.SetStageVariable(p[2], *v);
      return;
    }
    if (p[0] != 0) return;
    if (p[3] == kObjectSystem) {
      ChangeSystem(p, b, host);
      return;
    }
    const std::int32_t chara = ObjectChara(p[3], context);
    if (chara == kNoActor) return;
    // The invincibility test covers every change to a character, its variables included, and
    // applies to the acting character as well. Variables and system values never reach it.
    if (p[17] != 0 && host.Invincible(chara)) return;
    ChangeChara(p, b, chara, host, context.Acting().actor);
  }

  template <class P>
  static void ChangeSystem(const P& p, std::int32_t b, cStatusHost& host) {
    const std::int32_t which = p[4];
    // Must stand before the cast and the array access below, as p[4] comes unchecked from the
    // record.
    if (which < 0 || which > kSystemLast) return;
    const CodeSystem value = static_cast<CodeSystem>(which);
    const std::int32_t current = host.System(value);
    // Unlimited lives are a marker and not a quantity, so arithmetic on them is skipped and they
    // stay unlimited whatever the operator.
    if (value == CodeSystem::kLives && current == kUnlimitedLives) return;
    const std::optional<std::int32_t> v = ApplyStatusOperator(
        p[5], current, Scaled(p, b, current), kSystemRanges[static_cast<std::size_t>(which)]);
    if (v) host.SetSystem(value, *v);
  }

  template <class P>
  static void ChangeChara(const P& p, std::int32_t b, std::int32_t chara, cStatusHost& host,
                          std::int32_t self) {
    // The order of the branches matters: the variable and the two gauges return early, so the
    // general part at the end sees only statuses 3 to 14 and its index, status - 3, cannot go
    // negative.
    const std::int32_t status = p[4];
    const std::int32_t op = p[5];
    if (status < 0 || status > kStatusLast) return;
    if (status == kStatusVariable) {
      const std::int32_t current = host.CharaVariable(chara, p[2]);
      const std::optional<std::int32_t> v =
          ApplyStatusOperator(op, current, Scaled(p, b, current), kVariableRange);
      if (v) host.SetCharaVariable(chara, p[2], *v);
      return;
    }
    if (status == kStatusHp || status == kStatusSp) {
      const bool sp = status == kStatusSp;
      const std::int32_t current = host.Status(chara, CodeStatusOf(status));
      const std::int32_t maximum = host.Status(chara, sp ? CodeStatus::kMaxSp : CodeStatus::kMaxHp);
      // The gauge modes start again from the raw b and replace this value, so two percentages
      // never compound. With HP 40 of 200 and b = 25, mode 1 gives an operand of 50 and mode 2
      // gives 10; other modes keep the scaled value.
      std::int32_t operand = Scaled(p, b, current);
      if (p[15] == kGaugeOfMaximum) operand = PercentOf(maximum, b);
      if (p[15] == kGaugeOfCurrent) operand = PercentOf(current, b);
      const std::optional<std::int32_t> v =
          ApplyStatusOperator(op, current, operand, {0, kStatusBig});
      if (!v) return;
      // The host is given the difference and not the new value: going from 80 to 50 passes -30. It
      // is computed in 64 bits because the difference of two int32 values may not fit in 32.
      host.ChangeGauge(chara, sp, std::int64_t{*v} - current, p[16] != 0);
      // HP is read back from the host after the change, so the test goes by what was stored and
      // not by *v. The acting character does not request the check for itself.
      if (!sp && chara != self && host.Status(chara, CodeStatus::kHp) <= 0) host.RequestHpCheck();
      return;
    }
    if (status == kStatusSight && chara != host.Hero()) return;
    const CodeStatus code = CodeStatusOf(status);
    // The range comes from the row at status - 3; sight, status 8, uses row 5 and is held to
    // 0..40.
    const std::int32_t current = host.Status(chara, code);
    const std::optional<std::int32_t> v =
        ApplyStatusOperator(op, current, Scaled(p, b, current),
                            kStatusRanges[static_cast<std::size_t>(status - kStatusMaxHp)]);
    if (!v) return;
    host.SetStatus(chara, code, *v);
    // A lowered maximum pulls the gauge down with it: with HP 80, a new maximum of 60 leaves HP at
    // 60. A raised maximum leaves the gauge alone. The maximum may become 0, which takes HP to 0,
    // hence the HP check that follows.
    if (status == kStatusMaxHp || status == kStatusMaxSp) {
      const CodeStatus gauge = status == kStatusMaxHp ? CodeStatus::kHp : CodeStatus::kSp;
      if (host.Status(chara, gauge) > *v) host.SetStatus(chara, gauge, *v);
      if (status == kStatusMaxHp && chara != self && host.Status(chara, CodeStatus::kHp) < 1)
        host.RequestHpCheck();
    }
  }
};

class cChangeStatus2Command final : public cCommandKind {
 public:
  cChangeStatus2Command() : cCommandKind("ステータスの操作2", 5) {}

  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    cStatusHost* host = context.StatusHost();
    if (!host || c.params.size() < 5) return CommandResult::GoOn;
    const auto& p = c.params;
    // For the system, p[1] is the switch number and p[2] its state; other switch numbers are
    // ignored. For a character, the remaining parameters go to the host unchanged, together with
    // the acting character.
    if (p[0] == kObjectSystem) {
      // The switches stay as set: conditions read them.
      if (p[1] == 0 || p[1] == 1) host->SetAutoScrollSwitch(p[1], p[2] != 0);
      return CommandResult::GoOn;
    }
    const std::int32_t chara = ObjectChara(p[0], context);
    if (chara != kNoActor)
      host->SetCharaState(chara, p[1], p[2], p[3], p[4], context.Acting().actor);
    return CommandResult::GoOn;
  }
};

class cVanishCommand final : public cCommandKind {
 public:
  cVanishCommand() : cCommandKind("消滅", 3) {}

  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    cStatusHost* host = context.StatusHost();
    const std::int32_t self = context.Acting().actor;
    // Only a third parameter of exactly 1 counts as true here, unlike the non-zero flags of the
    // other commands. Without an acting character nothing vanishes.
    if (host && c.params.size() >= 3 && self != kNoActor)
      host->Vanish(c.params[0], c.params[1], c.params[2] == 1, self);
    return CommandResult::GoOn;
  }
};

class cTakeItemCommand final : public cCommandKind {
 public:
  cTakeItemCommand() : cCommandKind("アイテムの取得", 2) {}
  // params[0]: 0 common palette, 1 stage palette; params[1]: the item.
  void RepairPaletteReferences(cFlowCommand& c, const cPaletteSizes& sizes) const override {
    // The palette number indexes sizes.items, so another palette number must leave here first;
    // such a command is kept as it is.
    if (c.params.size() < 2 || (c.params[0] != 0 && c.params[0] != 1)) return;
    if (OutsideList(c.params[1], sizes.items[static_cast<std::size_t>(c.params[0])]))
      c.params[1] = 1;
  }
  // A clear ends an item list that took the item as well.
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    if (c.params.size() < 2) return CommandResult::GoOn;
    // StageClear is the one result that is passed up to the caller. Other outcomes of taking the
    // item, failure among them, let the flow go on.
    return TakeItemType(c.params[0], c.params[1], context) == kItemStageEnd
               ? CommandResult::StageClear
               : CommandResult::GoOn;
  }
};

class cArrangeCommand final : public cCommandKind {
 public:
  cArrangeCommand() : cCommandKind("アレンジ", 5) {}

  // The entry waits for the next command of its flow, or of the item list.
  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    if (c.params.size() < 5) return CommandResult::GoOn;
    const cArrangeEntry entry{c.params[0], c.params[1], c.params[2], c.params[3], c.params[4]};
    // The command is registered as shared, so the same object serves flows and item lists, and the
    // catalog number stored in the command tells them apart. An item's entry goes to the host's
    // list, or is dropped when there is no host.
    if (c.itemCatalog == kItemCatalog) {
      if (cStatusHost* host = context.StatusHost()) host->ItemArrangeList().push_back(entry);
      return CommandResult::GoOn;
    }
    const std::int32_t flow = context.Acting().flow;
    const cFlowOwner owner = context.FlowOwner(0);
    // An entry has nowhere to wait without a runner or a current flow, so it is dropped. The
    // negative test also has to precede the cast to size_t below.
    if (!owner.runner || flow < 0) return CommandResult::GoOn;
    std::vector<cFlowState>& states = owner.runner->States();
    if (static_cast<std::size_t>(flow) < states.size())
      states[static_cast<std::size_t>(flow)].arrangeList.push_back(entry);
    return CommandResult::GoOn;
  }
};

// Item command: adds flows to, or puts them in place of flows of, the taker.
class cChangeFlowsCommand final : public cCommandKind {
 public:
  cChangeFlowsCommand() : cCommandKind("フローの変更", 2, kUsesFlows) {}

  CommandResult Run(const cFlowCommand& c, cCommandState&, cExecContext& context) const override {
    if (cStatusHost* host = context.StatusHost()) host->ChangeHeroFlows(c);
    return CommandResult::GoOn;
  }
};

}  // namespace

// AddShared and AddItem separate the commands open to flows and items from the one registered for
// items alone. The catalog receives each object through a unique_ptr.
void RegisterStatusCommands(cCommandCatalog& catalog) {
  catalog.AddShared(kCmdChangeStatus, std::make_unique<cChangeStatusCommand>());
  catalog.AddShared(kCmdChangeStatus2, std::make_unique<cChangeStatus2Command>());
  catalog.AddShared(kCmdVanish, std::make_unique<cVanishCommand>());
  catalog.AddShared(kCmdTakeItem, std::make_unique<cTakeItemCommand>());
  catalog.AddShared(kCmdArrange, std::make_unique<cArrangeCommand>());
  catalog.AddItem(kItemCmdChangeFlows, std::make_unique<cChangeFlowsCommand>());
}

}  // namespace vex
