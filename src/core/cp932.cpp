/*
 * Classifies CP932 bytes, checks UTF-8 and converts between the two through iconv. Whole strings
 * go through Convert, which opens its own descriptor per call and is either strict, giving nullopt
 * at the first bad input, or lenient, writing a replacement. Single characters come from a table
 * filled on the first Cp932CharToUnicode call and only read after that. The lead and trail byte
 * tests serve both paths, setting how far a lenient conversion skips and which codes get an entry.
 */
#include "core/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <vector>

namespace vex {

bool IsCp932LeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool IsCp932TrailByte(unsigned char c) {
  return c >= 0x40 && c <= 0xFC && c != 0x7F;
}

bool StartsDoubleByte(std::string_view text, std::size_t pos) {
  return pos + 1 < text.size() && IsCp932LeadByte(static_cast<unsigned char>(text[pos])) &&
         IsCp932TrailByte(static_cast<unsigned char>(text[pos + 1]));
}

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // The sequence needs extra + 1 bytes from i on, so one cut off by the end of the text is
    // refused before its bytes are read.
    if (text.size() - i <= static_cast<std::size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto t = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // kMin holds the smallest value each length may encode: 0xC0 0x80 decodes to 0, below 0x80,
    // and is refused as overlong.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

namespace {

struct IconvCloser {
  void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};

// Converts in one pass. With `lenient`, an unconvertible input unit is replaced by
// `replacement` and skipped (one byte, or two for a well-formed double-byte pair).
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in,
                                   bool lenient, std::string_view replacement, bool cp932Input) {
  iconv_t raw = iconv_open(to, from);
  if (raw == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::unique_ptr<void, IconvCloser> cd(raw);
  std::string out;
  out.reserve(in.size() * 2 + 4);
  char buffer[256];
  std::size_t pos = 0;
  while (pos < in.size()) {
    char* inPtr = const_cast<char*>(in.data() + pos);
    std::size_t inLeft = in.size() - pos;
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    std::size_t r = iconv(raw, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    // iconv moves inPtr past what it consumed even when it stops early, so after an error `pos` is
    // at the offending unit.
    pos = static_cast<std::size_t>(inPtr - in.data());
    if (r != static_cast<std::size_t>(-1)) continue;
    // A full buffer is no failure: its content is already appended, and the loop goes on from
    // `pos`.
    if (errno == E2BIG) continue;
    if (!lenient) return std::nullopt;
    out.append(replacement);
    // Skipping a whole pair keeps its trail byte from being read as a character of its own; 0x41
    // would come out as "A".
    pos += (cp932Input && StartsDoubleByte(in, pos)) ? 2 : 1;
    // Puts the descriptor back into its initial state before the text after the bad unit.
    iconv(raw, nullptr, nullptr, nullptr, nullptr);
  }
  return out;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
  // A lenient conversion gives nullopt only when iconv_open fails; the result is then an empty
  // string.
  return Convert("UTF-8", "CP932", cp932, true, "\xEF\xBF\xBD", true).value_or(std::string());
}

std::optional<std::string> Cp932ToUtf8Exact(std::string_view cp932) {
  return Convert("UTF-8", "CP932", cp932, false, {}, true);
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
  return Convert("CP932", "UTF-8", utf8, false, {}, false);
}

namespace {

// One iconv pass over every single byte and every lead/trail pair.
std::vector<char32_t> BuildCp932Table() {
  // Indexed by the code itself: the pair 0x82 0xA0 is entry 0x82A0 and holds U+3042. Entries left
  // at 0 mean "not a character".
  std::vector<char32_t> table(0x10000, 0);
  iconv_t raw = iconv_open("UTF-32LE", "CP932");
  if (raw == reinterpret_cast<iconv_t>(-1)) return table;
  std::unique_ptr<void, IconvCloser> cd(raw);
  auto decode = [&](const char* bytes, std::size_t length) -> char32_t {
    // Each decode starts from a clean state, so a failed code cannot affect the next.
    iconv(raw, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes);
    std::size_t inLeft = length;
    unsigned char out[8];
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t outLeft = sizeof out;
    // Only input consumed whole that yields exactly one four-byte UTF-32 unit counts as a
    // character.
    if (iconv(raw, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0 || outLeft != 4)
      return 0;
    return static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16) |
                                 (static_cast<std::uint32_t>(out[3]) << 24));
  };
  for (unsigned b = 1; b < 0x100; ++b) {
    // A lead byte alone is not a character, so its single-byte entry stays 0.
    if (IsCp932LeadByte(static_cast<unsigned char>(b))) continue;
    const char c = static_cast<char>(b);
    table[b] = decode(&c, 1);
  }
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsCp932TrailByte(static_cast<unsigned char>(trail))) continue;
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      table[(lead << 8) | trail] = decode(pair, 2);
    }
  }
  return table;
}

}  // namespace

char32_t Cp932CharToUnicode(unsigned code) {
  // A function-local static is initialised once, even when several threads make the first call
  // together. If iconv could not be opened then, every lookup gives 0 for the rest of the run.
  static const std::vector<char32_t> table = BuildCp932Table();
  return code < table.size() ? table[code] : 0;
}

}  // namespace vex
