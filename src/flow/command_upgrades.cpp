#include "flow/command_upgrades.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "flow/command_numbers.h"
#include "flow/flow.h"

namespace vex {

namespace {

// Old files may hold fewer parameters than a rule reads: missing ones read as
// 0 and are appended when written (the catalog count is applied afterwards).
std::int32_t& P(cFlowCommand& c, std::size_t i) {
  if (c.params.size() <= i) c.params.resize(i + 1, 0);
  return c.params[i];
}

// Wraps as the stored int32 does.
void Add(std::int32_t& v, std::int32_t d) {
  v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + static_cast<std::uint32_t>(d));
}

void Resize(cFlowCommand& c, std::size_t n) {
  c.params.resize(n, 0);
}

// Moves elements i.. one place up, losing the last, then stores v at i.
void Insert(cFlowCommand& c, std::size_t i, std::int32_t v) {
  if (i >= c.params.size()) return;
  std::move_backward(c.params.begin() + static_cast<std::ptrdiff_t>(i), c.params.end() - 1,
                     c.params.end());
  c.params[i] = v;
}

// Status numbers above `from` moved up by one when a status was inserted.
void StatusRenumber(cFlowCommand& c, std::int32_t from) {
  if (P(c, 0) == 0 && P(c, 3) != 2 && P(c, 4) > from) Add(P(c, 4), 1);
  if (P(c, 6) == 2 && P(c, 12) != 2 && P(c, 13) > from) Add(P(c, 13), 1);
}

constexpr int kNone = -2;  // the rule has no counterpart in this catalog
constexpr int kAny = -1;   // the rule applies to every command of the catalog

// One rule: commands numbered `chara` (character catalog) or `item` (item
// catalog) in files older than `below`. Numbers are those valid at `below`.
struct cCommandUpgrade {
  int below;
  int chara;
  int item;
  void (*apply)(cFlowCommand&);
};

// Applied in this order.
constexpr cCommandUpgrade kCommandUpgrades[] = {
    {145, 17, 2, [](cFlowCommand& c) { Resize(c, 9); }},
    {166, 35, 20,
     [](cFlowCommand& c) {
       Resize(c, 2);
       P(c, 1) = 1;
     }},
    {168, 22, 7, [](cFlowCommand& c) { StatusRenumber(c, 9); }},
    {189, 21, 6,
     [](cFlowCommand& c) {
       Resize(c, 16);
       Insert(c, 2, 0);
     }},
    {194, 31, 16,
     [](cFlowCommand& c) {
       Resize(c, 15);
       Insert(c, 6, 1);
     }},
    {195, 29, 14,
     [](cFlowCommand& c) {
       Resize(c, 3);
       Insert(c, 1, 0);
     }},
    {195, 30, 15,
     [](cFlowCommand& c) {
       Resize(c, 3);
       Insert(c, 1, 0);
     }},
    {203, 14, kNone, [](cFlowCommand& c) { c.params.clear(); }},
    {203, 15, kNone, [](cFlowCommand& c) { c.params.clear(); }},
    {203, 16, kNone, [](cFlowCommand& c) { Resize(c, 4); }},
    {203, 22, 7, [](cFlowCommand& c) { StatusRenumber(c, 4); }},
    {210, 23, 8,
     [](cFlowCommand& c) {
       if (P(c, 0) != 2 && P(c, 1) > 5) Add(P(c, 1), 1);
     }},
    {219, 25, 10,
     [](cFlowCommand& c) {
       if (P(c, 0) == 3) P(c, 1) = std::min<std::int64_t>(std::int64_t{P(c, 1)} + 1, 119);
     }},
    {220, 11, kNone,
     [](cFlowCommand& c) {
       if (c.shot) c.shot->picture = static_cast<std::int16_t>(std::min(c.shot->picture + 1, 119));
     }},
    {514, 5, kNone,
     [](cFlowCommand& c) {
       if (!c.move) return;
       c.move->angle = 0;
       c.move->anglePerClone = 0;
       c.move->mirrorAngle = 1;
     }},
    {545, 19, 4,
     [](cFlowCommand& c) {
       Resize(c, 18);
       P(c, 10) = 1;
     }},
    {545, 31, 16,
     [](cFlowCommand& c) {
       Resize(c, 15);
       P(c, 11) = 0;
     }},
    {546, 19, 4, [](cFlowCommand& c) { P(c, 10) = (P(c, 0) == 0 || P(c, 0) == 7) ? 1 : 0; }},
    {547, 19, 4,
     [](cFlowCommand& c) {
       Resize(c, 18);
       P(c, 11) = 0;
       P(c, 12) = 0;
       P(c, 13) = 0;
       P(c, 14) = 1;
       P(c, 15) = 0;
     }},
    {547, 31, 16,
     [](cFlowCommand& c) {
       Resize(c, 15);
       P(c, 12) = 0;
       P(c, 13) = 0;
     }},
    {556, 19, 4,
     [](cFlowCommand& c) {
       Resize(c, 18);
       P(c, 16) = 1;
     }},
    {722, 17, 2,
     [](cFlowCommand& c) {
       if (P(c, 0) > 1) Add(P(c, 0), 1);
     }},
    {723, 19, 4,
     [](cFlowCommand& c) {
       Resize(c, 18);
       P(c, 17) = 0;
     }},
    {723, 31, 16,
     [](cFlowCommand& c) {
       Resize(c, 15);
       P(c, 14) = 0;
     }},
    // 37 was "アレンジ" then; parameter 0 names the command kind it changes.
    {726, 37, 22,
     [](cFlowCommand& c) {
       Resize(c, 5);
       P(c, 0) = 11;
     }},
    {727, 37, 22,
     [](cFlowCommand& c) {
       if (P(c, 0) != 11) return;
       for (std::int32_t k : {1, 2, 3, 13, 14, 15, 16})
         if (P(c, 1) > k) Add(P(c, 1), 1);
     }},
    // "消滅" was inserted as character command 24 (item command 9).
    {734, kAny, kNone,
     [](cFlowCommand& c) {
       if (c.command > 23) ++c.command;
       if (c.command == 38 && P(c, 0) > 23) Add(P(c, 0), 1);
     }},
    {734, kNone, kAny,
     [](cFlowCommand& c) {
       if (c.command > 8) ++c.command;
       if (c.command == 23 && P(c, 0) > 23) Add(P(c, 0), 1);
     }},
    {747, 21, 6,
     [](cFlowCommand& c) {
       Resize(c, 16);
       P(c, 10) = 0;
       P(c, 11) = 1;
       P(c, 14) = 0;
     }},
    {760, 16, kNone,
     [](cFlowCommand& c) {
       Resize(c, 4);
       P(c, 3) = 0;
     }},
    {764, 16, kNone,
     [](cFlowCommand& c) {
       c.condList.emplace();
       c.condList->enabled = 0;
     }},
    {767, 9, kNone,
     [](cFlowCommand& c) {
       if (P(c, 0) > 3) Add(P(c, 0), 6);
     }},
    {767, 20, 5,
     [](cFlowCommand& c) {
       if (c.move && c.move->targetMode > 1) c.move->targetMode += 3;
     }},
    {767, 21, 6,
     [](cFlowCommand& c) {
       Resize(c, 16);
       Insert(c, 0, 0);
     }},
    {767, 22, 7,
     [](cFlowCommand& c) {
       if (P(c, 0) == 0 && P(c, 3) > 1) Add(P(c, 3), 3);
       if (P(c, 6) == 2 && P(c, 12) > 1) Add(P(c, 12), 3);
     }},
    {767, 23, 8,
     [](cFlowCommand& c) {
       if (P(c, 0) > 1) Add(P(c, 0), 3);
     }},
    {820, 23, 8, [](cFlowCommand& c) { Resize(c, 5); }},
};

bool Matches(int rule, int command) {
  return rule == kAny || (rule != kNone && rule == command);
}

}  // namespace

void UpgradeCommand(cFlowCommand& c, int version) {
  constexpr int kNewestRule =
      std::max_element(
          std::begin(kCommandUpgrades), std::end(kCommandUpgrades),
          [](const cCommandUpgrade& a, const cCommandUpgrade& b) { return a.below < b.below; })
          ->below;
  if (version >= kNewestRule) return;  // the common case: every command of a current file
  for (const cCommandUpgrade& u : kCommandUpgrades) {
    if (version >= u.below) continue;
    const bool applies = c.itemCatalog == kCharacterCatalog ? Matches(u.chara, c.command)
                         : c.itemCatalog == kItemCatalog    ? Matches(u.item, c.command)
                                                            : false;
    if (applies) u.apply(c);
  }
}

}  // namespace vex
