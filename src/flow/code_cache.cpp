/*
 * Looks a text up in the map for its shortReduce setting and compiles on a miss; later insertions
 * leave returned references valid.
 */
#include "flow/code_cache.h"

#include "flow/code_compile.h"

namespace vex {

const cCodeProgram& cCodeCache::Program(std::string_view text, bool shortReduce) {
  auto& byText = programs[shortReduce ? 1 : 0];
  const auto it = byText.find(text);
  if (it != byText.end()) return it->second;
  return byText.emplace(std::string(text), CompileCode(text, shortReduce)).first->second;
}

}  // namespace vex
