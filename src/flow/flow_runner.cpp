/*
 * Runs a character's flows: RunTrigger offers a trigger to each flow and starts those that pass,
 * and Act steps the running ones and ends the finished. The flow list and `states` are parallel by
 * index, so insertion and deletion change both. Starting an Always flow takes its group, ending
 * only marks the group, and Act frees it when its steps are over. ResetFrameMarks has to run
 * between frames, or old marks keep blocking offers.
 */
#include "flow/flow_runner.h"

#include <algorithm>

#include "core/report_log.h"
#include "core/state_hash.h"
#include "flow/cond_eval.h"
#include "flow/flow_step.h"
#include "flow/key_match.h"

namespace vex {

namespace {

// Commands above this number may run at once in a flow that runs before the
// stage starts.
constexpr int kLastWaitingCommand = 15;

std::size_t GroupIndex(std::int8_t group) {
  return group > 0 ? static_cast<std::size_t>(group) : 0;
}

bool HasLoop(const std::vector<cFlowCommand>& commands, int loop, int catalog) {
  return std::any_of(commands.begin(), commands.end(), [&](const cFlowCommand& c) {
    return c.command == loop && c.itemCatalog == catalog;
  });
}

}  // namespace

// Writes loop bodies out in place. params[0] is the total number of runs and params[1] the number
// of following commands: loop(3, 2) A B C becomes A B A B A B C. The first loop goes first, so an
// outer loop's length still counts an inner loop as one command; its copies are expanded in later
// rounds.
void ExpandLoops(std::vector<cFlowCommand>& commands, bool items) {
  const int loop = items ? ItemCommandOf(kCmdLoop) : kCmdLoop;
  const int catalog = items ? kItemCatalog : kCharacterCatalog;
  if (!HasLoop(commands, loop, catalog)) return;
  bool capped = false;
  for (;;) {
    const auto at = std::find_if(commands.begin(), commands.end(), [&](const cFlowCommand& c) {
      return c.command == loop && c.itemCatalog == catalog;
    });
    if (at == commands.end()) break;
    const auto i = static_cast<std::size_t>(at - commands.begin());
    const std::int32_t n = at->params.size() > 0 ? at->params[0] : 0;
    std::int64_t f = at->params.size() > 1 ? at->params[1] : 0;
    // A length past the end stops at the last command. With a length below 1 or a count below 2,
    // only the loop command goes.
    f = std::min<std::int64_t>(f, static_cast<std::int64_t>(commands.size() - i - 1));
    if (f > 0 && n > 1) {
      const auto block = static_cast<std::size_t>(f);
      // Copies beyond the cap are left out (and reported once).
      std::int64_t copies = n - 1;
      // The loop command itself goes.
      const std::size_t after = commands.size() - 1;
      // Only whole copies fit: with room for 5 commands and a block of 2, 10 copies become 2. The
      // comparison keeps the unsigned subtraction from wrapping.
      const std::size_t room = kMaxExpandedCommands > after ? kMaxExpandedCommands - after : 0;
      if (static_cast<std::uint64_t>(copies) * block > room) {
        copies = static_cast<std::int64_t>(room / block);
        capped = true;
      }
      std::vector<cFlowCommand> repeated;
      repeated.reserve(static_cast<std::size_t>(copies) * block);
      for (std::int64_t k = 0; k < copies; ++k)
        repeated.insert(repeated.end(), commands.begin() + static_cast<std::ptrdiff_t>(i + 1),
                        commands.begin() + static_cast<std::ptrdiff_t>(i + 1 + block));
      commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(i + 1 + block),
                      std::make_move_iterator(repeated.begin()),
                      std::make_move_iterator(repeated.end()));
    }
    commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (capped)
    Report("a loop would make more than %zu commands; the copies beyond are left out",
           kMaxExpandedCommands);
}

void cFlowRunner::Install(std::vector<cFlow>& flows, const cRunScale& scale) {
  states.clear();
  states.reserve(flows.size());
  serial = 0;
  groupBusy.fill(0);
  groupStarted.fill(0);
  groupRelease.fill(0);
  groupReleasePending = false;
  deletePending = false;
  for (std::size_t i = 0; i < flows.size(); ++i) {
    ExpandLoops(flows[i].commands);
    states.emplace_back(flows[i], static_cast<std::int32_t>(i), serial++, scale);
  }
}

void cFlowRunner::ResetFrameMarks() {
  for (cFlowState& s : states) {
    s.offered = false;
    s.startedThisFrame = false;
  }
  groupStarted.fill(0);
}

bool cFlowRunner::GroupBusy(std::int32_t group) const {
  return group > 0 && static_cast<std::size_t>(group) < kGroups &&
         groupBusy[static_cast<std::size_t>(group)] != 0;
}

// New flows and their states go in at the same index, and those pushed back are renumbered: two
// flows added at 1 move old index 1 to 3. `added` must not be a range of `flows` itself.
void cFlowRunner::InsertFlows(std::vector<cFlow>& flows, std::span<const cFlow> added,
                              std::size_t position, const cRunScale& scale) {
  const std::size_t at = std::min({position, flows.size(), states.size()});
  flows.insert(flows.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
  std::vector<cFlowState> made;
  made.reserve(added.size());
  for (std::size_t k = 0; k < added.size(); ++k) {
    cFlow& flow = flows[at + k];
    ExpandLoops(flow.commands);
    made.emplace_back(flow, static_cast<std::int32_t>(at + k), serial++, scale);
    // Without keyRepeat, keys already held when the flow arrives count as seen and must stop
    // matching before they can start it.
    made.back().keyMemory = flow.keyRepeat == 0;
  }
  states.insert(states.begin() + static_cast<std::ptrdiff_t>(at),
                std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
  for (std::size_t k = at + added.size(); k < states.size(); ++k)
    states[k].index = static_cast<std::int32_t>(k);
}

// Each accepted flow starts before the next is offered, so a group it takes already blocks later
// flows in the same pass.
void cFlowRunner::RunTrigger(std::vector<cFlow>& flows, const cOffer& offer,
                             cExecContext& context) {
  cActingScope scope(context, offer.actor);
  ++actDepth;
  for (std::size_t i = 0; i < states.size() && i < flows.size(); ++i) {
    context.Acting().flow = static_cast<std::int32_t>(i);
    if (Offer(flows[i], states[i], offer, context)) StartFlow(flows[i], states[i], context);
  }
  --actDepth;
}

// Under offerOnce the mark is set before the running test, so even a running flow uses up its
// offer. TestConditions comes last because it can change a target slot and the key memory.
bool cFlowRunner::Offer(const cFlow& flow, cFlowState& s, const cOffer& offer,
                        cExecContext& context) {
  if (flow.trigger != static_cast<std::int8_t>(offer.trigger)) return false;
  const bool markOnce = rules.offerOnce && !rules.noOfferMark;
  if (markOnce) {
    if (s.offered) return false;
    s.offered = true;
  }
  if (s.running || s.paused || s.stopped || s.startedThisFrame) return false;
  const std::size_t g = GroupIndex(flow.flowGroup);
  // groupStarted still blocks a group whose flow started and ended this frame, after Act has
  // cleared groupBusy.
  if (offer.trigger == TriggerKind::Always && g != 0 && (groupBusy[g] || groupStarted[g]))
    return false;
  if (offer.attackNo > 0 && flow.flowId != offer.attackNo) return false;
  const bool markAfter = !rules.offerOnce && !rules.noOfferMark;
  if (markAfter) {
    if (s.offered) return false;
    // Marked here, a failed test uses up the offer; otherwise the flow can be offered again until
    // a test passes.
    if (rules.markBeforeTest) s.offered = true;
  }
  if (!TestConditions(flow, s, offer, context)) return false;
  if (markAfter && !rules.markBeforeTest) s.offered = true;
  const cKeyHistory* keys = context.PlayerKeys();
  s.inputDirection = keys ? InputDirection(*keys) : 0;
  return true;
}

bool cFlowRunner::TestConditions(const cFlow& flow, cFlowState& s, const cOffer& offer,
                                 cExecContext& context) {
  // Conditions come before keys: when they fail, CheckKeys is not reached and keyMemory keeps its
  // value.
  if (!flow.captureTarget || offer.partner == kNoActor)
    return CheckFlowConditions(flow, s, context) && CheckKeys(flow, s, context, offer.facesLeft);
  // The conditions may read the partner through the slot; a flow that does
  // not start leaves the slot as it was.
  const int slot = std::clamp<int>(flow.captureSlot, 0, 3);
  const std::int32_t before = context.Target(slot);
  context.SetTarget(slot, offer.partner, true);
  if (CheckFlowConditions(flow, s, context) && CheckKeys(flow, s, context, offer.facesLeft))
    return true;
  context.SetTarget(slot, before, true);
  return false;
}

// With keyRepeat, every matching check passes. Without it only a new match does: from a clear
// keyMemory, checks that match, match, fail and match give true, false, false, true. Key
// conditions fail when there is no key history.
bool cFlowRunner::CheckKeys(const cFlow& flow, cFlowState& s, const cExecContext& context,
                            bool facesLeft) {
  if (flow.keyConditions.empty()) return true;
  const cKeyHistory* keys = context.PlayerKeys();
  if (!keys) return false;
  if (flow.keyRepeat != 0) {
    s.keyMatched = KeySequence(flow, s, *keys, facesLeft, rules.allowOverlap);
    return s.keyMatched;
  }
  s.keyMatched = false;
  if (!KeySequence(flow, s, *keys, facesLeft, rules.allowOverlap)) {
    s.keyMemory = false;
    return false;
  }
  if (!s.keyMemory) {
    s.keyMemory = true;
    return true;
  }
  // Still held from the last check: no new start, and the group stays taken.
  const std::size_t g = GroupIndex(flow.flowGroup);
  // Set busy and due for release together, the group is held until an act completes; a later held
  // check takes it again.
  if (flow.trigger == static_cast<std::int8_t>(TriggerKind::Always) && g != 0) {
    groupBusy[g] = 1;
    groupRelease[g] = 1;
    groupReleasePending = true;
  }
  return false;
}

// Only Always flows take their group. A BeforeStageStart flow with commands is also run and ended
// here; other flows are left for Act to step.
void cFlowRunner::StartFlow(const cFlow& flow, cFlowState& s, cExecContext& context) {
  s.Start();
  if (rules.trace) context.TraceFlowStart(s.index);
  const std::size_t g = GroupIndex(flow.flowGroup);
  if (flow.trigger == static_cast<std::int8_t>(TriggerKind::Always) && g != 0) {
    groupBusy[g] = 1;
    groupStarted[g] = 1;
  }
  if (flow.trigger != static_cast<std::int8_t>(TriggerKind::BeforeStageStart) ||
      flow.commands.empty())
    return;
  // Before the stage starts only the commands that take no time run, all at once.
  const std::size_t count = std::min(flow.commands.size(), s.commands.size());
  for (std::size_t i = 0; i < count; ++i) {
    const cFlowCommand& c = flow.commands[i];
    cCommandState& cs = s.commands[i];
    // Command 15, or any command not marked concurrent, is skipped and set done; command 16 with
    // concurrent 1 is ticked.
    if (c.command > kLastWaitingCommand && c.concurrent == 1) {
      cs.Begin();
      if (rules.trace) context.TraceCommand(s.index, static_cast<std::int32_t>(i), c.command);
      if (TickCommand(c, cs, context) != StepResult::Finished)
        Report("使用時間0なので、ここにくることはあり得ないはず！");
      if (s.abortStep) break;
    }
    cs.done = true;
  }
  EndFlow(flow, s, rules.keepKeyMemory);
}

// The group is only marked for release, so it stays busy until an act completes. Clearing
// keyMemory lets keys still held start the flow again, while an Always flow has to see them let
// go.
void cFlowRunner::EndFlow(const cFlow& flow, cFlowState& s, bool keepKeyMemory) {
  if (!s.running) return;
  s.End();
  ReleaseGroup(flow.flowGroup);
  if (!keepKeyMemory && flow.trigger != static_cast<std::int8_t>(TriggerKind::Always))
    s.keyMemory = false;
}

// `running` stays set, and `stopped` keeps Act from stepping the flow. The group is released so
// the halted flow does not block it.
void cFlowRunner::StopFlowForever(const cFlow& flow, cFlowState& s) {
  s.stopped = true;
  if (!s.running) return;
  for (cCommandState& c : s.commands)
    c.remaining = 0;
  ReleaseGroup(flow.flowGroup);
}

void cFlowRunner::ReleaseGroup(std::int8_t group) {
  const std::size_t g = GroupIndex(group);
  if (g == 0) return;
  groupRelease[g] = 1;
  groupReleasePending = true;
}

// With deathOnly, only flows of the Dying trigger are stepped. True means the character stopped
// acting during its own flow; pending deletions and releases then keep their flags.
bool cFlowRunner::Act(std::vector<cFlow>& flows, bool deathOnly, const cFlowActor& actor,
                      std::int32_t actorId, cExecContext& context) {
  const auto dying = static_cast<std::int8_t>(TriggerKind::Dying);
  {
    // Left before the end of the act too: nobody acts once this act is over.
    cActingScope scope(context, actorId);
    ++actDepth;
    StartDueAnimations(context);
    for (std::size_t i = 0; i < states.size() && i < flows.size(); ++i) {
      cFlowState& s = states[i];
      cFlow& flow = flows[i];
      if (!s.running) continue;
      if (flow.commands.empty()) {
        EndFlow(flow, s, rules.keepKeyMemory);
        continue;
      }
      if (s.paused || s.stopped || (deathOnly && flow.trigger != dying)) continue;
      context.Acting().flow = static_cast<std::int32_t>(i);
      if (StepFlow(flow, s, context, rules.trace) == StepResult::Finished)
        EndFlow(flow, s, rules.keepKeyMemory);
      // A character that died of its own flow stops at once: what the act
      // leaves for its end (deletions, group releases) does not happen.
      if (!deathOnly && flow.trigger != dying && actor.StopsActing()) {
        --actDepth;
        return true;
      }
    }
    --actDepth;
  }
  // Deletions go first: ending a running flow marks its group, which the loop below then frees in
  // this same act.
  if (deletePending) DeleteRequested(flows, context);
  if (groupReleasePending) {
    for (std::size_t g = 0; g < kGroups; ++g) {
      if (!groupRelease[g]) continue;
      groupBusy[g] = 0;
      groupRelease[g] = 0;
    }
    groupReleasePending = false;
  }
  return false;
}

// Act calls this before any step, so an entry begins when its start equals the step count the flow
// brings into the act.
void cFlowRunner::StartDueAnimations(cExecContext& context) {
  for (const cFlowState& s : states) {
    if (!s.running || s.paused || s.timeline.empty()) continue;
    for (const cTimelineEntry& e : s.timeline)
      if (e.start == s.steps) context.StartFlowAnimation(s.serial, e);
  }
}

// Returns true only when the flow was erased at once; `index` then no longer names it, and
// references to it are dead.
bool cFlowRunner::Operate(std::vector<cFlow>& flows, std::size_t index, int op,
                          cExecContext& context, bool deleteNow) {
  if (index >= states.size() || index >= flows.size()) return false;
  cFlowState& s = states[index];
  const cFlow& flow = flows[index];
  switch (op) {
    case 0:  // 開始: from its first command at its next step, without any test
      // Old animations go before StartFlow, since they are addressed by serial and a later removal
      // could take the new run's.
      EndFlow(flow, s, rules.keepKeyMemory);
      context.FlowAnimations(owner, s.serial, FlowAnimationOp::Remove);
      StartFlow(flow, s, context);
      break;
    case 1:  // 終了
      EndFlow(flow, s, rules.keepKeyMemory);
      context.FlowAnimations(owner, s.serial, FlowAnimationOp::Remove);
      break;
    case 2:  // 一時停止
      s.paused = true;
      context.FlowAnimations(owner, s.serial, FlowAnimationOp::Pause);
      break;
    case 3:  // 再開
      s.paused = false;
      context.FlowAnimations(owner, s.serial, FlowAnimationOp::Resume);
      return false;
    case 4:  // 削除
      // Act walks both lists by index, so during an act the flow is only marked and erased
      // afterwards.
      if (deleteNow && !InAct()) {
        DeleteFlow(flows, index, context);
        return true;
      }
      s.deleteRequest = true;
      deletePending = true;
      break;
    case 5:  // 永久停止
      StopFlowForever(flow, s);
      context.FlowAnimations(owner, s.serial, FlowAnimationOp::Remove);
      break;
    default:
      return false;
  }
  // Stops a walk over this flow's commands, such as the one in StartFlow; resuming returns before
  // this.
  s.abortStep = true;
  return false;
}

// The animations are removed while the state still holds the serial. Later states are renumbered:
// erasing index 1 of four turns 2 and 3 into 1 and 2.
void cFlowRunner::DeleteFlow(std::vector<cFlow>& flows, std::size_t index, cExecContext& context) {
  if (index >= states.size() || index >= flows.size()) return;
  EndFlow(flows[index], states[index], rules.keepKeyMemory);
  context.FlowAnimations(owner, states[index].serial, FlowAnimationOp::Remove);
  flows.erase(flows.begin() + static_cast<std::ptrdiff_t>(index));
  states.erase(states.begin() + static_cast<std::ptrdiff_t>(index));
  for (std::size_t k = index; k < states.size(); ++k)
    states[k].index = static_cast<std::int32_t>(k);
}

void cFlowRunner::DeleteRequested(std::vector<cFlow>& flows, cExecContext& context) {
  for (std::size_t i = 0; i < states.size() && i < flows.size();) {
    if (!states[i].deleteRequest) {
      ++i;
      continue;
    }
    // `i` stays, because the next flow has moved into this place.
    DeleteFlow(flows, i, context);
  }
  deletePending = false;
}

void cFlowRunner::AddToHash(cStateHasher& hash) const {
  hash.Add(states.size());
  hash.AddInt(serial);
  for (const cFlowState& s : states) {
    hash.AddInt(s.index);
    hash.AddInt(s.serial);
    hash.AddInt(s.current);
    hash.AddInt(s.steps);
    hash.AddInt(s.inputDirection);
    // The first flag ends in bit 10 and the last in bit 0: running and messageOpen alone give
    // 1025.
    std::uint64_t flags = 0;
    for (const bool b :
         {s.running, s.startedThisFrame, s.latched, s.paused, s.stopped, s.deleteRequest, s.offered,
          s.abortStep, s.keyMatched, s.keyMemory, s.messageOpen})
      flags = flags << 1 | (b ? 1u : 0u);
    hash.Add(flags);
    hash.Add(s.arrangeList.size());
    for (const cArrangeEntry& e : s.arrangeList)
      for (const std::int32_t v : e)
        hash.AddInt(v);
    hash.Add(s.arranged);
    for (const cCommandState& c : s.commands)
      c.AddToHash(hash);
  }
  hash.AddBytes(groupBusy);
  hash.AddBytes(groupStarted);
  hash.AddBytes(groupRelease);
  hash.AddBool(groupReleasePending);
  hash.AddBool(deletePending);
}

}  // namespace vex
