#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace vex {

// Data strings stay raw CP932 bytes; these convert only at the edges (glyph
// lookup, host file names, window title, log lines).

bool IsCp932LeadByte(unsigned char c);
bool IsCp932TrailByte(unsigned char c);
// True when the byte at `pos` starts a two-byte character (a lead byte followed by a trail byte).
bool StartsDoubleByte(std::string_view text, std::size_t pos);

// True when `text` is well-formed UTF-8 (shortest forms, no surrogates).
bool IsValidUtf8(std::string_view text);

// Converts CP932 to UTF-8; bytes that do not convert become U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);
// Converts UTF-8 to CP932; nullopt when a character has no CP932 form.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);
// Exact conversion or nothing: used where a name must round-trip.
std::optional<std::string> Cp932ToUtf8Exact(std::string_view cp932);

// The Unicode character of one CP932 character: a single byte (code < 0x100) or
// a lead/trail pair (lead << 8 | trail). 0 when the code is not a character.
// Answered from a table built once, so text can be decoded per character.
char32_t Cp932CharToUnicode(unsigned code);

}  // namespace vex
