#pragma once
// What the programs of "コードの実行" read and write in the world.
#include <cstdint>

#include "flow/code_cache.h"
#include "flow/code_names.h"

namespace vex {

inline constexpr std::int32_t kNoCodeChara = -1;

// The world as programs see it. Characters are named by their object id. The
// language clamps every value before it is stored (the ranges are in
// code_names.h), so a setter receives a value inside the status's range and
// width; it stores it and keeps what the world derives from it up to date:
// the inertia decay of "stop", the sight area when the hero's sight changes,
// the auto-scroll of an axis that is switched on when its speed changes. The
// language itself clamps HP to a new maxHP, asks for the HP check and starts
// the gauges.
//
// The host also keeps the compiled programs and the evaluation's scratch, so
// a world that runs programs owns their cache with its own lifetime.
class cCodeHost {
 public:
  virtual ~cCodeHost() = default;

  // The hero's id (kNoCodeChara when the stage has none), and the target slot
  // 0..3 of character `chara` (kNoCodeChara when empty).
  virtual std::int32_t Hero() const = 0;
  virtual std::int32_t Target(std::int32_t chara, int slot) const = 0;

  // Common variables 0..1000 and stage variables 0..999; a number outside its
  // table is reported as a bad access and variable 0 is read instead. The
  // language writes only numbers inside the tables.
  virtual std::int32_t CommonVariable(int number) const = 0;
  virtual void SetCommonVariable(int number, std::int32_t value) = 0;
  virtual std::int32_t StageVariable(int number) const = 0;
  virtual void SetStageVariable(int number, std::int32_t value) = 0;

  // A status of an existing character, sign-extended from its width.
  virtual std::int32_t Status(std::int32_t chara, CodeStatus status) const = 0;
  virtual void SetStatus(std::int32_t chara, CodeStatus status, std::int32_t value) = 0;

  virtual std::int32_t System(CodeSystem value) const = 0;
  // While the lives are unlimited, programs store only kUnlimitedLives into them.
  virtual void SetSystem(CodeSystem value, std::int32_t v) = 0;

  // The simulation's generator: a value between a and b inclusive, either order.
  virtual int RandomRange(int a, int b) = 0;

  // The stage's HP check for the next sub-step (a character's HP fell below 1).
  virtual void RequestHpCheck() = 0;
  // The HP and SP gauges of `chara` animate these changes (a zero change
  // starts no gauge).
  virtual void StartGauges(std::int32_t chara, std::int32_t hpChange, std::int32_t spChange) = 0;

  // The project's old reduction: an operation replaces its left operand and
  // itself by the result and leaves the right operand standing.
  virtual bool ShortReduce() const = 0;

  cCodeCache& Cache() { return cache; }

 protected:
  cCodeHost() = default;
  cCodeHost(const cCodeHost&) = delete;
  cCodeHost& operator=(const cCodeHost&) = delete;

 private:
  cCodeCache cache;
};

}  // namespace vex
