#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vex {

class cCommandState;
class cCondition;
class cEdShot;
class cFlow;
class cFlowRunner;
class cKeyHistory;
class cMover;
struct cMoverView;
struct cMoveRules;
struct cTimelineEntry;

// What a flow operation does to the animations its flow started.
enum class FlowAnimationOp : std::int8_t { Remove, Pause, Resume };

// What "ステージクリア" chose for after the stage.
struct cStageClearOrder {
  enum Kind : std::int32_t { kNextStage = 0, kByNumber = 1, kByPath = 2, kWorldClear = 3 };
  std::int32_t kind = kNextStage;
  std::int32_t stageNumber = 0;  // kByNumber: 1..99
  std::string stagePath;         // kByPath: the stage file as the author named it
  bool setMapPosition = false;
  std::int32_t mapX = 0, mapY = 0;
  bool setStart = false;
  std::int32_t startX = 0, startY = 0;
  std::int32_t facing = 0;  // 0 left, 1 right, 2 as the hero faces now
};

inline constexpr std::int32_t kNoActor = -1;

// What a summon command makes.
enum class SummonKind : std::int8_t { Block, Chara, Item };

// Who is acting: the character whose flows are being offered or stepped, the
// flow and the command at hand. Commands read it; the flow runner keeps it.
struct cActing {
  std::int32_t actor = kNoActor;
  std::int32_t flow = -1;            // index of the current flow state of the actor
  cCommandState* command = nullptr;  // the command being ticked
};

// The flows of one character, for commands that operate on them.
struct cFlowOwner {
  std::int32_t id = kNoActor;
  cFlowRunner* runner = nullptr;
  std::vector<cFlow>* flows = nullptr;
};

class cCodeHost;
class cItemCommandHost;
class cShowHost;

// The world as commands and conditions see it while they act for one object
// (the character whose flow runs, or whose appearance is tested). The stage
// runtime implements it, so the flow system never depends on the stage.
class cExecContext {
 public:
  virtual ~cExecContext() = default;

  // What "コードの実行" programs read and write; none where no world runs them.
  virtual cCodeHost* CodeHost() { return nullptr; }
  // What item command lists need of the world; none where items are not played.
  virtual cItemCommandHost* ItemHost() { return nullptr; }

  // The simulation's random generator: a value between a and b inclusive, in
  // either order. Replays see every draw, so draws happen only where the rules
  // ask for one, in their order.
  virtual int RandomRange(int a, int b) = 0;

  // Common variables 0..1000 (the whole game's) and stage variables 0..999. A
  // number outside its table is reported as a bad access and variable 0 is used.
  virtual std::int32_t CommonVariable(int number) const = 0;
  virtual void SetCommonVariable(int number, std::int32_t value) = 0;
  virtual std::int32_t StageVariable(int number) const = 0;
  virtual void SetStageVariable(int number, std::int32_t value) = 0;

  // Conditions that read characters and the system (character variables,
  // statuses, states, distances) for the acting character.
  virtual bool EvaluateWorldCondition(const cCondition& /*condition*/) { return false; }

  // The player's input history that key conditions read; none outside play.
  virtual const cKeyHistory* PlayerKeys() const { return nullptr; }
  // Ends the stage as cleared, with what comes after it.
  virtual void ClearStage(const cStageClearOrder& /*order*/) {}

  // The acting character as movement commands see it; none outside an act.
  virtual cMover* Mover() { return nullptr; }
  // The view and the stage's rules of movement.
  virtual cMoverView MoverView() const;
  virtual const cMoveRules& MoveRules() const;

  const cActing& Acting() const { return acting; }
  cActing& Acting() { return acting; }
  // The flows of the acting character (`who` 0) or of its target 1..4; none
  // for an empty slot or outside an act.
  virtual cFlowOwner FlowOwner(int /*who*/) { return {}; }
  // The acting character's target slot 0..3, and storing into it (the links
  // both ways are kept): with `clearWhenNone` the slot is emptied first, so
  // kNoActor clears it; without, kNoActor leaves it as it was.
  virtual std::int32_t Target(int /*slot*/) const { return kNoActor; }
  virtual void SetTarget(int /*slot*/, std::int32_t /*id*/, bool /*clearWhenNone*/) {}
  // "ターゲットの設定" for the acting character, with the command's parameters.
  virtual void ChooseTarget(std::span<const std::int32_t> /*params*/) {}

  // "ショット" and "ソード" for the acting character: its shots are fired, its
  // sword swings (false when it cannot: no such sword type).
  virtual void FireShots(const cEdShot& /*shot*/) {}
  virtual bool SwingSword(const cEdShot& /*shot*/) { return false; }
  // A command's sound effect (number in the sound database, 0 none), with
  // `onScreenOnly` only while the acting character is on screen.
  virtual void PlayCommandSound(std::int32_t /*sound*/, bool /*onScreenOnly*/) {}
  // "ブロック召喚", "キャラ召喚" and "アイテム召喚" for the acting character;
  // the hero's block summons wait for the end of its flows.
  virtual void Summon(SummonKind /*kind*/, const cEdShot& /*shot*/) {}
  // The hero's flows have run in its act: what they put off happens now.
  virtual void FinishHeroFlows() {}

  // Animations of flows: one of the acting character's flow with `serial`
  // begins; those of a flow of character `owner` are removed, paused or resumed.
  virtual void StartFlowAnimation(std::int32_t /*serial*/, const cTimelineEntry& /*entry*/) {}
  virtual void FlowAnimations(std::int32_t /*owner*/, std::int32_t /*serial*/,
                              FlowAnimationOp /*op*/) {}

  // Authors' trace of flows: a flow started, a command began (only called
  // when the flows were installed with tracing on).
  virtual void TraceFlowStart(std::int32_t /*flow*/) {}
  virtual void TraceCommand(std::int32_t /*flow*/, std::int32_t /*command*/, int /*number*/) {}

  // What the status, vanish and flow-change commands change; none where no
  // world runs them.
  virtual class cStatusHost* StatusHost() { return nullptr; }
  // What the presentation commands show and change; none where no world runs them.
  virtual cShowHost* ShowHost() { return nullptr; }

 protected:
  cExecContext() = default;
  cExecContext(const cExecContext&) = default;
  cExecContext& operator=(const cExecContext&) = default;

 private:
  cActing acting;
};

// Makes `actor` the acting character for a scope and puts back whoever acted
// before (a trigger may fire while another character acts).
class cActingScope {
 public:
  cActingScope(cExecContext& context, std::int32_t actor)
      : context(context), saved(context.Acting()) {
    context.Acting() = cActing{actor, -1, nullptr};
  }
  ~cActingScope() { context.Acting() = saved; }
  cActingScope(const cActingScope&) = delete;
  cActingScope& operator=(const cActingScope&) = delete;

 private:
  cExecContext& context;
  cActing saved;
};

}  // namespace vex
