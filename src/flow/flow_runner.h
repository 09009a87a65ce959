#pragma once
// The flows of one character at run time: their run states, the triggers that
// start them, the step of every running flow in each act, and the groups that
// keep flows of a kind from running together.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "flow/exec_context.h"
#include "flow/flow.h"
#include "flow/flow_state.h"
#include "flow/trigger.h"

namespace vex {

class cStateHasher;

// A command list grows to at most this many commands by its loops.
inline constexpr std::size_t kMaxExpandedCommands = 65536;

// Replaces every "ループ" of `commands` (of the character catalog, or of the
// item catalog when `items`) by the copies of the commands it repeats.
void ExpandLoops(std::vector<cFlowCommand>& commands, bool items = false);

// What the flows' owner answers while they step.
class cFlowActor {
 public:
  // HP at or below 0 (or, for a placed character, its vanish request) ends
  // the act at once.
  virtual bool StopsActing() const = 0;

 protected:
  cFlowActor() = default;
  cFlowActor(const cFlowActor&) = default;
  cFlowActor& operator=(const cFlowActor&) = default;
  ~cFlowActor() = default;
};

class cFlowRunner {
 public:
  // Flow groups are numbered 1..127.
  static constexpr std::size_t kGroups = 128;

  // One run state per flow of `flows`, the character's own copy, whose loops
  // are expanded here.
  void Install(std::vector<cFlow>& flows, const cRunScale& scale);
  // Adds copies of `added` to the character's `flows` at `position` (at the
  // end when beyond), with new run states; their keys count as held before
  // unless they repeat. Not while the character's flows step.
  void InsertFlows(std::vector<cFlow>& flows, std::span<const cFlow> added, std::size_t position,
                   const cRunScale& scale);
  // The character whose flows these are (the animations they start are its).
  void SetOwner(std::int32_t id) { owner = id; }
  // Once a frame, before the sub-steps.
  void ResetFrameMarks();
  // The character `actor` offers its flows of `trigger` a start. `partner`:
  // the other character of the event, which a flow may capture into a target
  // slot; `attackNo` > 0 lets only the flows of that attack number start.
  // `facesLeft`: key conditions read relative to facing swap left and right.
  struct cOffer {
    TriggerKind trigger = TriggerKind::Always;
    std::int32_t actor = kNoActor;
    std::int32_t partner = kNoActor;
    std::int32_t attackNo = 0;
    bool facesLeft = false;
  };
  void RunTrigger(std::vector<cFlow>& flows, const cOffer& offer, cExecContext& context);
  // One step of every running flow of the character `actorId` (only the
  // 死亡した時 flows when `deathOnly`); true when the actor stops acting.
  bool Act(std::vector<cFlow>& flows, bool deathOnly, const cFlowActor& actor, std::int32_t actorId,
           cExecContext& context);
  // The character's flows are stepping now (an operation on them waits for
  // the end of the act to delete one).
  bool InAct() const { return actDepth > 0; }

  // "フローの操作" operation `op` on the flow at `index` (0 start, 1 end,
  // 2 pause, 3 resume, 4 delete, 5 stop for ever; others nothing).
  // `deleteNow`: a deletion happens at once instead of after the act; false
  // when it did not (the flow is then still at `index`).
  bool Operate(std::vector<cFlow>& flows, std::size_t index, int op, cExecContext& context,
               bool deleteNow);
  void DeleteFlow(std::vector<cFlow>& flows, std::size_t index, cExecContext& context);

  void StartFlow(const cFlow& flow, cFlowState& state, cExecContext& context);
  void EndFlow(const cFlow& flow, cFlowState& state, bool keepKeyMemory);
  void StopFlowForever(const cFlow& flow, cFlowState& state);

  const std::vector<cFlowState>& States() const { return states; }
  std::vector<cFlowState>& States() { return states; }
  bool GroupBusy(std::int32_t group) const;

  void AddToHash(cStateHasher& hash) const;

  // Project switches of flow offers and key memory.
  struct cRules {
    bool offerOnce = false;       // sysFlag744
    bool noOfferMark = false;     // sysFlag525
    bool markBeforeTest = false;  // sysFlag861
    bool keepKeyMemory = false;   // sysFlag875
    bool allowOverlap = false;    // sysFlag669: key steps may overlap
    bool trace = false;           // flows and commands are told to the context
  };
  void SetRules(const cRules& r) { rules = r; }

 private:
  bool Offer(const cFlow& flow, cFlowState& state, const cOffer& offer, cExecContext& context);
  bool TestConditions(const cFlow& flow, cFlowState& state, const cOffer& offer,
                      cExecContext& context);
  bool CheckKeys(const cFlow& flow, cFlowState& state, const cExecContext& context, bool facesLeft);
  void ReleaseGroup(std::int8_t group);
  void DeleteRequested(std::vector<cFlow>& flows, cExecContext& context);
  // The timeline entries due at the step each running flow has reached.
  void StartDueAnimations(cExecContext& context);

  std::vector<cFlowState> states;
  std::int32_t serial = 0;
  bool groupReleasePending = false;
  bool deletePending = false;
  std::int32_t actDepth = 0;
  std::int32_t owner = kNoActor;
  cRules rules;
  // Last: most steps never look at the groups.
  std::array<std::uint8_t, kGroups> groupBusy{};
  std::array<std::uint8_t, kGroups> groupStarted{};
  std::array<std::uint8_t, kGroups> groupRelease{};
};

}  // namespace vex
