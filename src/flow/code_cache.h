#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "flow/code_program.h"

namespace vex {

// Programs compiled at their first run, by text, and the stack of frames
// their evaluations use. Once a program has run, running it again allocates
// nothing.
class cCodeCache {
 public:
  const cCodeProgram& Program(std::string_view text, bool shortReduce);
  std::size_t ProgramCount() const { return programs[0].size() + programs[1].size(); }

  // The frames: slots from `base` on belong to the evaluation running now.
  std::vector<cCodeSlot>& Stack() { return stack; }
  std::int32_t& Top() { return top; }

 private:
  std::map<std::string, cCodeProgram, std::less<>> programs[2];
  std::vector<cCodeSlot> stack;
  std::int32_t top = 0;
};

}  // namespace vex
