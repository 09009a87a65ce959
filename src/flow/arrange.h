#pragma once
// "アレンジ": entries that change a parameter of the next command of a flow
// (or of an item list) before it begins.
#include <array>
#include <cstdint>
#include <span>

namespace vex {

class cExecContext;
class cFlowCommand;

// The five values of one "アレンジ": command number (character numbering),
// parameter index, operator, operand source, operand.
using cArrangeEntry = std::array<std::int32_t, 5>;

// Applies each entry to `command` in order. Operands from variables read the
// common and stage variables of `context` and the character variables of its
// acting character. Returns a fingerprint of the values written (0 for none),
// for the state hash: the flows they change belong to the simulation.
std::uint64_t ApplyArrangeList(cFlowCommand& command, std::span<const cArrangeEntry> list,
                               cExecContext& context);

// "アレンジ" itself, in either catalog: it never arranges itself.
bool IsArrangeCommand(const cFlowCommand& command);

}  // namespace vex
