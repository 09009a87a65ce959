/*
 * Supplies an empty mover view and default move rules for contexts overriding neither.
 */
#include "flow/exec_context.h"

#include "flow/mover.h"

namespace vex {

cMoverView cExecContext::MoverView() const {
  return {};
}

const cMoveRules& cExecContext::MoveRules() const {
  static const cMoveRules none;
  return none;
}

}  // namespace vex
