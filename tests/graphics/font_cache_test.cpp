// Glyph caches: what they hold, and that text looks the same with and without them.
#include <gtest/gtest.h>

#include "core/cp932.h"
#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "graphics/font_faces.h"
#include "graphics/freetype_glyphs.h"
#include "support/fake_glyphs.h"

namespace vex {
namespace {

// Draws the same CP932 text through fonts with and without glyph caches and compares the surfaces,
// then looks into the full-width cache itself. This helper turns UTF-8 literals into the bytes the
// fonts take. The fixture starts each test from a released device with its own palette, and its
// parameter builder decides whether a font asks for caches. On the tested grids a cache holds 258
// entries right after creation and grows while text is put, so the counts depend on what was drawn
// before them.
std::string Sjis(std::string_view utf8) {
  return Utf8ToCp932(utf8).value();
}

// Packs lead and trail byte into the cache's key form, so "０" gives 0x824F. The argument must
// begin with a double-byte character. The casts keep bytes from 0x80 up from being sign-extended
// where char is signed.
std::uint16_t Code(std::string_view utf8) {
  const std::string s = Sjis(utf8);
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[0]) << 8 |
                                    static_cast<unsigned char>(s[1]));
}

// A text with every kind of character: single bytes, pre-cached and new
// full-width characters, brackets, blanks, no-characters and line breaks.
std::string MixedText() {
  // The raw bytes are joined on outside the conversion because no UTF-8 text could yield them:
  // 0xFF and the pair 85 40 stand for no character.
  return Sjis("FPS60(16) {x}\n（テスト）　ドラゴン「鬱」\n") + "\xFF\x85\x40\r" + Sjis("ｶﾀｶﾅ ~\\|");
}

// The device context is global, so it is released both before and after each test; otherwise
// palette and draw state would leak from one test into the next.
class FontCache : public ::testing::Test {
 protected:
  void SetUp() override {
    DDRelease();
    cDDContext& dd = DDContext();
    // The products wrap at 256. Entry 241, the text colour used below, becomes 211, 181, 14, three
    // unequal channels, so a swapped channel would show.
    for (int i = 1; i < 256; ++i)
      dd.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i * 3),
                                                 static_cast<std::uint8_t>(i * 5),
                                                 static_cast<std::uint8_t>(255 - i), 255};
  }
  void TearDown() override { DDRelease(); }

  // Needs a real font file found for the default face, so tests using it depend on the installed
  // fonts, unlike those with fake glyphs.
  static std::unique_ptr<cGlyphSource> FreeType(int height) {
    return cFreeTypeGlyphs::Open(FindFontFile(kDefaultFaceName), height, 0);
  }

  // The last two switches matter most: caches asks for the glyph caches, and direct3D changes the
  // size of the cache sheet, as the full-cache test relies on.
  cFontParams Params(int cell, int line, int height, bool caches, bool direct3D = true) {
    cFontParams p;
    p.faceName = kDefaultFaceName;
    p.charHeight = height;
    p.cellWidth = cell;
    p.lineHeight = line;
    p.colour = 241;
    p.glyphCaches = caches;
    p.direct3D = direct3D;
    return p;
  }

  // A background every pixel of which differs, opaque or with partial alpha.
  static void Paint(DDSURFACEDATA& sd, bool opaque) {
    if (opaque) {
      test::MakeScreenSurface(sd, 360, 120, 0xFF000000u);
    } else {
      ASSERT_TRUE(DDCreateSurface(&sd, 360, 120, true, false, DTMEMORYTYPE_VIDEO_RT));
    }
    DDLOCKDATA lock;
    ASSERT_TRUE(DDLock(&sd, &lock));
    for (int y = 0; y < lock.height; ++y)
      for (int x = 0; x < lock.width; ++x)
        lock.pixels[y * (lock.pitch / 4) + x] = static_cast<std::uint32_t>(
            ((x * 7 + y) & 255) << 24 | (x & 255) << 16 | (y * 2 & 255) << 8 | ((x + y) & 255));
  }
};

TEST_F(FontCache, CachedAndDirectTextGiveTheSameFrame) {
  // Each later row changes one aspect of the first, so a failing row points at its cause.
  struct Case {
    const char* what;
    int cell, line, height;
    bool centred, opaque, drawState, fake;
  } cases[] = {
      {"16-pixel on the screen", 16, 16, 16, false, true, false, false},
      {"10-pixel on the screen", 10, 10, 9, false, true, false, false},
      {"16-pixel centred", 16, 16, 16, true, true, false, false},
      {"onto a surface with alpha", 16, 16, 16, false, false, false, false},
      {"with a draw state set", 16, 16, 16, false, true, true, false},
      {"fake glyphs", 16, 16, 16, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Font cached, direct;
    // A new source for each call, because Create takes the pointer over and the two fonts cannot
    // share one.
    auto source = [&] {
      return c.fake ? std::make_unique<test::cFakeGlyphs>(c.height) : FreeType(c.height);
    };
    ASSERT_TRUE(cached.Create(Params(c.cell, c.line, c.height, true), source()));
    ASSERT_TRUE(direct.Create(Params(c.cell, c.line, c.height, false), source()));
    // Makes sure the two fonts really take different paths; otherwise equal pictures would prove
    // nothing.
    ASSERT_NE(cached.m_lpFastFont_FullAdd, nullptr);
    ASSERT_EQ(direct.m_lpFastFont_FullAdd, nullptr);
    cached.SetCentredGlyphs(c.centred);
    direct.SetCentredGlyphs(c.centred);
    DDSURFACEDATA a, b;
    Paint(a, c.opaque);
    Paint(b, c.opaque);
    // The draw state is global, so it applies to both fonts alike and must be reset before the
    // next case.
    if (c.drawState) {
      DDSetDiffuse(0x80FF4020u);
      DDSetColorOp(D3DTOP_ADD);
    }
    for (int round = 0; round < 2; ++round) {  // the second round draws from filled cells
      cached.PutText(&a, 3 + round, 5 + 40 * round, MixedText());
      direct.PutText(&b, 3 + round, 5 + 40 * round, MixedText());
    }
    DDResetDiffuse();
    DDResetColorOp();
    EXPECT_TRUE(test::SamePixels(a, b));
    // More than the 258 entries present from creation, so the text did add characters of its own.
    EXPECT_GT(cached.CacheCount(), 258);
  }
}

TEST_F(FontCache, PreCachedCharactersAndAddingOnFirstUse) {
  Font font;
  ASSERT_TRUE(font.Create(Params(16, 16, 16, true), std::make_unique<test::cFakeGlyphs>(16)));
  const FastFont& full = *font.m_lpFastFont_FullAdd;
  EXPECT_EQ(full.Capacity(), 32 * 32);
  // Counted before any text is put: these entries come from Create alone.
  EXPECT_EQ(full.Count(), 258);
  EXPECT_EQ(full.Entries()[0].character, Code("０"));
  // "ト" is entered twice; lookups find the first.
  EXPECT_EQ(full.Find(Code("ト"))->index, 187);
  EXPECT_EQ(full.Entries()[228].character, Code("ト"));
  EXPECT_EQ(full.Find(Code("ド")), nullptr);
  EXPECT_EQ(full.Find(Code("："))->index, 257);

  DDSURFACEDATA dest;
  ASSERT_TRUE(DDCreateSurface(&dest, 64, 32, true, false, DTMEMORYTYPE_VIDEO_RT));
  font.PutText(&dest, 0, 0, Sjis("ドド"));
  // The character occurs twice in the text but is added once, which takes the count from 258 to
  // 259.
  EXPECT_EQ(font.CacheCount(), 259);
  const FastFont::cEntry* added = full.Find(Code("ド"));
  ASSERT_NE(added, nullptr);
  // New entries take the next free cell, row by row: index 258 in a grid 32 wide is column 2, row
  // 8, so the cell starts at 32,128.
  EXPECT_EQ(added->x, 258 % 32 * 16);
  EXPECT_EQ(added->y, 258 / 32 * 16);
  // Blanks, single bytes and no-characters never enter the full-width cache.
  font.PutText(&dest, 0, 0, Sjis("　") + "AB\xFF");
  EXPECT_EQ(font.CacheCount(), 259);
}

TEST_F(FontCache, AFullCacheDrawsFurtherCharactersDirectly) {
  // The 32-pixel grid with the DirectDraw sheet: 20 x 15 cells, 42 free after the list.
  Font cached, direct;
  ASSERT_TRUE(
      cached.Create(Params(32, 32, 30, true, false), std::make_unique<test::cFakeGlyphs>(30)));
  ASSERT_TRUE(
      direct.Create(Params(32, 32, 30, false, false), std::make_unique<test::cFakeGlyphs>(30)));
  EXPECT_EQ(cached.m_lpFastFont_FullAdd->Capacity(), 300);
  std::string text;
  // The trail bytes run from 0x9F to 0xD0, giving 50 different characters, 8 more than the 42 free
  // cells.
  for (int trail = 0x9F; trail < 0x9F + 50; ++trail) {  // 50 first-level kanji
    text += '\x88';
    text += static_cast<char>(trail);
    if (text.size() % 20 == 0) text += '\n';
  }
  DDSURFACEDATA a, b;
  test::MakeScreenSurface(a, 640, 160, 0xFF102030u);
  test::MakeScreenSurface(b, 640, 160, 0xFF102030u);
  cached.PutText(&a, 0, 0, text);
  direct.PutText(&b, 0, 0, text);
  // The count stops at the capacity, 258 + 42 = 300, although 8 characters were left over.
  EXPECT_EQ(cached.CacheCount(), 300);
  EXPECT_TRUE(test::SamePixels(a, b));
}

TEST_F(FontCache, LostCachesAreDrawnAgain) {
  Font font;
  ASSERT_TRUE(font.Create(Params(16, 16, 16, true), FreeType(16)));
  DDSURFACEDATA before, after;
  test::MakeScreenSurface(before, 200, 40, 0xFF000000u);
  test::MakeScreenSurface(after, 200, 40, 0xFF000000u);
  font.PutText(&before, 0, 0, MixedText());
  for (FastFont* cache : {font.m_lpFastFont_Half.get(), font.m_lpFastFont_FullAdd.get()}) {
    // The cells are wiped as well as flagged. With the old pixels still there, the second text
    // would look right even if nothing had been drawn again.
    DDClear(&cache->Surface(), 0);
    cache->Surface().bLost = true;
  }
  font.RestoreDevice();
  EXPECT_FALSE(font.m_lpFastFont_Half->Surface().bLost);
  font.PutText(&after, 0, 0, MixedText());
  EXPECT_TRUE(test::SamePixels(before, after));
}

TEST_F(FontCache, CachesNeedAGrid) {
  Font font;
  // A cell width of 0 means no grid, so no cache is made even though the parameters ask for one.
  ASSERT_TRUE(font.Create(Params(0, 16, 16, true), std::make_unique<test::cFakeGlyphs>(16)));
  EXPECT_EQ(font.m_lpFastFont_Half, nullptr);
  EXPECT_EQ(font.CacheCount(), 0);
  // Without a cell width each character takes its own advance.
  DDSURFACEDATA dest;
  ASSERT_TRUE(DDCreateSurface(&dest, 100, 40, true, false, DTMEMORYTYPE_VIDEO_RT));
  font.PutText(&dest, 0, 0, "AB" + Sjis("あ") + "\nA");
  // Advances of 8, 8 and 16 put the end of the first line at 32. The second line starts 16 lower
  // and back at the left edge.
  EXPECT_EQ(test::FindInk(dest, 0, 0, 100, 16).x1, 8 + 8 + 16);
  EXPECT_EQ(test::FindInk(dest, 0, 16, 100, 40).x1, 8);
  // The width is that of the longest line, not the sum of both.
  EXPECT_EQ(font.MeasureText("AB" + Sjis("あ") + "\nA").width, 32);
}

TEST_F(FontCache, TheDigitStripHoldsTheTenDigits) {
  Font font;
  // Made without glyph caches, so the strip does not depend on them.
  ASSERT_TRUE(font.Create(Params(10, 10, 9, false), std::make_unique<test::cFakeGlyphs>(9)));
  ASSERT_TRUE(font.MakeDigitStrip());
  const DDSURFACEDATA& strip = font.DigitStrip();
  EXPECT_EQ(strip.image.Width(), 100);
  EXPECT_EQ(strip.image.Height(), 10);
  EXPECT_TRUE(strip.colourKey);
  // Digit d has its own 10-pixel cell, and its ink starts 10 / 8 = 1 pixel into it, like other
  // single bytes on the grid.
  for (int d = 0; d < 10; ++d)
    EXPECT_EQ(test::FindInk(strip, 10 * d, 0, 10 * d + 10, 10).x0, 10 * d + 1) << d;
}

}  // namespace
}  // namespace vex
