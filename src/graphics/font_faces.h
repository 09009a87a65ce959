#pragma once
#include <string>
#include <string_view>

namespace vex {

// The face-name list a project's `fontFace` indexes (UTF-8 here; the names are
// the ones the authoring tool offers).
inline constexpr int kFontFaceCount = 123;
inline constexpr int kDefaultFontFace = 60;
// The face of entry kDefaultFontFace, which new projects use.
inline constexpr char kDefaultFaceName[] = "ＭＳ Ｐゴシック";

// The face name of a `fontFace` value; a value outside the list selects entry 0.
std::string_view FontFaceName(int fontFace);
// The installed family that stands in for a face name of the list (an IPA
// family of the same style: gothic or mincho, fixed or proportional).
// Names outside the list get the proportional gothic.
std::string_view FontFaceFamily(std::string_view faceName);

// A font file found for a face name.
struct cFontFile {
  std::string path;       // empty when no Japanese font is installed at all
  int index = 0;          // face index inside the file
  std::string family;     // the family the file holds
  bool fallback = false;  // not the family the face maps to
};

// Asks fontconfig for the family that stands in for `faceName` (with lang=ja)
// and checks that this family, not a substitute, came back. A missing family
// is reported with the family used instead: the other IPA families in turn,
// then whatever Japanese font fontconfig offers.
cFontFile FindFontFile(std::string_view faceName);
// The same for a given family standing in for `faceName`.
cFontFile FindFamilyFile(const std::string& wanted, std::string_view faceName);

}  // namespace vex
