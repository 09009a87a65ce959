/*
 * Turns a face number or name into a font file by way of four IPA families and fontconfig.
 * FontFaceName maps a number to a name and FontFaceFamily a name to a family, both from one table.
 * FindFontFile passes that family to FindFamilyFile, which tries it, then the other IPA families,
 * then whatever fontconfig offers for Japanese. An empty path in the result means that no font was
 * found.
 */
#include "graphics/font_faces.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <memory>
#include <vector>

#include "core/report_log.h"

namespace vex {

namespace {

// The families with a P after IPA are proportional and the other two have a fixed pitch. The table
// keeps that difference: Courier New maps to a fixed-pitch family, Arial to a proportional one.
constexpr const char* kGothic = "IPAGothic";
constexpr const char* kPGothic = "IPAPGothic";
constexpr const char* kMincho = "IPAMincho";
constexpr const char* kPMincho = "IPAPMincho";

// A row's position is its face number, so rows must keep their order. kFontFaceCount has to equal
// the number of rows: a larger count would leave null names at the end, which a string_view cannot
// be built from.
struct FaceRow {
  const char* name;
  const char* family;
};

// clang-format off
constexpr std::array<FaceRow, kFontFaceCount> kFaces = {{
    {"System", kPGothic},  // 0
    {"Terminal", kGothic},  // 1
    {"FixedSys", kGothic},  // 2
    {"Roman", kPMincho},  // 3
    {"Script", kPMincho},  // 4
    {"Modern", kPGothic},  // 5
    {"Small Fonts", kPGothic},  // 6
    {"MS Serif", kPMincho},  // 7
    {"WST_Czec", kPGothic},  // 8
    {"WST_Engl", kPGothic},  // 9
    {"WST_Fren", kPGothic},  // 10
    {"WST_Germ", kPGothic},  // 11
    {"WST_Ital", kPGothic},  // 12
    {"WST_Span", kPGothic},  // 13
    {"WST_Swed", kPGothic},  // 14
    {"Courier", kGothic},  // 15
    {"MS Sans Serif", kPGothic},  // 16
    {"Marlett", kPGothic},  // 17
    {"Arial", kPGothic},  // 18
    {"Arial CE", kPGothic},  // 19
    {"Arial CYR", kPGothic},  // 20
    {"Arial Greek", kPGothic},  // 21
    {"Arial TUR", kPGothic},  // 22
    {"Arial Baltic", kPGothic},  // 23
    {"Courier New", kGothic},  // 24
    {"Courier New CE", kGothic},  // 25
    {"Courier New CYR", kGothic},  // 26
    {"Courier New Greek", kGothic},  // 27
    {"Courier New TUR", kGothic},  // 28
    {"Courier New Baltic", kGothic},  // 29
    {"Lucida Console", kGothic},  // 30
    {"Lucida Sans Unicode", kPGothic},  // 31
    {"Times New Roman", kPMincho},  // 32
    {"Times New Roman CE", kPMincho},  // 33
    {"Times New Roman CYR", kPMincho},  // 34
    {"Times New Roman Greek", kPMincho},  // 35
    {"Times New Roman TUR", kPMincho},  // 36
    {"Times New Roman Baltic", kPMincho},  // 37
    {"Wingdings", kPGothic},  // 38
    {"Symbol", kPMincho},  // 39
    {"Verdana", kPGothic},  // 40
    {"Arial Black", kPGothic},  // 41
    {"Comic Sans MS", kPGothic},  // 42
    {"Impact", kPGothic},  // 43
    {"Georgia", kPMincho},  // 44
    {"Franklin Gothic Medium", kPGothic},  // 45
    {"Palatino Linotype", kPMincho},  // 46
    {"Tahoma", kPGothic},  // 47
    {"Trebuchet MS", kPGothic},  // 48
    {"Webdings", kPGothic},  // 49
    {"Estrangelo Edessa", kPGothic},  // 50
    {"Gautami", kPGothic},  // 51
    {"Latha", kPGothic},  // 52
    {"Mangal", kPGothic},  // 53
    {"MV Boli", kPGothic},  // 54
    {"Raavi", kPGothic},  // 55
    {"Shruti", kPGothic},  // 56
    {"Tunga", kPGothic},  // 57
    {"Sylfaen", kPMincho},  // 58
    {"ＭＳ ゴシック", kGothic},  // 59
    {"ＭＳ Ｐゴシック", kPGothic},  // 60
    {"MS UI Gothic", kPGothic},  // 61
    {"ＭＳ 明朝", kMincho},  // 62
    {"ＭＳ Ｐ明朝", kPMincho},  // 63
    {"Microsoft Sans Serif", kPGothic},  // 64
    {"Gulim", kPGothic},  // 65
    {"GulimChe", kGothic},  // 66
    {"Dotum", kPGothic},  // 67
    {"DotumChe", kGothic},  // 68
    {"Batang", kPMincho},  // 69
    {"BatangChe", kMincho},  // 70
    {"Gungsuh", kPMincho},  // 71
    {"GungsuhChe", kMincho},  // 72
    {"SimSun", kPMincho},  // 73
    {"NSimSun", kMincho},  // 74
    {"SimSun-PUA", kPMincho},  // 75
    {"SimHei", kGothic},  // 76
    {"MingLiU", kMincho},  // 77
    {"PMingLiU", kPMincho},  // 78
    {"Arial Narrow", kPGothic},  // 79
    {"Book Antiqua", kPMincho},  // 80
    {"Bookman Old Style", kPMincho},  // 81
    {"Century", kPMincho},  // 82
    {"Century Gothic", kPGothic},  // 83
    {"Garamond", kPMincho},  // 84
    {"MS Outlook", kPGothic},  // 85
    {"HGｺﾞｼｯｸE", kGothic},  // 86
    {"HGPｺﾞｼｯｸE", kPGothic},  // 87
    {"HGSｺﾞｼｯｸE", kPGothic},  // 88
    {"HG丸ｺﾞｼｯｸM-PRO", kPGothic},  // 89
    {"HG創英角ｺﾞｼｯｸUB", kGothic},  // 90
    {"HGP創英角ｺﾞｼｯｸUB", kPGothic},  // 91
    {"HGS創英角ｺﾞｼｯｸUB", kPGothic},  // 92
    {"HG創英角ﾎﾟｯﾌﾟ体", kGothic},  // 93
    {"HGP創英角ﾎﾟｯﾌﾟ体", kPGothic},  // 94
    {"HGS創英角ﾎﾟｯﾌﾟ体", kPGothic},  // 95
    {"HG正楷書体-PRO", kPMincho},  // 96
    {"InMusicSym", kPGothic},  // 97
    {"Kartika", kPGothic},  // 98
    {"Vrinda", kPGothic},  // 99
    {"メイリオ", kPGothic},  // 100
    {"MT Extra", kPMincho},  // 101
    {"HGｺﾞｼｯｸM", kGothic},  // 102
    {"HGPｺﾞｼｯｸM", kPGothic},  // 103
    {"HGSｺﾞｼｯｸM", kPGothic},  // 104
    {"HG行書体", kMincho},  // 105
    {"HGP行書体", kPMincho},  // 106
    {"HGS行書体", kPMincho},  // 107
    {"HG教科書体", kMincho},  // 108
    {"HGP教科書体", kPMincho},  // 109
    {"HGS教科書体", kPMincho},  // 110
    {"HG明朝B", kMincho},  // 111
    {"HGP明朝B", kPMincho},  // 112
    {"HGS明朝B", kPMincho},  // 113
    {"HG明朝E", kMincho},  // 114
    {"HGP明朝E", kPMincho},  // 115
    {"HGS明朝E", kPMincho},  // 116
    {"HG創英ﾌﾟﾚｾﾞﾝｽEB", kMincho},  // 117
    {"HGP創英ﾌﾟﾚｾﾞﾝｽEB", kPMincho},  // 118
    {"HGS創英ﾌﾟﾚｾﾞﾝｽEB", kPMincho},  // 119
    {"OCRB", kGothic},  // 120
    {"Sydnie", kPGothic},  // 121
    {"", kPGothic},  // 122
}};
// clang-format on

struct ConfigCloser {
  // Gives up the reference held by the unique_ptr, which does not call its deleter for null.
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternCloser {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternCloser>;

// The best match for a family (empty: any family) among Japanese fonts.
Pattern Match(FcConfig* config, const std::string& family) {
  Pattern pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  if (!family.empty())
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  // FcFontMatch expects a pattern that has been through both substitutions: the configured rules
  // first, then defaults for what is still unset.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // fontconfig answers with the nearest font even when the family is not installed. A match is
  // therefore no proof of the family, and callers that need a certain one must check it with
  // HasFamily.
  Pattern match(FcFontMatch(config, pattern.get(), &result));
  if (!match || result != FcResultMatch) return nullptr;
  return match;
}

bool HasFamily(FcPattern* match, const std::string& family) {
  FcChar8* name = nullptr;
  // A font can list several family names, for instance in different languages, so each is compared
  // until the index runs out. The comparison is exact, including case.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (family == reinterpret_cast<const char*>(name)) return true;
  }
  return false;
}

cFontFile FileOf(FcPattern* match) {
  cFontFile file;
  FcChar8* path = nullptr;
  FcChar8* family = nullptr;
  // Without a file the result keeps its empty path, which FindFamilyFile takes as no match. The
  // strings belong to the pattern and are not freed here.
  if (FcPatternGetString(match, FC_FILE, 0, &path) != FcResultMatch) return file;
  file.path = reinterpret_cast<const char*>(path);
  // The index picks the face inside a collection file that holds several; if the pattern has none,
  // the field keeps its default.
  FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
    file.family = reinterpret_cast<const char*>(family);
  return file;
}

}  // namespace

std::string_view FontFaceName(int fontFace) {
  // A number outside the table gets row 0, "System", so the index below is in range.
  if (fontFace < 0 || fontFace >= kFontFaceCount) fontFace = 0;
  return kFaces[static_cast<std::size_t>(fontFace)].name;
}

std::string_view FontFaceFamily(std::string_view faceName) {
  for (const FaceRow& row : kFaces) {
    // Names must agree byte for byte, so "arial" does not find "Arial" and gets the default after
    // the loop. The returned views point at string literals and stay valid.
    if (faceName == row.name) return row.family;
  }
  return kPGothic;
}

cFontFile FindFontFile(std::string_view faceName) {
  // The face name goes along only for the report; the search uses the family.
  return FindFamilyFile(std::string(FontFaceFamily(faceName)), faceName);
}

cFontFile FindFamilyFile(const std::string& wanted, std::string_view faceName) {
  // The configuration is loaded anew on each call, so keep the result instead of asking again. It
  // is declared before the patterns and so is destroyed after them.
  std::unique_ptr<FcConfig, ConfigCloser> config(FcInitLoadConfigAndFonts());
  if (!config) {
    Report("Font : fontconfig could not be started; text is drawn as boxes");
    return {};
  }
  // The wanted family comes first and is not repeated. For IPAMincho the order is IPAMincho,
  // IPAPGothic, IPAGothic, IPAPMincho.
  std::vector<std::string> tries = {wanted};
  for (const char* family : {kPGothic, kGothic, kPMincho, kMincho}) {
    if (wanted != family) tries.emplace_back(family);
  }
  for (const std::string& family : tries) {
    Pattern match = Match(config.get(), family);
    // Without the name check the nearest substitute would be accepted on the first try, and the
    // other families would not get their turn.
    if (!match || !HasFamily(match.get(), family)) continue;
    cFontFile file = FileOf(match.get());
    if (file.path.empty()) continue;
    // FileOf gives the first name the font lists, which may differ from the one matched, so the
    // name searched for replaces it.
    file.family = family;
    file.fallback = family != wanted;
    if (file.fallback) {
      // The face name is a view without a sure terminating zero, so its length is passed along
      // with the pointer.
      Report("Font : %s (for %.*s) is not installed; using %s", wanted.c_str(),
             static_cast<int>(faceName.size()), faceName.data(), family.c_str());
    }
    return file;
  }
  // Last resort: there is no family to check, so any match that has a file is taken and marked as
  // a fallback.
  Pattern any = Match(config.get(), "");
  cFontFile file = any ? FileOf(any.get()) : cFontFile{};
  if (file.path.empty()) {
    Report("Font : no Japanese font is installed (wanted %s); text is drawn as boxes",
           wanted.c_str());
    return {};
  }
  file.fallback = true;
  Report("Font : no IPA font is installed (wanted %s); using %s", wanted.c_str(),
         file.family.c_str());
  return file;
}

}  // namespace vex
