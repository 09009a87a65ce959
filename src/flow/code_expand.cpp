/*
 * Copies a text from left to right in one pass, putting numbers in place of variable codes. At a
 * "#", ReadCode finds the code's parts and its end, the range checks decide whether it names a
 * variable, and Write appends the host's value. Output is not scanned again.
 */
#include "flow/code_expand.h"

#include <algorithm>
#include <cstdint>

#include "core/cp932.h"

namespace vex {

namespace {

constexpr std::int32_t kBeyondVariables = 100000;  // a number this large names no variable

struct cCode {
  char kind = 0;  // 'C', 'S' or none
  std::int32_t number = 0;
  int width = 0;
  bool plus = false, zeros = false;
  std::size_t end = 0;  // just after the code
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads the code whose "#" stands at `at`.
cCode ReadCode(std::string_view text, std::size_t at) {
  cCode code;
  std::size_t i = at + 1;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // Letters and digits may mix: the last letter wins and the digits run on, so "#1S2C" is common
    // variable 12.
    if (c == 'C' || c == 'c' || c == 'S' || c == 's') {
      code.kind = c == 'C' || c == 'c' ? 'C' : 'S';
    } else if (IsDigit(c)) {
      // Capping at each digit keeps a long run of digits from overflowing.
      code.number = std::min(code.number * 10 + (c - '0'), kBeyondVariables);
    } else {
      break;
    }
  }
  if (i < text.size() && text[i] == '_') {
    for (++i; i < text.size(); ++i) {
      const char c = text[i];
      // Only the last digit counts: "_12" gives width 2.
      if (IsDigit(c))
        code.width = c - '0';
      else if (c == 'P' || c == 'p')
        code.plus = true;
      else if (c == 'Z' || c == 'z')
        code.zeros = true;
      else
        break;
    }
  }
  if (i < text.size() && text[i] == '.') ++i;
  code.end = i;
  return code;
}

void Write(std::string& out, std::int32_t value, const cCode& code) {
  // Widened first, as the lowest int32 has no int32 negation.
  std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  if (value < 0)
    out += '-';
  else if (code.plus)
    out += '+';
  // The sign stands before the padding and outside the width: -5 with "_3Z" gives "-005".
  for (int pad = count; pad < code.width; ++pad)
    out += code.zeros ? '0' : ' ';
  while (count > 0)
    out += digits[--count];
}

}  // namespace

std::string ExpandCodes(std::string_view text, const cCodeHost& host) {
  std::string out;
  ExpandCodes(text, host, out);
  return out;
}

void ExpandCodes(std::string_view text, const cCodeHost& host, std::string& out) {
  // `text` must not view `out`, which is emptied before the reading starts.
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (StartsDoubleByte(text, i)) {
      out.append(text.substr(i, 2));
      i += 2;
      continue;
    }
    if (text[i] != '#') {
      out += text[i++];
      continue;
    }
    const cCode code = ReadCode(text, i);
    const bool common = code.kind == 'C' && code.number >= 1 && code.number < kCommonVariableCount;
    const bool stage =
        code.kind == 'S' && code.number >= 1 && code.number < kCodeStageVariableCount;
    if (common || stage)
      Write(out, common ? host.CommonVariable(code.number) : host.StageVariable(code.number), code);
    else
      out.append(text.substr(i, code.end - i));
    // The end lies past the "#", so even a lone "#" moves the scan on.
    i = code.end;
  }
}

}  // namespace vex
