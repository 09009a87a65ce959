// The world's shots and swords: the commands that make them, their sub-step
// and the contest between the forces.
#include "core/numeric.h"
#include "core/report_log.h"
#include "data/project.h"
#include "flow/formations.h"
#include "flow/movement.h"
#include "stage/screen_rect.h"
#include "stage/stage_world.h"

namespace vex {

namespace {

// Place of the first sound of the sound database in the sound table.
constexpr int kUserSoundBase = 16;

// A null character gives the default record, so an empty target slot can be passed on without a
// test by the caller.
cFormationChara FormationChara(const cChara* c, const cStageWorld& world) {
  if (!c) return {};
  const cScreenRect r = ScreenRectOf(*c, world);
  return {true, r.left, r.top, r.width, r.height, c->type.syncScroll != 0};
}

// Makes each object of a "ショット" formation a shot of `owner`.
class cShotPlacer final : public cFormationPlacer {
 public:
  // Keeps references to everything but the sub-step count, so a placer must not outlive the shot
  // command and the owner it was made from.
  cShotPlacer(cShotList& shots, cCharaList& charas, const cShotUpdate& update, const cEdShot& shot,
              const cChara& owner, std::int32_t subSteps)
      : shots(shots),
        charas(charas),
        update(update),
        shot(shot),
        owner(owner),
        subSteps(subSteps) {}

  // The shot is set up before the screen test, which looks at the finished shot, and takes its id
  // before it is moved into the list.
  void Place(const cFormationWork& work) override {
    cShot s;
    SetUpFlyingShot(s, shot, work, owner, subSteps);
    s.onScreen = update.OnScreen(s) ? 1 : 0;
    s.id = charas.TakeId();
    shots.Add(std::move(s));
  }

 private:
  cShotList& shots;
  cCharaList& charas;
  const cShotUpdate& update;
  const cEdShot& shot;
  const cChara& owner;
  std::int32_t subSteps;
};

}  // namespace

// Leaves inputDirection unset; FireShots and RunSummon fill it in themselves. A slot outside the
// range is no fault here: the scene just keeps its default target.
cFormationScene cStageWorld::FormationSceneFor(const cChara& c, int slot) const {
  cFormationScene scene;
  scene.self = FormationChara(&c, *this);
  scene.facesRight = c.direction == 1;
  scene.scrollX = TruncToInt(ScrollX());
  scene.scrollY = TruncToInt(ScrollY());
  if (slot >= 0 && slot < kTargetSlots)
    scene.target =
        FormationChara(charas.Find(c.targetSlots[static_cast<std::size_t>(slot)]), *this);
  scene.hero = FormationChara(&hero, *this);
  scene.subSteps = env.judge.subSteps;
  scene.scrollSpeedX = env.scrollSpeedX;
  scene.scrollSpeedY = env.scrollSpeedY;
  scene.scrollForFlyingHero = env.heroTakesAutoScroll;
  scene.lightningWithoutGaps = project.systemData.LightningWithoutGaps();
  return scene;
}

void cStageWorld::FireShots(const cEdShot& shot) {
  if (Acting().actor == kNoActor) return;
  const cChara& owner = ActingChara();
  cFormationScene scene = FormationSceneFor(owner, shot.formationTargetSlot);
  scene.inputDirection = InputDirection(static_cast<cExecContext&>(*this));
  // The placer lives on the stack for this one call, and the formation calls it back for each
  // object it makes. The `vex::` below picks the free function over this member.
  cShotPlacer placer(shots, charas, shotUpdate, shot, owner, env.judge.subSteps);
  vex::FireShots(shot, scene, *this, placer);
}

// Returns true only when a sword was added to the list. For swords, movementKind is the index into
// the database's sword types.
bool cStageWorld::SwingSword(const cEdShot& shot) {
  if (Acting().actor == kNoActor) return false;
  const std::vector<cSwordType>& types = project.databases.swordTypes;
  const std::int32_t type = shot.movementKind;
  // The order of the tests matters: a negative type must be refused before the cast turns it into
  // a huge index, and `frames` may be read only once the index is known to be good.
  if (type < 0 || static_cast<std::size_t>(type) >= types.size() ||
      types[static_cast<std::size_t>(type)].frames.empty()) {
    // One report serves for all bad sword types: once the flag is set, later ones fail silently,
    // so a command repeated over many frames cannot flood the log.
    if (!swordFaultReported) Report("ソード: sword type %d has no frames; nothing swings", type);
    swordFaultReported = true;
    return false;
  }
  const cSwordFrame& first = types[static_cast<std::size_t>(type)].frames.front();
  const cChara& owner = ActingChara();
  cShot s;
  SetUpSword(s, shot, type, first.hitW, first.hitH, owner);
  // The sword takes its place from the owner and the first frame before the screen test looks at
  // it.
  shotUpdate.PlaceSword(s, owner, first);
  s.onScreen = shotUpdate.OnScreen(s) ? 1 : 0;
  s.id = charas.TakeId();
  shots.Add(std::move(s));
  return true;
}

// Numbers of 0 and below mean silence. Sound 3 goes into the tally as 16 + 3 = 19; nothing is
// played here.
void cStageWorld::PlayCommandSound(std::int32_t sound, bool onScreenOnly) {
  if (sound <= 0 || Acting().actor == kNoActor) return;
  // The place that counts is that of the acting character, and it is tested only on request.
  if (onScreenOnly && !IsOnScreen(ActingChara(), *this)) return;
  tally.sounds.Add(kUserSoundBase + sound);
}

void cStageWorld::MoveShots(bool firstSubStep) {
  shotUpdate.MoveAll(firstSubStep);
}

StepEnd cStageWorld::RunForceContest(bool shotsAgainstCharas) {
  return contest.Run(shotsAgainstCharas);
}

}  // namespace vex
