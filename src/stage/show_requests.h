#pragma once
// What play asks the stage to show as it happens: the damage numbers of hits
// and the deaths of characters.
#include <cstdint>

namespace vex {

class cChara;

class cShowRequests {
 public:
  virtual ~cShowRequests() = default;
  // `victim` lost `amount` to an attacker whose damage number is `effect`.
  virtual void ShowDamage(std::int32_t effect, const cChara& victim, std::int32_t amount) = 0;
  // `c` has just died: its death effect starts where it stands.
  virtual void ShowDeath(const cChara& c) = 0;
};

}  // namespace vex
