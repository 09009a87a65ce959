#pragma once
// Running "コードの実行" programs.
#include <cstdint>
#include <string>
#include <string_view>

#include "flow/code_host.h"
#include "flow/code_program.h"

namespace vex {

struct cCodeOutcome {
  CodeError error = CodeError::kNone;
  std::int32_t value = 0;
  std::string message;  // UTF-8; empty for kNone and kEmptySlot

  bool Ok() const { return error == CodeError::kNone; }
};

// Evaluates a program for character `self`; assignments made before an error
// stay. Compiled at its first run and kept in the host's cache.
cCodeOutcome EvaluateCode(std::string_view text, std::int32_t self, cCodeHost& host);
cCodeOutcome EvaluateProgram(const cCodeProgram& program, std::int32_t self, cCodeHost& host);

// The command's entry: evaluates, reports an error, and on success starts the
// gauges of self for the change of its HP and SP. False after an error.
bool RunCode(std::string_view text, std::int32_t self, cCodeHost& host);

// An error as the author sees it: a box and a report line; an operator error
// only in the trace log; the limits as a report line; an empty slot not at all.
void ReportCodeError(const cCodeOutcome& outcome);

}  // namespace vex
