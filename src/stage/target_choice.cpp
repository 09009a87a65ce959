/*
 * Picks one character id for a target slot from a command's parameter list. ChooseTargetFor checks
 * the list's length, then a short-lived cChooser either looks up a direct relation (hero, self,
 * parent, newest child, existing slot) or searches the force lists or the children. Searched
 * candidates go through Qualifies, while direct relations skip those filters. Whatever the route,
 * finding nothing yields kNoId.
 */
#include "stage/target_choice.h"

#include "flow/cond_eval.h"
#include "stage/screen_rect.h"
#include "stage/stage_world.h"
#include "stage/world_conditions.h"

namespace vex {

namespace {

// The command's parameters.
enum TargetParam : std::size_t {
  kChoice = 1,
  kForce = 2,
  kEveryForce = 3,
  kRange = 4,
  kNotSelf = 5,
  kNoBlockKind1 = 6,
  kNoBlockKind2 = 7,
  kNoSecondFlag = 8,
  kFilterId = 9,
  kCharaId = 10,
  kFilterVariable = 11,
  kVariable = 12,
  kVariableValue = 13,
  kVariableCompare = 14,
  // ChooseTargetFor checks the list against this size, so cChooser can index its parameters
  // without further tests.
  kParamCount = 16,
};

enum TargetChoiceNo : std::int32_t {
  kChooseHero = 0,
  kChooseSelf = 1,
  kChooseNearest = 2,
  kChooseById = 3,
  kChooseParent = 4,
  kChooseNewestChild = 5,
  kChooseChild = 6,
  kChooseSlot1 = 7,
  kChooseSlot4 = 10,
};

// Range values other than these two fall to the default in NearestInForce, which ignores the
// screen.
enum RangeNo : std::int32_t {
  kOnScreenFirst = 0,
  kOnScreenOnly = 2,
};

class cChooser {
 public:
  cChooser(std::span<const std::int32_t> params, const cChara& self, const cStageWorld& world)
      : p(params), self(self), world(world), centreX(0), centreY(0) {
    // The centre of self is worked out once here, and DistanceTo measures candidates from it.
    const cScreenRect mine = ScreenRectOf(self, world);
    centreX = mine.CentreX();
    centreY = mine.CentreY();
  }

  std::int32_t Choose() const {
    const std::int32_t choice = p[kChoice];
    switch (choice) {
      case kChooseHero:
        return world.Hero().id;
      case kChooseSelf:
        return self.id;
      case kChooseNearest:
        return Nearest();
      case kChooseById:
        // The id comparison happens in Qualifies and only when kFilterId is set; without it, this
        // returns the first character that passes the other filters.
        return FirstInForces();
      case kChooseParent:
        return Existing(self.parent);
      case kChooseNewestChild:
        return NewestChild(false);
      case kChooseChild:
        return NewestChild(true);
      default:
        // Choices 7 to 10 map to slots 0 to 3, so choice 9 reads targetSlots[2].
        if (choice >= kChooseSlot1 && choice <= kChooseSlot4)
          return Existing(self.targetSlots[static_cast<std::size_t>(choice - kChooseSlot1)]);
        return kNoId;
    }
  }

 private:
  struct cFound {
    std::int32_t id = kNoId;
    std::int64_t distance = 0;
  };

  // Confirms that the id can still be found, but applies neither the alive test nor the filters.
  std::int32_t Existing(std::int32_t id) const { return world.FindChara(id) ? id : kNoId; }

  // The exclusions and filters every searched candidate passes.
  bool Qualifies(const cChara& c) const {
    if (!c.Alive()) return false;
    if (p[kNotSelf] && c.id == self.id) return false;
    if (p[kNoBlockKind1] && c.type.isBlockChara == 1) return false;
    if (p[kNoBlockKind2] && c.type.isBlockChara == 2) return false;
    if (p[kNoSecondFlag] && c.type.charaAttr2 != 0) return false;
    if (p[kFilterId] && c.type.charaId != p[kCharaId]) return false;
    if (p[kFilterVariable] &&
        !CompareValues(p[kVariableCompare], CharaVariable(c, p[kVariable]), p[kVariableValue]))
      return false;
    return true;
  }

  // A character without appearance conditions is there from the start.
  static bool HasAppeared(const cChara& c) { return c.appeared || c.type.conditions.empty(); }

  // Adds the horizontal and vertical distances between centres instead of taking the straight
  // line: 30 left and 40 down gives 70.
  std::int64_t DistanceTo(const cChara& c) const {
    const cScreenRect r = ScreenRectOf(c, world);
    const std::int64_t dx = r.CentreX() - centreX;
    const std::int64_t dy = r.CentreY() - centreY;
    return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
  }

  enum class Seen { Any, OnScreen, OffScreen };

  // The nearest qualifying member of `force` that `seen` admits; the first
  // found wins a tie.
  cFound NearestIn(std::int32_t force, Seen seen) const {
    cFound best;
    for (const std::int32_t id : world.Charas().ForceList(force)) {
      const cChara* c = world.FindChara(id);
      // The appearance test belongs to the nearest search alone; FirstIn and NewestChild can
      // return a character that hasn't appeared yet.
      if (!c || !HasAppeared(*c) || !Qualifies(*c)) continue;
      if (seen != Seen::Any && IsOnScreen(*c, world) != (seen == Seen::OnScreen)) continue;
      const std::int64_t d = DistanceTo(*c);
      // Distance starts at 0, so the id, not the distance, tells whether a candidate has been
      // found yet.
      if (best.id == kNoId || d < best.distance) best = {c->id, d};
    }
    return best;
  }

  cFound NearestInForce(std::int32_t force) const {
    switch (p[kRange]) {
      case kOnScreenFirst: {
        const cFound seen = NearestIn(force, Seen::OnScreen);
        // The screen outranks distance within a force: a member on screen at 300 beats one off
        // screen at 50.
        return seen.id != kNoId ? seen : NearestIn(force, Seen::OffScreen);
      }
      case kOnScreenOnly:
        return NearestIn(force, Seen::OnScreen);
      default:
        return NearestIn(force, Seen::Any);
    }
  }

  std::int32_t Nearest() const {
    if (!p[kEveryForce]) return NearestInForce(p[kForce]).id;
    // The nearest of each force, then the nearest of those.
    cFound best;
    // The on-screen preference was settled inside each force, so it doesn't carry across them. If
    // force 0 offers an on-screen member at 300 and force 1 has only an off-screen one at 50,
    // force 1 wins. Equal distances go to the lower force number.
    for (std::int32_t force = 0; force < kForceCount; ++force) {
      const cFound found = NearestInForce(force);
      if (found.id != kNoId && (best.id == kNoId || found.distance < best.distance)) best = found;
    }
    return best.id;
  }

  std::int32_t FirstIn(std::int32_t force) const {
    // The result follows the list's order, not distance or screen position.
    for (const std::int32_t id : world.Charas().ForceList(force)) {
      const cChara* c = world.FindChara(id);
      if (c && Qualifies(*c)) return id;
    }
    return kNoId;
  }

  std::int32_t FirstInForces() const {
    if (!p[kEveryForce]) return FirstIn(p[kForce]);
    // Forces are tried in ascending number, and the first one with a match ends the search.
    for (std::int32_t force = 0; force < kForceCount; ++force)
      if (const std::int32_t id = FirstIn(force); id != kNoId) return id;
    return kNoId;
  }

  // Children were linked in the order they were summoned: the last link is
  // the newest.
  std::int32_t NewestChild(bool searched) const {
    // Walks backwards, stepping before reading because end() can't be dereferenced.
    for (auto link = self.backLinks.end(); link != self.backLinks.begin();) {
      --link;
      if (link->role != kParentRole) continue;
      const cChara* c = world.FindChara(link->id);
      if (!c) continue;
      // The unsearched choice takes the newest child that still exists, whatever its force and
      // without Qualifies.
      if (!searched) return c->id;
      // Children come from the links of self, not from a force list, so the force has to be
      // compared here.
      if (!p[kEveryForce] && c->force != p[kForce]) continue;
      if (Qualifies(*c)) return c->id;
    }
    return kNoId;
  }

  std::span<const std::int32_t> p;
  const cChara& self;
  const cStageWorld& world;
  std::int64_t centreX;
  std::int64_t centreY;
};

}  // namespace

std::int32_t ChooseTargetFor(std::span<const std::int32_t> params, const cChara& self,
                             const cStageWorld& world) {
  if (params.size() < kParamCount) return kNoId;
  return cChooser(params, self, world).Choose();
}

}  // namespace vex
