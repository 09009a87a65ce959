// The world's summons: blocks put and taken away, characters and items made
// where a summon command's formation places them.
#include <utility>

#include "core/numeric.h"
#include "data/project.h"
#include "flow/formations.h"
#include "flow/movement.h"
#include "stage/stage_world.h"

namespace vex {

namespace {

constexpr std::int32_t kCell = 32;

// Makes each object of a formation with `place`.
template <class PlaceFn>
class cPlacerOf final : public cFormationPlacer {
 public:
  explicit cPlacerOf(PlaceFn place) : place(std::move(place)) {}
  // Called by RunFormation for an object of the formation, with its position in `work`.
  void Place(const cFormationWork& work) override { place(work); }

 private:
  // The callables passed in capture locals by reference, so a placer must not outlive the function
  // that builds it.
  PlaceFn place;
};

template <class List>
const auto* EntryOf(const List& list, std::int32_t index) {
  // Null for a negative index or one past the end, which the summons take as nothing to make. The
  // pointer leads into the list itself, not to a copy.
  return index >= 0 && static_cast<std::size_t>(index) < list.size()
             ? &list[static_cast<std::size_t>(index)]
             : nullptr;
}

}  // namespace

void cStageWorld::Summon(SummonKind kind, const cEdShot& shot) {
  // ActingChara falls back to the hero when nobody acts, so without this test such a summon would
  // count as the hero's.
  if (Acting().actor == kNoActor) return;
  cChara& self = ActingChara();
  // The hero's blocks land after its flows, where its other commands no longer see them.
  if (kind == SummonKind::Block && &self == &hero) {
    heroBlockSummons.push_back(shot);
    return;
  }
  RunSummon(kind, shot, self);
}

void cStageWorld::FinishHeroFlows() {
  // In the order of the end of an act: the flow changes of item lists, then the blocks.
  codeHost.RunPendingFlowChanges();
  if (heroBlockSummons.empty()) return;
  // Calls RunSummon directly: Summon would queue the hero's blocks again and grow the vector while
  // it is being walked.
  for (const cEdShot& shot : heroBlockSummons)
    RunSummon(SummonKind::Block, shot, hero);
  heroBlockSummons.clear();
}

void cStageWorld::RunSummon(SummonKind kind, const cEdShot& shot, cChara& self) {
  // Built once per command, before its first object is made. For the hero's delayed blocks this
  // means the formation starts from where the hero is now, not from where the command was given.
  cFormationScene scene = FormationSceneFor(self, shot.formationTargetSlot);
  scene.inputDirection = InputDirection(static_cast<cExecContext&>(*this));
  switch (kind) {
    case SummonKind::Block:
      SummonBlocks(shot, scene);
      break;
    case SummonKind::Chara:
      // Passes the id rather than the character, which may be gone before the formation is
      // finished.
      SummonCharas(shot, scene, self.id);
      break;
    case SummonKind::Item:
      SummonItems(shot, scene);
      break;
  }
}

void cStageWorld::SummonBlocks(const cEdShot& shot, const cFormationScene& scene) {
  // Palette 0 is the project's common one; any other value means the stage's.
  const bool common = shot.summonPalette == 0;
  const cBlockData* block = common ? EntryOf(project.commonPalette.blocks, shot.summonIndex)
                                   : EntryOf(project.stage.blockPalette, shot.summonIndex);
  if (!block) return;
  cBlockSummon summon;
  summon.mode = shot.blockSummonMode;
  // The record is obtained once and shared by the blocks of this command.
  summon.record = blockMap.RecordFor(common ? 0 : 1, shot.summonIndex, *block);
  summon.notOverHero = shot.noSummonOnHero != 0;
  summon.notOverCharas = shot.noSummonOnChara != 0;
  // Called once for the command, not per block, and in toggle mode alone.
  if (summon.mode == cBlockSummon::kToggle) blockSummoner.BeginCommand();
  cFormationWork work = SummonWork(shot, scene, kCell);
  cPlacerOf placer([&](const cFormationWork& w) { blockSummoner.Place(summon, w.x, w.y); });
  RunFormation(shot, scene, work, placer);
}

void cStageWorld::SummonCharas(const cEdShot& shot, const cFormationScene& scene,
                               std::int32_t summonerId) {
  const cCharaData* type = shot.summonPalette == 0
                               ? EntryOf(project.commonPalette.charas, shot.summonIndex)
                               : EntryOf(project.stage.charaPalette, shot.summonIndex);
  // Hero entries cannot be summoned.
  if (!type || type->isNpc != 1) return;
  // A size factor of 0 or less counts as 1: factor 0 gives 32 dots, factor 3 gives 96.
  const std::int32_t size = std::max<std::int32_t>(type->sizeFactor, 1) * kCell;
  cFormationWork work = SummonWork(shot, scene, size);
  // The summoner is looked up again for each one: a summoned character's
  // start flows may end it.
  cPlacerOf placer([&](const cFormationWork& w) {
    // Once the summoner is gone, the rest of the formation is not made. Positions are cut to whole
    // dots.
    if (cChara* summoner = charas.Find(summonerId))
      SummonChara(*type, TruncToInt(w.x), TruncToInt(w.y), shot, *summoner);
  });
  RunFormation(shot, scene, work, placer);
}

void cStageWorld::SummonChara(const cCharaData& type, double x, double y, const cEdShot& shot,
                              cChara& summoner) {
  // Direction and force are changed on a copy, so the palette entry stays as it is for the next
  // summon.
  cCharaData t = type;
  const bool facesRight = summoner.direction == 1;
  // The summoner's facing, turned round when the command reverses it: facing right gives 1, right
  // with reverse gives 0, left with reverse gives 1.
  t.initialDirection = facesRight != (shot.reverseDirection != 0) ? 1 : 0;
  // Mode 1 takes the summoner's force and mode 2 the command's; otherwise the palette entry's own
  // force stays.
  if (shot.summonForceMode == 1) t.force = summoner.force;
  if (shot.summonForceMode == 2) t.force = shot.force;
  const cMapBounds& b = env.bounds;
  const cFlowRunner::cRules rules = FlowRules();
  const std::int32_t parts = cNpc::PartCount(t);
  for (std::int32_t part = 0; part < parts; ++part) {
    double dx = 0;
    double dy = 0;
    cNpc::PartOffset(t, part, dx, dy);
    cNpc npc;
    npc.SetUp(t, npcBoxes, x + dx, y + dy, env.judge);
    if (npc.left < 0 || npc.right >= b.X().mapExtent || npc.top < 0 ||
        npc.bottom >= b.Y().mapExtent)
      continue;
    // Squeezed in: up, then left, then up and left, else not made.
    const auto nudge = [&](double ddx, double ddy) {
      npc.left += ddx;
      npc.top += ddy;
      // FreeAt tests the rectangle, so it has to follow the new corner.
      npc.UpdateRect();
    };
    if (!FreeAt(npc)) {
      nudge(0, -1);
      if (!FreeAt(npc)) {
        // The steps add up, so this one takes back the move up while going left. From (100, 50)
        // the places tried are (100, 49), (99, 50) and (99, 49).
        nudge(-1, 1);
        if (!FreeAt(npc)) {
          nudge(0, -1);
          if (!FreeAt(npc)) continue;
        }
      }
    }
    npc.cloneValue = static_cast<std::int16_t>(part);
    npc.SetRangeTests();
    npc.InstallFlows(*this, {env.judge.subSteps, part, animationFrames, &moveRules}, rules);
    // `npc` has been moved from here on; the steps below must use `added`.
    cNpc& added = charas.Add(std::move(npc));
    charas.SetParent(added, summoner.id);
    shows.StartCreationEffect(added);
    // Runs at once, with the summoner's id. The character joins its force further down, after
    // these flows, whereas placed characters join before theirs.
    added.RunTrigger(TriggerKind::BeforeStageStart, summoner.id);
    if (shot.rangeLimited)
      added.lifeTime = ClampToInt(std::int64_t{shot.range} * 6 * env.judge.subSteps);
    added.creditParent = shot.creditOwner != 0 ? 1 : 0;
    added.creditAttack = shot.attackNumber;
    charas.JoinForce(added);
  }
}

void cStageWorld::SummonItems(const cEdShot& shot, const cFormationScene& scene) {
  const cItemRef ref{shot.summonPalette == 0 ? ItemSource::Common : ItemSource::Stage,
                     shot.summonIndex};
  // An item reference without a record makes nothing.
  const cItemData* data = items.Record(ref);
  if (!data) return;
  cFormationWork work = SummonWork(shot, scene, cStageItems::Size(*data));
  // The same measure as for summoned characters: range 5 at 2 sub-steps gives 60. Without a
  // limited range the item has no life limit.
  const std::int32_t lifeTime = shot.rangeLimited
                                    ? ClampToInt(std::int64_t{shot.range} * 6 * env.judge.subSteps)
                                    : cItem::kNoLifeLimit;
  cPlacerOf placer([&](const cFormationWork& w) {
    items.CreateItem(ref, TruncToInt(w.x), TruncToInt(w.y), lifeTime);
  });
  RunFormation(shot, scene, work, placer);
}

}  // namespace vex
