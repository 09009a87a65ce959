#pragma once
#include <string_view>

#include "flow/code_program.h"

namespace vex {

// Compiles a program once; evaluating the result gives what evaluating the
// text by substitution gives, side effects and errors included.
cCodeProgram CompileCode(std::string_view text, bool shortReduce);

}  // namespace vex
