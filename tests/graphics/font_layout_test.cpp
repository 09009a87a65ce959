// Text layout on the character grid, with a rasteriser of known shapes.
#include <gtest/gtest.h>

#include "core/cp932.h"
#include "graphics/dd_device.h"
#include "graphics/dd_draw.h"
#include "graphics/font.h"
#include "graphics/font_faces.h"
#include "support/fake_glyphs.h"

namespace vex {
namespace {

// Puts short texts on a cleared surface and compares the box around the changed pixels with
// positions worked out by hand. The fake glyphs are solid boxes of known size, so offsets,
// clipping and cell steps can be read straight from that box. These constants are palette entries,
// given distinct colours in the fixture so that text, frame and box background can be told apart.
// The skin and symbol surfaces stay empty unless a test creates them, and the font reaches them
// through pointers, so what a test does to them later still affects its drawing.
constexpr std::uint32_t kText = 241;
constexpr std::uint32_t kFrame = 240;
constexpr std::uint32_t kSkin = 16;

std::string Sjis(std::string_view utf8) {
  return Utf8ToCp932(utf8).value();
}

// Owns the surfaces the fonts point to. Fonts are locals of the test bodies and are gone before
// TearDown releases the surfaces.
class FontLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    DDRelease();
    cDDContext& dd = DDContext();
    // Fills the palette first; the three named entries are set afterwards, or this loop would
    // overwrite them.
    for (int i = 1; i < 256; ++i)
      dd.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), 40,
                                                 static_cast<std::uint8_t>(255 - i), 255};
    dd.palette[kText] = {250, 250, 250, 255};
    dd.palette[kFrame] = {200, 0, 0, 255};
    dd.palette[kSkin] = {0, 0, 120, 255};
    ASSERT_TRUE(DDCreateSurface(&dest, 320, 200, true, false, DTMEMORYTYPE_VIDEO_RT));
  }
  void TearDown() override {
    // The surfaces are released before the device context they were created under.
    DDReleaseSurface(&dest);
    DDReleaseSurface(&skin);
    DDReleaseSurface(&symbols);
    DDRelease();
  }

  // A font of the given grid drawing fake glyphs.
  cFontParams Params(int cell, int line, int height, const char* face = "ＭＳ ゴシック") {
    cFontParams p;
    p.faceName = face;
    p.charHeight = height;
    p.cellWidth = cell;
    p.lineHeight = line;
    p.colour = kText;
    // Only the address is handed over, so the surface may be created or released after the font
    // has been made.
    p.skin = &skin;
    p.frameColour = kFrame;
    p.symbols = &symbols;
    return p;
  }
  // The glyph height follows the parameters. A failed assertion leaves only this helper, and the
  // calling test goes on.
  void Make(Font& font, const cFontParams& p) {
    ASSERT_TRUE(font.Create(p, std::make_unique<test::cFakeGlyphs>(p.charHeight)));
  }

  DDSURFACEDATA dest;
  DDSURFACEDATA skin;
  DDSURFACEDATA symbols;
};

// Where the ink of one drawn character lands: single bytes a cell/8 to the
// right and line/16 - 1 down, double-byte characters at the pen, each clipped
// to its cell; blanks, full-width spaces and line breaks only move the pen.
TEST_F(FontLayout, CharactersLandOnTheirGridCells) {
  // The pen starts at 10,20 in each case. For "A" on the 16 grid the ink starts at 10 + 16 / 8 =
  // 12 and 20 + 16 / 16 - 1 = 20, and an 8 x 16 glyph ends at 20,36. On the 10 grid the same sum
  // gives 19, one row above the cell, so the top row is cut off and the ink runs from 20 to 28. A
  // bracket moves by 16 / 4 = 4 together with its clipping, so it ends at 30, beyond the cell's
  // edge at 26.
  struct Case {
    const char* what;
    int cell, line, height;
    const char* face;
    bool centred;
    std::string text;
    test::cInkBox ink;  // count is ignored
  } cases[] = {
      {"single byte", 16, 16, 16, "ＭＳ ゴシック", false, "A", {0, 12, 20, 20, 36}},
      {"after two blanks", 16, 16, 16, "ＭＳ ゴシック", false, "  A", {0, 44, 20, 52, 36}},
      {"after a full-width space",
       16,
       16,
       16,
       "ＭＳ ゴシック",
       false,
       Sjis("　A"),
       {0, 28, 20, 36, 36}},
      {"second line", 16, 16, 16, "ＭＳ ゴシック", false, "\nA", {0, 12, 36, 20, 52}},
      {"double byte", 16, 16, 16, "ＭＳ ゴシック", false, Sjis("あ"), {0, 10, 20, 26, 36}},
      {"double byte after a line break",
       16,
       16,
       16,
       "ＭＳ ゴシック",
       false,
       Sjis(" \n　あ"),
       {0, 26, 36, 42, 52}},
      {"10-pixel single byte loses the row above its cell",
       10,
       10,
       9,
       "ＭＳ ゴシック",
       false,
       "A",
       {0, 11, 20, 15, 28}},
      {"10-pixel double byte", 10, 10, 9, "ＭＳ ゴシック", false, Sjis("あ"), {0, 10, 20, 19, 29}},
      {"glyph larger than its cell is clipped",
       16,
       16,
       20,
       "ＭＳ ゴシック",
       false,
       Sjis("あ"),
       {0, 10, 20, 26, 36}},
      {"centred single byte", 16, 16, 16, "ＭＳ ゴシック", true, "A", {0, 14, 20, 22, 36}},
      {"centred double byte", 10, 10, 9, "ＭＳ ゴシック", true, Sjis("あ"), {0, 11, 21, 20, 30}},
      {"full-width bracket shifted a quarter cell",
       16,
       16,
       16,
       kDefaultFaceName,
       false,
       Sjis("（"),
       {0, 14, 20, 30, 36}},
      {"closing brace shifted",
       16,
       16,
       16,
       kDefaultFaceName,
       false,
       Sjis("　｝"),
       {0, 30, 20, 46, 36}},
      {"single-byte bracket shifted",
       16,
       16,
       16,
       kDefaultFaceName,
       false,
       ")",
       {0, 16, 20, 24, 36}},
      {"other characters stay",
       16,
       16,
       16,
       kDefaultFaceName,
       false,
       Sjis("Ａ"),
       {0, 10, 20, 26, 36}},
      {"no shift in other faces",
       16,
       16,
       16,
       "ＭＳ ゴシック",
       false,
       Sjis("（"),
       {0, 10, 20, 26, 36}},
      {"no shift with centred glyphs",
       16,
       16,
       16,
       kDefaultFaceName,
       true,
       Sjis("（"),
       {0, 10, 20, 26, 36}},
  };
  for (const Case& c : cases) {
    // Caches must not change the layout, so both ways are held to the same numbers.
    for (bool caches : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (caches ? " (cached)" : ""));
      Font font;
      cFontParams p = Params(c.cell, c.line, c.height, c.face);
      p.glyphCaches = caches;
      Make(font, p);
      font.SetCentredGlyphs(c.centred);
      // The surface is shared by the cases, and ink left from the previous one would widen the
      // box.
      DDClear(&dest, 0);
      ASSERT_TRUE(font.PutText(&dest, 10, 20, c.text));
      test::cInkBox ink = test::FindInk(dest);
      // The table gives no pixel counts, so the count is cleared to let the comparison cover the
      // four edges only.
      ink.count = 0;
      EXPECT_EQ(ink, c.ink);
    }
  }
}

// The shift moves the drawing but not the pen: the cells stay at 0, 16 and 32, and the closing
// bracket covers 36 to 52.
TEST_F(FontLayout, ABracketedLetterKeepsItsCellWhileTheBracketsMove) {
  Font font;
  Make(font, Params(16, 16, 16, kDefaultFaceName));
  DDClear(&dest, 0);
  font.PutText(&dest, 0, 0, Sjis("（Ａ）"));
  EXPECT_EQ(test::FindInk(dest, 0, 0, 4, 16).count, 0);  // the bracket starts 4 to the right
  EXPECT_EQ(test::FindInk(dest, 16, 0, 32, 16).x0, 16);  // the letter in its own cell
  EXPECT_EQ(test::FindInk(dest, 32, 0, 80, 16).x1, 52);  // the closing one ends 4 further
}

TEST_F(FontLayout, LowerCaseLettersBecomePictures) {
  ASSERT_TRUE(DDCreateSurface(&symbols, 16 * 26, 16, true, false, DTMEMORYTYPE_VIDEO_RT));
  // Picture k is a 12 x 12 square set 2 pixels into its 16-pixel cell, in palette colour 100 + k,
  // so one pixel tells which letter was chosen: "x" is number 23 and gives 123.
  for (int k = 0; k < 26; ++k)
    DDFillRect(&symbols, 16 * k + 2, 2, 12, 12, static_cast<std::uint32_t>(100 + k));
  Font font;
  Make(font, Params(16, 16, 16));
  const std::string text = "aB\n" + Sjis("xあ") + "c";
  // Reads the middle of a cell, which lies inside the square whatever the letter.
  auto symbolAt = [&](int x, int y) { return dest.image.Row(y + 8)[x + 8]; };
  const std::uint32_t a = PalNumToRGB(100), c = PalNumToRGB(102), x = PalNumToRGB(123);

  DDClear(&dest, 0);
  font.PutText(&dest, 10, 20, text);
  EXPECT_EQ(symbolAt(10, 20), a);
  EXPECT_EQ(symbolAt(10, 36), x);
  EXPECT_EQ(symbolAt(42, 36), c);  // the double-byte character counts one column
  // The letters themselves are not drawn under the pictures.
  EXPECT_EQ(test::FindInk(dest, 10, 20, 26, 36).x0, 12);
  // 12 * 12 = 144, the square alone; ink of the letter's own 8 x 16 box would raise the count.
  EXPECT_EQ(test::FindInk(dest, 10, 20, 26, 36).count, 144);
  EXPECT_GT(test::FindInk(dest, 26, 20, 42, 36).count, 0);  // "B" is a letter

  // Three ways to get plain letters: true as the last argument of one call, the font's own switch,
  // and no symbol surface. The third has to come last, since the released surface is not made
  // again.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    Font plain;
    Make(plain, Params(16, 16, 16));
    if (way == 1) plain.SetSymbols(false);
    if (way == 2) DDReleaseSurface(&symbols);
    DDClear(&dest, 0);
    plain.PutText(&dest, 10, 20, text, way == 0);
    EXPECT_NE(symbolAt(10, 20), a);
    EXPECT_EQ(test::FindInk(dest, 10, 20, 26, 36).count, 8 * 16);  // a letter's box
  }
}

TEST_F(FontLayout, BytesThatAreNoCharacterShowAPlaceholder) {
  Font font;
  Make(font, Params(16, 16, 16));
  // The expected outlines are taken from the same function with the font's height, in half and
  // full width, so the test checks placing and shape, not fixed sizes.
  const cGlyph half = PlaceholderGlyph(16, false);
  const cGlyph full = PlaceholderGlyph(16, true);
  struct Case {
    const char* what;
    std::string text;
    const cGlyph* glyph;  // null: nothing is drawn
    // Half-width placeholders start at 10 + 16 / 8 = 12 like any single byte, full-width ones at
    // the pen, 10.
    int originX;
  } cases[] = {
      {"byte 0xFF", "\xFF", &half, 12},
      {"lone lead byte at the end", "\x81", &half, 12},
      {"lead byte before a byte that cannot trail", "\x81\x7F", &half, 12},
      {"pair without a character", "\x85\x40", &full, 10},
      {"carriage return", "\r", nullptr, 0},
      {"control code", "\x01\x1F", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DDClear(&dest, 0);
    font.PutText(&dest, 10, 20, c.text);
    const test::cInkBox ink = test::FindInk(dest);
    if (!c.glyph) {
      EXPECT_EQ(ink.count, 0);
      continue;
    }
    const cGlyph& g = *c.glyph;
    EXPECT_EQ(ink.x0, c.originX + g.left);
    EXPECT_EQ(ink.y0, 20 + g.top);
    EXPECT_EQ(ink.x1 - ink.x0, g.width);
    EXPECT_EQ(ink.y1 - ink.y0, g.height);
    // The perimeter with the four corners counted once. The total also shows that a byte such as
    // 0x7F after the lone lead adds no ink.
    EXPECT_EQ(ink.count, 2 * (g.width + g.height) - 4);  // an outline
  }
}

TEST_F(FontLayout, MeasuresAndCountsByCells) {
  Font font;
  Make(font, Params(16, 16, 16));
  // Empty text still has one line of height, and a closing line break adds another, so "あ" with a
  // break measures 16 x 32.
  struct Case {
    std::string text;
    cTextSize size;
    int cells;
    int lineLength;
  } cases[] = {
      {"", {0, 16}, 0, 0},
      {"AB", {32, 16}, 2, 2},
      {"AB\n" + Sjis("あいう"), {48, 32}, 5, 2},
      {Sjis("あ") + "\n", {16, 32}, 1, 2},
      {"\x81", {16, 16}, 1, 1},
      {Sjis("　x"), {32, 16}, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const cTextSize size = font.MeasureText(c.text);
    EXPECT_EQ(size.width, c.size.width);
    EXPECT_EQ(size.height, c.size.height);
    // Counts characters of either width as one cell and leaves line breaks out: 2 + 3 = 5 for the
    // two-line text.
    EXPECT_EQ(CountCells(c.text), c.cells);
    EXPECT_EQ(LineLength(c.text), c.lineLength);
  }
}

TEST_F(FontLayout, ATextBoxIsSizedToItsTextAndFramedOutside) {
  ASSERT_TRUE(DDCreateSurface(&skin, 320, 200, true, false, DTMEMORYTYPE_VIDEO_RT));
  DDClear(&skin, kSkin);
  Font font;
  Make(font, Params(16, 16, 16));
  const std::uint32_t frame = PalNumToRGB(kFrame), back = PalNumToRGB(kSkin);
  auto at = [&](int x, int y) { return dest.image.Row(y)[x]; };

  DDClear(&dest, 0);
  // A width and height of 0 ask for the size of the text: three cells of 16 by two lines of 16.
  font.PutTextBox(&dest, 100, 50, 0, 0, "AB\n" + Sjis("あいう"));
  // The box is 48 x 32; the frame lies one pixel outside it.
  EXPECT_EQ(test::FindInk(dest), (test::cInkBox{50 * 34, 99, 49, 149, 83}));
  EXPECT_EQ(at(99, 49), frame);
  // The right and bottom edges of the ink box are exclusive, so 148,82 is the last pixel of the
  // frame.
  EXPECT_EQ(at(148, 82), frame);
  // Lies in the third column of the first line, where "AB" leaves the background bare.
  EXPECT_EQ(at(140, 55), back);
  // The skin colour is passed as the background here, so only the text counts as ink: 100 + 16 / 8
  // = 102.
  EXPECT_EQ(test::FindInk(dest, 100, 50, 116, 66, back).x0, 102);  // text at the box's corner

  DDClear(&dest, 0);
  font.PutTextBox(&dest, 100, 50, 0, 0, "A", 8);
  // The last argument widens the box by 8, from 16 to 24, and moves the text 8 to the right: 100 +
  // 8 + 2 = 110. The height stays 16, so with the frame the box is 26 x 18.
  EXPECT_EQ(test::FindInk(dest), (test::cInkBox{26 * 18, 99, 49, 125, 67}));
  EXPECT_EQ(test::FindInk(dest, 100, 50, 124, 66, back).x0, 110);

  DDClear(&dest, 0);
  // The position 10000, 10000 centres the box on the 320 x 200 surface: half of 48 x 32 is taken
  // off the middle 160,100, and the frame lies one pixel further out.
  font.PutTextBox(&dest, 10000, 10000, 0, 0, "AB\n" + Sjis("あいう"));
  EXPECT_EQ(test::FindInk(dest).x0, 160 - 24 - 1);
  EXPECT_EQ(test::FindInk(dest).y0, 100 - 16 - 1);

  // A given size is kept.
  DDClear(&dest, 0);
  font.PutTextBox(&dest, 20, 20, 100, 40, "A");
  // 100 x 40 at 20,20, although "A" needs only 16 x 16; the frame again adds one pixel on each
  // side.
  EXPECT_EQ(test::FindInk(dest), (test::cInkBox{102 * 42, 19, 19, 121, 61}));
}

}  // namespace
}  // namespace vex
