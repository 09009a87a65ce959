// Faces found through fontconfig and glyphs drawn by FreeType.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/cp932.h"
#include "core/report_log.h"
#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "graphics/font_faces.h"
#include "graphics/freetype_glyphs.h"
#include "support/fake_glyphs.h"
#include "support/golden.h"
#include "support/temp_dir.h"

namespace vex {
namespace {

std::string Sjis(std::string_view utf8) {
  return Utf8ToCp932(utf8).value();
}

class FreeTypeText : public ::testing::Test {
 protected:
  void SetUp() override {
    DDRelease();
    cDDContext& dd = DDContext();
    dd.palette[241] = {255, 255, 255, 255};
    dd.palette[240] = {160, 160, 176, 255};
  }
  void TearDown() override { DDRelease(); }

  void Make(Font& font, const char* face, int cell, int line, int height) {
    cFontParams p;
    p.faceName = face;
    p.charHeight = height;
    p.cellWidth = cell;
    p.lineHeight = line;
    ASSERT_TRUE(font.Create(p, cFreeTypeGlyphs::Open(FindFontFile(face), height, 0)));
  }
};

TEST(FontFaces, EveryFaceOfTheListHasAnIpaFamily) {
  const std::set<std::string_view> ipa = {"IPAGothic", "IPAPGothic", "IPAMincho", "IPAPMincho"};
  for (int i = 0; i < kFontFaceCount; ++i)
    EXPECT_TRUE(ipa.count(FontFaceFamily(FontFaceName(i)))) << i;
  EXPECT_EQ(FontFaceName(kDefaultFontFace), kDefaultFaceName);
  EXPECT_EQ(FontFaceName(59), "ＭＳ ゴシック");
  EXPECT_EQ(FontFaceName(89), "HG丸ｺﾞｼｯｸM-PRO");
  EXPECT_EQ(FontFaceName(122), "");
  // Values outside the list select the first entry.
  EXPECT_EQ(FontFaceName(-1), "System");
  EXPECT_EQ(FontFaceName(123), "System");
  EXPECT_EQ(FontFaceFamily("ＭＳ ゴシック"), "IPAGothic");
  EXPECT_EQ(FontFaceFamily(kDefaultFaceName), "IPAPGothic");
  EXPECT_EQ(FontFaceFamily("ＭＳ 明朝"), "IPAMincho");
  EXPECT_EQ(FontFaceFamily("ＭＳ Ｐ明朝"), "IPAPMincho");
  EXPECT_EQ(FontFaceFamily("Courier New"), "IPAGothic");
  EXPECT_EQ(FontFaceFamily("no such face"), "IPAPGothic");
}

TEST(FontFaces, FontconfigGivesTheFamilyAskedFor) {
  for (const char* face : {"ＭＳ ゴシック", kDefaultFaceName, "ＭＳ 明朝", "ＭＳ Ｐ明朝"}) {
    SCOPED_TRACE(face);
    const cFontFile file = FindFontFile(face);
    EXPECT_EQ(file.family, FontFaceFamily(face));
    EXPECT_FALSE(file.fallback);
    EXPECT_TRUE(std::filesystem::exists(file.path));
  }
}

TEST(FontFaces, AMissingFamilyIsReportedWithItsStandIn) {
  test::cTempDir dir;
  ASSERT_TRUE(CreateReportLog(dir / "Report_Game.txt"));
  const cFontFile file = FindFamilyFile("Vexplay Missing Family", "Sydnie");
  EXPECT_TRUE(file.fallback);
  EXPECT_EQ(file.family, "IPAPGothic");
  std::ifstream in(dir / "Report_Game.txt");
  const std::string log((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(log.find("Vexplay Missing Family (for Sydnie) is not installed; using IPAPGothic"),
            std::string::npos)
      << log;
}

// Kana and kanji of both JIS levels come out as their own glyphs, not as
// boxes: each has ink, differs from the placeholder and from the others.
TEST_F(FreeTypeText, JapaneseCharactersHaveTheirOwnGlyphs) {
  Font font;
  Make(font, "ＭＳ ゴシック", 16, 16, 16);
  auto render = [&](const std::string& sjis) {
    DDSURFACEDATA cell;
    test::MakeScreenSurface(cell, 16, 16, 0xFF000000u);
    font.PutText(&cell, 0, 0, sjis);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 16; ++y)
      pixels.insert(pixels.end(), cell.image.Row(y), cell.image.Row(y) + 16);
    return std::make_pair(test::FindInk(cell, 0xFF000000u).count, pixels);
  };
  const auto placeholder = render("\x85\x40");
  ASSERT_GT(placeholder.first, 0);
  std::set<std::vector<std::uint32_t>> seen;
  for (const char* ch : {"あ", "を", "ア", "ヴ", "ー", "漢", "字", "鬱", "薔", "丼", "Ａ", "Ω"}) {
    SCOPED_TRACE(ch);
    const auto glyph = render(Sjis(ch));
    EXPECT_GT(glyph.first, 12);
    EXPECT_NE(glyph.second, placeholder.second);
    EXPECT_TRUE(seen.insert(glyph.second).second);
  }
}

// One picture of the three screen sizes in IPAGothic, to see the faces and
// baselines; FreeType's rendering may change with its version, so this is a
// smoke check against a golden picture.
TEST_F(FreeTypeText, ScreenSizesInIpaGothic) {
  Font small, middle, large;
  Make(small, "ＭＳ ゴシック", 10, 10, 9);
  Make(middle, "ＭＳ ゴシック", 16, 16, 16);
  Make(large, "ＭＳ ゴシック", 32, 32, 30);
  DDSURFACEDATA frame;
  test::MakeScreenSurface(frame, 320, 96, 0xFF182848u);
  small.PutText(&frame, 4, 4, Sjis("FPS60(16) ｶﾅ かな 漢字\nAbcXyz 0123"));
  middle.PutText(&frame, 4, 26, Sjis("あいう「カナ」漢字 Ag!"));
  large.PutText(&frame, 4, 50, Sjis("ゲーム開始"));
  EXPECT_EQ(test::CompareWithGolden("text_ipagothic", frame.image.View()), "");
}

TEST_F(FreeTypeText, ProgramTextsAreConvertedOnce) {
  EXPECT_EQ(Cp932Text("FPS"), "FPS");
  EXPECT_EQ(Cp932Text("はじめから"), Sjis("はじめから"));
  EXPECT_EQ(Cp932Text("A€B\\"), "A?B\\");  // CP932 has no euro sign; 0x5C stays a backslash
}

}  // namespace
}  // namespace vex
