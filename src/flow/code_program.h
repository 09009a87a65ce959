#pragma once
// The compiled form of a "コードの実行" program. Evaluating a program by hand
// substitutes the values of its parenthesised parts and calls into its text
// and then splits the result into words; where those values land is fixed by
// the text alone, so the compiled form keeps the splitting done once and
// leaves holes for the values.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "flow/code_names.h"

namespace vex {

// Why an evaluation ended early.
enum class CodeError : std::int8_t {
  kNone,
  kMissingParen,   // a "(" without its ")"
  kFunctionArgs,   // rand without exactly two arguments
  kUnknownObject,  // an object prefix that names nothing
  kObjectSetting,  // an object that cannot be had: no hero, a status of "sys."
  kBadTarget,      // "=" after something that is not a variable or status
  kDivideByZero,
  kOperator,   // an operator at an end of the expression
  kEmptySlot,  // a prefix names an empty target slot: ends without a word
  kTooDeep,    // evaluations nested beyond kMaxCodeDepth
  kTooLong,    // a program longer than kMaxCodeLength
};

inline constexpr int kMaxCodeDepth = 64;
inline constexpr std::size_t kMaxCodeLength = 4096;

// A piece of the program's text.
struct cCodeText {
  std::uint32_t begin = 0, length = 0;
};

// One substitution, in the order the scan meets them; each but kFail leaves
// one value (a hole) in the text.
struct cCodeStep {
  enum Kind : std::int8_t { kGroup, kRand, kFail };
  Kind kind = kFail;
  CodeError error = CodeError::kNone;  // kFail
  std::int32_t first = 0;              // kGroup: the node; kRand: its first entry in argNodes
  std::int32_t count = 0;              // kRand: the number of arguments
};

// One word of the text once every hole is filled, and the token it makes.
struct cCodeWord {
  enum Kind : std::int8_t {
    kOperator,
    kConstant,
    kCommon,
    kStage,
    kStatus,
    kSystem,
    kHoleNumber,     // a hole followed by the digits `text`
    kBadObject,      // the unknown object prefix `text`
    kHoleBadObject,  // a hole followed by `text` and "."
    kNoCharacter,    // a status of "sys."
  };
  Kind kind = kConstant;
  CodeObject object = CodeObject::kSelf;
  std::int8_t code = 0;     // the operator, status or system value
  std::int32_t number = 0;  // a constant, a variable number, a hole
  cCodeText text;
};

// One reduction: slots of the node's frame. `missing` ends the evaluation
// there (the operator stands at an end of the list).
struct cCodeReduction {
  CodeOp op = CodeOp::kAssign;
  bool missing = false;
  std::int32_t left = 0, right = 0, result = 0;
};

// A piece of the substituted text: the hole `hole`, or `text` when negative.
struct cCodePiece {
  std::int32_t hole = -1;
  cCodeText text;
};

// Half-open ranges into the program's tables.
struct cCodeSpan {
  std::int32_t begin = 0, count = 0;
};

// One evaluated text: the whole program or a parenthesised part or argument.
// Its frame holds the hole values, then one slot per word, then one per
// reduction.
struct cCodeNode {
  cCodeSpan steps, words, reductions, pieces;
  std::int32_t frameSize = 0;
  std::int32_t stackSize = 0;   // this frame and the deepest chain of frames below it
  std::int32_t valueSlot = -1;  // the slot holding the value; none: 0
};

// A slot of a node's frame while it is evaluated: a token's value and, for
// variables, statuses and system values, the place an assignment writes to.
struct cCodeSlot {
  std::int32_t value = 0;
  cCodeWord::Kind kind = cCodeWord::kConstant;  // kCommon, kStage, kStatus, kSystem: a place
  std::int8_t code = 0;                         // the status or system value
  std::int32_t place = 0;                       // the variable number or the status's owner
  cCodeRange range;
};

class cCodeProgram {
 public:
  std::string text;  // the program up to its first NUL
  bool shortReduce = false;
  std::vector<cCodeNode> nodes;  // node 0 is the whole program
  std::vector<cCodeStep> steps;
  std::vector<std::int32_t> argNodes;
  std::vector<cCodeWord> words;
  std::vector<cCodeReduction> reductions;
  std::vector<cCodePiece> pieces;

  std::string_view Text(cCodeText t) const {
    return std::string_view(text).substr(t.begin, t.length);
  }
};

}  // namespace vex
