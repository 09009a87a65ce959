// The world as the flows see it: who acts, their targets, the flows of other
// characters, the conditions on characters, and the authors' trace.
#include <algorithm>
#include <cstdio>

#include "core/checked.h"
#include "core/numeric.h"

#include "data/project.h"
#include "flow/command_kind.h"
#include "flow/flow_timeline.h"
#include "flow/key_match.h"
#include "stage/stage_world.h"
#include "stage/target_choice.h"
#include "stage/world_conditions.h"

namespace vex {

namespace {

// A slot number outside the four is a bad access like any other: reported,
// and the command does nothing.
bool SlotInRange(int slot) {
  if (slot >= 0 && slot < kTargetSlots) return true;
  ReportAccessFault(detail::FormatAccessFault('V', slot, kTargetSlots, sizeof(std::int32_t)));
  return false;
}

}  // namespace

// Falls back to the hero when no listed character has the acting id, so the result can be used
// without a null check but does not tell whether anyone acts. Callers that must do nothing without
// an actor compare Acting().actor with kNoActor first.
cChara& cStageWorld::ActingChara() {
  cChara* c = charas.Find(Acting().actor);
  return c ? *c : hero;
}

const cChara& cStageWorld::ActingChara() const {
  const cChara* c = charas.Find(Acting().actor);
  return c ? *c : hero;
}

bool cStageWorld::EvaluateWorldCondition(const cCondition& condition) {
  return EvaluateCharaCondition(condition, ActingChara(), *this);
}

// `who` 0 is the acting character itself; 1 to kTargetSlots go through its target slots, shifted
// by one, so 2 reads targetSlots[1]. Another number, no actor, or a slot whose id finds nobody
// gives an empty owner. The result points into the character, so it must not be kept longer than
// that character.
cFlowOwner cStageWorld::FlowOwner(int who) {
  if (Acting().actor == kNoActor) return {};
  cChara* owner = &ActingChara();
  if (who >= 1 && who <= kTargetSlots)
    owner = charas.Find(owner->targetSlots[static_cast<std::size_t>(who - 1)]);
  else if (who != 0)
    return {};
  if (!owner) return {};
  return {owner->id, &owner->flowRunner, &owner->type.flows};
}

std::int32_t cStageWorld::Target(int slot) const {
  if (!SlotInRange(slot)) return kNoId;
  return ActingChara().targetSlots[static_cast<std::size_t>(slot)];
}

// With clearWhenNone false, an id that finds no character leaves the slot as it was. With it true
// the id is passed on unchecked, which is how a slot loses its target.
void cStageWorld::SetTarget(int slot, std::int32_t id, bool clearWhenNone) {
  if (!SlotInRange(slot)) return;
  if (!clearWhenNone && !charas.Find(id)) return;
  charas.SetTarget(ActingChara(), slot, id);
}

// params[0] is the slot and params[15] the rule for an empty result, hence the minimum of 16. Both
// are checked before the search, so a bad command never runs the choice.
void cStageWorld::ChooseTarget(std::span<const std::int32_t> params) {
  if (params.size() < 16) return;
  // What to do when nothing qualifies: 0 clear the slot, 1 keep it, others
  // make the command do nothing at all.
  const std::int32_t whenNone = params[15];
  if (whenNone != 0 && whenNone != 1) return;
  if (!SlotInRange(params[0])) return;
  const std::int32_t chosen = ChooseTargetFor(params, ActingChara(), *this);
  SetTarget(params[0], chosen, whenNone == 0);
}

// One mover serves all characters and is bound again at each call, so a pointer kept from an
// earlier call works on whoever was bound last. The test for an actor comes first because
// ActingChara() would otherwise hand over the hero.
cMover* cStageWorld::Mover() {
  if (Acting().actor == kNoActor) return nullptr;
  mover.Bind(ActingChara());
  return &mover;
}

cMoverView cStageWorld::MoverView() const {
  cMoverView v;
  v.scrollX = ScrollX();
  v.scrollY = ScrollY();
  v.speedX = env.bounds.X().SyncSpeed();
  v.speedY = env.bounds.Y().SyncSpeed();
  v.extentX = env.bounds.X().mapExtent;
  v.extentY = env.bounds.Y().mapExtent;
  return v;
}

// Asks about the corner where the character stands now, so a caller that shifts it must do so
// before asking.
bool cStageWorld::FreeAt(const cChara& c) {
  return contacts.FreeAt(c, c.left, c.top, c.id);
}

bool cStageWorld::KeysHeldNow(const cKeyCondition& condition, bool facesLeft) const {
  // The qualified name reaches the free function; unqualified, the member of the same name would
  // hide it.
  return vex::KeysHeldNow(condition, *this, facesLeft);
}

void cStageWorld::FillJumpRules(cJumpTick& tick) const {
  tick.gravity = env.judge.gravityPerStep;
  tick.jumpWhileJumping = env.jumpWhileJumping;
  tick.npcJumpAtOnce = env.npcJumpAtOnce;
  tick.npcJumpAfterAir = env.npcJumpAfterAir;
}

// Fills animationFrames with one total per animation, at the same index as in the database. The
// table is handed to the flow runner whenever flows are installed or inserted, so it has to be
// filled before that. Durations 5, -3 and 4 followed by a loop step give 5 + 0 + 4 = 9.
void cStageWorld::MeasureAnimations() {
  // The control value of a step that loops back to the first.
  constexpr std::int32_t kLoop = -2;
  const std::vector<cAnime>& animes = project.databases.animes;
  animationFrames.assign(animes.size(), 0);
  for (std::size_t i = 0; i < animes.size(); ++i) {
    // Summed in 64 bits, so many long steps cannot overflow before the total is clamped to an int.
    std::int64_t frames = 0;
    for (const cAnimeStep& step : animes[i].steps) {
      // Neither the loop step's own duration nor any step behind it counts.
      if (step.value == kLoop) break;
      frames += std::max(step.duration, 0);
    }
    animationFrames[i] = ClampToInt(frames);
  }
}

void cStageWorld::StartFlowAnimation(std::int32_t serial, const cTimelineEntry& entry) {
  cFlowAnimation a;
  a.serial = serial;
  a.animation = entry.animation;
  a.offset = entry.offset;
  a.remaining = entry.length;
  a.kind = entry.kind;
  ActingChara().flowAnimations.push_back(a);
}

// Closes the gaps in place in a single pass: `kept` never runs ahead of `i`, so no unread entry is
// overwritten, and the order stays. Removing serial 7 from entries 7, 8, 7 moves 8 to index 0 and
// cuts the list to one.
void cStageWorld::FlowAnimations(std::int32_t owner, std::int32_t serial, FlowAnimationOp op) {
  cChara* c = charas.Find(owner);
  if (!c) return;
  cSmallList<cFlowAnimation, 2>& list = c->flowAnimations;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    cFlowAnimation a = list[i];
    if (a.serial == serial) {
      // A paused animation with no time left is over.
      if (op == FlowAnimationOp::Remove || (op == FlowAnimationOp::Pause && a.remaining <= 0))
        continue;
      // Remove has already left through the `continue`, so an operation other than Pause that gets
      // here sets the entry running again.
      a.paused = op == FlowAnimationOp::Pause;
    }
    list[kept++] = a;
  }
  list.resize(kept);
}

void cStageWorld::TraceFlowStart(std::int32_t flow) {
  if (!flowTrace) return;
  char line[96];
  // Frame 120, sub-step 2, character 5 and flow 0 give "frame 120.2 chara 5 flow 0 start".
  std::snprintf(line, sizeof line, "frame %llu.%d chara %d flow %d start",
                static_cast<unsigned long long>(frameCount), subStep, Acting().actor, flow);
  flowTrace(line);
}

// The indices are used only to look up the command's name. If either is out of range the name
// stays empty, and the line is still written with the numbers as given.
void cStageWorld::TraceCommand(std::int32_t flow, std::int32_t command, int number) {
  if (!flowTrace) return;
  const cChara& c = ActingChara();
  const std::vector<cFlow>& flows = c.type.flows;
  std::string_view name;
  if (flow >= 0 && static_cast<std::size_t>(flow) < flows.size()) {
    const std::vector<cFlowCommand>& commands = flows[static_cast<std::size_t>(flow)].commands;
    if (command >= 0 && static_cast<std::size_t>(command) < commands.size())
      name = commands[static_cast<std::size_t>(command)].Kind().Name();
  }
  char line[160];
  // A string_view need not end in a zero, so its length is passed as the precision.
  std::snprintf(line, sizeof line, "frame %llu.%d chara %d flow %d command %d %d %.*s",
                static_cast<unsigned long long>(frameCount), subStep, Acting().actor, flow, command,
                number, static_cast<int>(name.size()), name.data());
  flowTrace(line);
}

}  // namespace vex
