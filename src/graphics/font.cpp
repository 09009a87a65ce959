/*
 * Draws CP932 text into surfaces, either by copying cells from two glyph caches or by blending
 * glyph coverage pixel by pixel. PutText walks the bytes and moves the pen, DrawCharacter picks
 * the cached or the direct route, and Painter writes the pixels. On the cell grid both routes
 * place glyphs through DrawGlyph, which keeps their pictures alike. Create must come before
 * drawing; Release drops the caches and the glyph source, after which PutText returns false.
 */
#include "graphics/font.h"

#include <algorithm>
#include <climits>
#include <cstdarg>

#include "core/cp932.h"
#include "core/messages.h"
#include "core/report_log.h"
#include "graphics/blend.h"
#include "graphics/dd_context.h"
#include "graphics/dd_draw.h"
#include "graphics/font_faces.h"

namespace vex {

namespace {

constexpr std::uint16_t kFullWidthSpace = 0x8140;

// The full-width characters drawn into a new full-width cache, most common
// first ("ト" stands twice and "ド" not at all, as the cache always had it).
// clang-format off
constexpr std::string_view kPreCachedUtf8 =
    "０１２３４５６７８９ー～、。．！？「」（）｛｝・…※→↑↓←"
    "＋－＝○●×ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸ"
    "ＹＺａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚあい"
    "うえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみ"
    "むめもやゆよらりるれろわをんがぎぐげござじずぜぞだぢづでどば"
    "びぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょアイウエオカキクケコサシ"
    "スセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレ"
    "ロワヲンガギグゲゴザジズゼゾダヂヅデトバビブベボヴパピプペポ"
    "ァィゥェォッャュョ□■☆★％＆＜＞：";
// clang-format on

const std::string& PreCachedCharacters() {
  // Converted once, on first use. If the conversion fails the list is empty, and the full-width
  // cache then starts empty and fills as text is drawn.
  static const std::string text = Utf8ToCp932(kPreCachedUtf8).value_or(std::string());
  return text;
}

// Bytes that draw nothing: control codes (a "\r" of a Windows line end among them).
bool DrawsNothing(unsigned char b) {
  return b < 0x20 || b == 0x7F;
}

bool IsBracket(std::uint16_t code) {
  switch (code) {
    case '(':
    case ')':
    case '{':
    case '}':
    case 0x8169:  // "（"
    case 0x816A:  // "）"
    case 0x816F:  // "｛"
    case 0x8170:  // "｝"
      return true;
    default:
      return false;
  }
}

// Positions beyond this are off every surface; they are skipped so pen
// arithmetic on very long texts cannot overflow.
constexpr std::int64_t kFarAway = INT_MAX / 4;

// Callers narrow a position to int only after this test; the margin leaves room for adding cell
// sizes and the bracket shift.
bool Reachable(std::int64_t x, std::int64_t y) {
  return x > -kFarAway && x < kFarAway && y > -kFarAway && y < kFarAway;
}

// Glyph copies from the caches ignore the scene's draw state, as direct glyph
// drawing does, so both give the same picture.
class cPlainDrawState {
 public:
  cPlainDrawState()
      : dd(DDContext()), diffuse(dd.diffuse), colorOp(dd.colorOp), alphaOp(dd.alphaOp) {
    dd.diffuse = kDefaultDiffuse;
    dd.colorOp = kDefaultColorOp;
    dd.alphaOp = kDefaultAlphaOp;
  }
  ~cPlainDrawState() {
    dd.diffuse = diffuse;
    dd.colorOp = colorOp;
    dd.alphaOp = alphaOp;
  }

 private:
  // Stays the first member: members initialise in declaration order, and the saved values are read
  // through this reference.
  cDDContext& dd;
  std::uint32_t diffuse;
  int colorOp;
  int alphaOp;
};

}  // namespace

// Writes glyph coverage into a surface: blended over the destination, or
// stored as it is (coverage as alpha) into a cache cell.
struct Font::Painter {
  DDSURFACEDATA* dest = nullptr;
  std::uint32_t colour = 0;  // 0x00RRGGBB
  bool store = false;
  bool locked = false;
  bool ok = false;
  bool opaque = false;
  DDLOCKDATA lock;

  bool Ready() {
    // The lock waits for the first glyph painted directly, so text served wholly by the caches
    // does not take it. The attempt is made once per Painter; after a failure the remaining glyphs
    // are skipped.
    if (!locked) {
      locked = true;
      ok = DDLock(dest, &lock);
      opaque = ok && DDResolve(dest)->Opaque();
    }
    return ok;
  }

  // Paints the glyph with its origin at (ox, oy), inside the clip rectangle.
  void Paint(const cGlyph& g, std::int64_t ox, std::int64_t oy, std::int64_t cx0, std::int64_t cy0,
             std::int64_t cx1, std::int64_t cy1) {
    if (g.width <= 0 || g.height <= 0 || !Ready()) return;
    // The clip is narrowed to the surface, then turned into glyph coordinates. With x0 = -3 and
    // cx0 = 0, gx0 is 3 and the first three glyph columns are left out. When nothing is visible
    // the start reaches or passes the end and the loops do not run.
    cx0 = std::max<std::int64_t>(cx0, 0);
    cy0 = std::max<std::int64_t>(cy0, 0);
    cx1 = std::min<std::int64_t>(cx1, lock.width);
    cy1 = std::min<std::int64_t>(cy1, lock.height);
    const std::int64_t x0 = ox + g.left;
    const std::int64_t y0 = oy + g.top;
    const std::int64_t gx0 = std::max<std::int64_t>(0, cx0 - x0);
    const std::int64_t gx1 = std::min<std::int64_t>(g.width, cx1 - x0);
    const std::int64_t gy0 = std::max<std::int64_t>(0, cy0 - y0);
    const std::int64_t gy1 = std::min<std::int64_t>(g.height, cy1 - y0);
    for (std::int64_t gy = gy0; gy < gy1; ++gy) {
      // The pitch counts bytes, so the row is found on a byte pointer before it is used as pixels.
      std::uint32_t* row = reinterpret_cast<std::uint32_t*>(
          reinterpret_cast<std::uint8_t*>(lock.pixels) + (y0 + gy) * lock.pitch);
      const std::uint8_t* cov = g.coverage.data() + gy * g.width;
      for (std::int64_t gx = gx0; gx < gx1; ++gx) {
        const std::uint32_t a = cov[gx];
        if (a == 0) continue;
        // Coverage becomes the top byte: 0x80 with colour 0xFF0000 gives 0x80FF0000. This relies
        // on colour having an empty top byte.
        const std::uint32_t c = (a << 24) | colour;
        std::uint32_t& d = row[x0 + gx];
        d = store ? c : BlendOver(d, c, opaque);
      }
    }
  }
};

Font::Font() = default;

Font::~Font() {
  Release();
}

bool Font::Create(const cFontParams& p, std::unique_ptr<cGlyphSource> source) {
  Release();
  params = p;
  glyphs = std::move(source);
  // The mask frees the top byte, where Painter puts the coverage.
  colourValue = PalNumToRGB(params.colour) & 0xFFFFFFu;
  symbolsOn = params.symbols != nullptr;
  centredGlyphs = false;
  halfPlaceholder = PlaceholderGlyph(params.charHeight, false);
  fullPlaceholder = PlaceholderGlyph(params.charHeight, true);
  created = true;
  // Comes last because the cells are drawn with the colour, glyph source and placeholders set
  // above. If it fails, created stays true and PutText still draws directly.
  return params.glyphCaches ? MakeCaches() : true;
}

void Font::Release() {
  m_lpFastFont_Half.reset();
  m_lpFastFont_FullAdd.reset();
  DDReleaseSurface(&digitStrip);
  glyphs.reset();
  // The images it framed text with may go with the device.
  params.skin = nullptr;
  params.symbols = nullptr;
  created = false;
}

int Font::CacheCount() const {
  return m_lpFastFont_FullAdd ? m_lpFastFont_FullAdd->Count() : 0;
}

bool Font::BracketShift() const {
  return params.faceName == kDefaultFaceName && !centredGlyphs;
}

const cGlyph& Font::GlyphOf(std::uint16_t code, bool fullWidth) {
  // A code without a Unicode value, a null source and a glyph the source lacks all end at the
  // placeholder, so callers get a usable reference in every case.
  const char32_t ch = Cp932CharToUnicode(code);
  if (ch != 0 && glyphs) {
    if (const cGlyph* g = glyphs->Glyph(ch)) return *g;
  }
  return fullWidth ? fullPlaceholder : halfPlaceholder;
}

// Draws one glyph in the cell whose top-left is (x, y), clipped to that cell.
void Font::DrawGlyph(Painter& painter, int x, int y, std::uint16_t code, bool fullWidth) {
  const cGlyph& g = GlyphOf(code, fullWidth);
  const int cw = params.cellWidth;
  const int lh = params.lineHeight;
  std::int64_t ox = x;
  std::int64_t oy = y;
  // A cell of 16 and an advance of 10 move the glyph 8 - 5 = 3 pixels right. The vertical shift
  // uses charHeight rather than the glyph's own height, so it is equal for all characters and they
  // keep a common baseline.
  if (centredGlyphs) {
    ox += cw / 2 - g.advance / 2;
    oy += lh / 2 - params.charHeight / 2;
  } else if (!fullWidth) {
    // Half-width glyphs get a small inset: a 16 x 16 cell gives 2 right and 0 down, a line height
    // of 32 gives 1 down. Uncentred full-width glyphs start at the cell corner.
    ox += cw / 8;
    oy += lh / 16 - 1;
  }
  // Clipping to the cell keeps an oversized glyph out of its neighbours; in a cache sheet the
  // spill would be copied along with another character.
  painter.Paint(g, ox, oy, x, y, static_cast<std::int64_t>(x) + cw,
                static_cast<std::int64_t>(y) + lh);
}

void Font::DrawCharacter(DDSURFACEDATA* dest, Painter& painter, int x, int y, std::uint16_t code,
                         bool fullWidth) {
  const bool caches = m_lpFastFont_Half && m_lpFastFont_FullAdd;
  if (!fullWidth) {
    // The pen still moves on in PutText, so on the grid a control code leaves an empty cell.
    if (DrawsNothing(static_cast<unsigned char>(code))) return;
    if (caches) {
      m_lpFastFont_Half->DrawHalf(dest, x, y, static_cast<unsigned char>(code));
      return;
    }
  } else if (caches) {
    FastFont& full = *m_lpFastFont_FullAdd;
    if (full.DrawFull(dest, x, y, code)) return;
    // A new character is registered first, which makes it the last entry, then drawn into its cell
    // and copied from there. Nothing is evicted: once the sheet is full, Add fails and the glyph
    // is drawn directly below.
    if (full.Add(code)) {
      const FastFont::cEntry& e = full.Entries().back();
      RenderCell(full, e.x, e.y, code, true);
      full.DrawFull(dest, x, y, code);
      return;
    }
  }
  DrawGlyph(painter, x, y, code, fullWidth);
}

bool Font::PutText(DDSURFACEDATA* dest, int x, int y, std::string_view text, bool noSymbols) {
  DDSURFACEDATA* target = DDResolve(dest);
  if (!target || !target->Exists() || !created) return false;
  Painter painter;
  painter.dest = dest;
  painter.colour = colourValue;
  const int cw = params.cellWidth;
  // Proportional text uses neither the caches, the symbols nor the bracket shift, since those work
  // in whole cells.
  if (cw <= 0) {
    DrawProportional(painter, x, y, text);
    return true;
  }
  const int lh = params.lineHeight;
  const bool symbols =
      symbolsOn && !noSymbols && params.symbols && DDResolve(params.symbols)->Exists();
  const bool shift = BracketShift();
  // Holds the default draw state until the function returns, so the symbol copies at the end are
  // covered too.
  cPlainDrawState plain;
  // The pen is 64 bits wide and keeps moving through skipped characters, so a later line can come
  // back into view at the right place.
  std::int64_t penX = x;
  std::int64_t penY = y;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::uint16_t code = b;
    bool fullWidth = false;
    // Reading the second byte relies on StartsDoubleByte being true only when one follows.
    if (StartsDoubleByte(text, i)) {
      code = static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(text[i + 1]));
      fullWidth = true;
      i += 2;
    } else {
      ++i;
      if (b == '\n') {
        penX = x;
        penY += lh;
        continue;
      }
    }
    // With symbols on, a lower-case letter keeps its cell but is left empty here; DrawSymbols
    // fills it in a second pass.
    const bool blank =
        fullWidth ? code == kFullWidthSpace : b == ' ' || (symbols && b >= 'a' && b <= 'z');
    if (!blank && Reachable(penX, penY)) {
      // The shift moves the picture, not the pen: 4 pixels for a cell of 16, with the next
      // character still one cell on.
      const int sx = shift && IsBracket(code) ? cw / 4 : 0;
      DrawCharacter(dest, painter, static_cast<int>(penX) + sx, static_cast<int>(penY), code,
                    fullWidth);
    }
    penX += cw;
  }
  if (symbols) DrawSymbols(dest, x, y, text);
  return true;
}

// Text without a cell width: each line at the pen, characters at their own advances.
void Font::DrawProportional(Painter& painter, int x, int y, std::string_view text) {
  std::int64_t penX = x;
  std::int64_t penY = y;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Control codes take no width here, unlike on the grid. MeasureText follows the same rule, so
    // the two must change together.
    if (!StartsDoubleByte(text, i) && (b == '\n' || DrawsNothing(b))) {
      ++i;
      if (b == '\n') {
        penX = x;
        penY += params.lineHeight;
      }
      continue;
    }
    const bool fullWidth = StartsDoubleByte(text, i);
    const std::uint16_t code =
        fullWidth ? static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(text[i + 1]))
                  : b;
    i += fullWidth ? 2 : 1;
    const cGlyph& g = GlyphOf(code, fullWidth);
    // The huge clip bounds leave the surface edges as the only limit, because there is no cell to
    // clip to.
    if (Reachable(penX, penY))
      painter.Paint(g, penX, penY, INT64_MIN / 2, INT64_MIN / 2, INT64_MAX / 2, INT64_MAX / 2);
    penX += g.advance;
  }
}

void Font::DrawSymbols(DDSURFACEDATA* dest, int x, int y, std::string_view text) {
  const int cw = params.cellWidth;
  const int lh = params.lineHeight;
  // Counts columns and lines just as PutText moves its pen. A change to the advance there must be
  // repeated here, or the pictures miss their empty cells.
  std::int64_t column = 0;
  std::int64_t line = 0;
  for (std::size_t i = 0; i < text.size();) {
    // The second byte of a CP932 character can equal a lower-case letter, so pairs are stepped
    // over before letters are looked for.
    if (StartsDoubleByte(text, i)) {
      ++column;
      i += 2;
      continue;
    }
    const auto b = static_cast<unsigned char>(text[i++]);
    if (b == '\n') {
      column = 0;
      ++line;
      continue;
    }
    // The picture is chosen by distance from 'a': with cells of 16, 'c' is copied from x = 32.
    if (b >= 'a' && b <= 'z') {
      const std::int64_t px = x + column * cw;
      const std::int64_t py = y + line * lh;
      if (Reachable(px, py))
        DDBlt(dest, static_cast<int>(px), static_cast<int>(py), cw, lh, params.symbols,
              cw * (b - 'a'), 0, 1);
    }
    ++column;
  }
}

cTextSize Font::MeasureText(std::string_view text) {
  std::int64_t widest = 0;
  std::int64_t width = 0;
  // Starts at 1, so an empty text is one line high and a closing "\n" adds a line. With 16 x 16
  // cells, "ab\ncde" measures 48 x 32.
  std::int64_t lines = 1;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const bool fullWidth = StartsDoubleByte(text, i);
    if (!fullWidth && b == '\n') {
      widest = std::max(widest, width);
      width = 0;
      ++lines;
      ++i;
      continue;
    }
    if (params.cellWidth > 0) {
      width += params.cellWidth;
    } else if (fullWidth || !DrawsNothing(b)) {
      const std::uint16_t code =
          fullWidth ? static_cast<std::uint16_t>(b << 8 | static_cast<unsigned char>(text[i + 1]))
                    : b;
      width += GlyphOf(code, fullWidth).advance;
    }
    i += fullWidth ? 2 : 1;
  }
  // The last line has no "\n" to close it, so its width is compared here.
  widest = std::max(widest, width);
  const std::int64_t height = lines * params.lineHeight;
  return {static_cast<int>(std::min<std::int64_t>(widest, INT_MAX)),
          static_cast<int>(std::min<std::int64_t>(height, INT_MAX))};
}

bool Font::PutTextBox(DDSURFACEDATA* dest, int x, int y, int width, int height,
                      std::string_view text, int indent) {
  // Sizes are settled before positions, because centring needs the final width and height.
  if (width == 0 || height == 0) {
    const cTextSize size = MeasureText(text);
    if (width == 0) width = size.width + indent;
    if (height == 0) height = size.height;
  }
  // Centring is on the skin, which covers the screen; without one, on the destination.
  DDSURFACEDATA* skin = DDResolve(params.skin);
  DDSURFACEDATA* area = skin && skin->Exists() ? skin : DDResolve(dest);
  const int areaWidth = area && area->Exists() ? area->image.Width() : 0;
  const int areaHeight = area && area->Exists() ? area->image.Height() : 0;
  // In an area 640 wide, a box 100 wide goes to 320 - 50 = 270. Without a usable surface the area
  // is 0 and the box is centred on the origin.
  if (x == 10000) x = areaWidth / 2 - width / 2;
  if (y == 10000) y = areaHeight / 2 - height / 2;
  DDDrawWindowBox(dest, x, y, width, height, params.skin, params.frameThickness,
                  params.frameColour);
  return PutText(dest, x + indent, y, text);
}

bool Font::MakeCaches() {
  const int cw = params.cellWidth;
  const int lh = params.lineHeight;
  // A sheet needs a fixed cell. Without one the font carries on uncached, and this counts as
  // success.
  if (cw <= 0 || lh <= 0) {
    Trace("※フォントクラスで文字間が未設定！");
    return true;
  }
  m_lpFastFont_Half = std::make_unique<FastFont>();
  if (!m_lpFastFont_Half->Create(FastFont::kHalf, cw, lh, 16, 16)) {
    Trace("m_lpFastFont_Half Err");
    m_lpFastFont_Half.reset();
    PostClose();
    return false;
  }
  // Cells of 16 x 16 give 32 x 32 = 1024 places with direct3D set, and 32 x 30 = 960 without. A
  // cell larger than the sheet limit gives 0 columns or rows, which FastFont::Create refuses.
  const int columns = params.direct3D ? std::min(1024 / cw, 32) : std::min(640 / cw, 32);
  const int rows = params.direct3D ? std::min(1024 / lh, 32) : std::min(480 / lh, 30);
  m_lpFastFont_FullAdd = std::make_unique<FastFont>();
  if (!m_lpFastFont_FullAdd->Create(FastFont::kFull, cw, lh, columns, rows)) {
    Trace("m_lpFastFont_FullAdd Err");
    // Both caches go together, since DrawCharacter uses them only as a pair.
    m_lpFastFont_Half.reset();
    m_lpFastFont_FullAdd.reset();
    PostClose();
    return false;
  }
  RenderHalfTable();
  const std::string& list = PreCachedCharacters();
  // Two bytes are taken at a time, as the list holds only double-byte characters. Entries are just
  // registered here; RenderFullTable then draws them in one go. A small sheet may fill before the
  // list ends.
  for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
    const auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(list[i]) << 8 |
                                                 static_cast<unsigned char>(list[i + 1]));
    if (!m_lpFastFont_FullAdd->Add(code)) break;
  }
  RenderFullTable();
  return true;
}

void Font::RenderCell(FastFont& cache, int cellX, int cellY, std::uint16_t code, bool fullWidth) {
  Painter painter;
  painter.dest = &cache.Surface();
  painter.colour = colourValue;
  // Storing keeps the coverage as alpha for later copies. Painter skips pixels of zero coverage,
  // so the cell must already be clear.
  painter.store = true;
  DrawGlyph(painter, cellX, cellY, code, fullWidth);
}

// One cell per byte value: byte c at column c mod 16, row c div 16.
void Font::RenderHalfTable() {
  FastFont& half = *m_lpFastFont_Half;
  DDClear(&half.Surface(), 0);
  for (int b = 0x10; b < 0x100; ++b) {
    if (DrawsNothing(static_cast<unsigned char>(b)) || b == ' ') continue;
    // With 16 x 16 cells, 'A' (0x41) goes to column 1, row 4, at (16, 64), where DrawHalf looks
    // for it.
    RenderCell(half, b % 16 * half.CellWidth(), b / 16 * half.CellHeight(),
               static_cast<std::uint16_t>(b), false);
  }
}

void Font::RenderFullTable() {
  FastFont& full = *m_lpFastFont_FullAdd;
  // Old pixels must go first: a glyph drawn at a new offset would not cover all of its former
  // picture.
  DDClear(&full.Surface(), 0);
  for (const FastFont::cEntry& e : full.Entries())
    RenderCell(full, e.x, e.y, e.character, true);
}

void Font::SetCentredGlyphs(bool on) {
  if (on == centredGlyphs) return;
  // Set before the redraw, because DrawGlyph reads it for each cell.
  centredGlyphs = on;
  // Cached glyphs follow, so a character looks the same cached or not.
  if (m_lpFastFont_Half && m_lpFastFont_FullAdd) {
    RenderHalfTable();
    RenderFullTable();
  }
}

void Font::RestoreDevice() {
  // Each sheet is checked by itself. The entry lists outlive the pixels, so characters return to
  // their former cells.
  if (m_lpFastFont_Half && m_lpFastFont_Half->Surface().bLost) {
    RenderHalfTable();
    m_lpFastFont_Half->Surface().bLost = false;
  }
  if (m_lpFastFont_FullAdd && m_lpFastFont_FullAdd->Surface().bLost) {
    RenderFullTable();
    m_lpFastFont_FullAdd->Surface().bLost = false;
  }
}

bool Font::MakeDigitStrip() {
  DDReleaseSurface(&digitStrip);
  if (!created || params.cellWidth <= 0 || params.lineHeight <= 0) return false;
  if (!DDCreateSurface(&digitStrip, 10 * params.cellWidth, params.lineHeight, true, false,
                       DTMEMORYTYPE_VIDEO_RT))
    return false;
  DDClear(&digitStrip, 0);
  // Digit n starts at n * cellWidth, so 7 is at 112 for a cell of 16.
  return PutText(&digitStrip, 0, 0, "0123456789", true);
}

bool PutTextf(Font& font, DDSURFACEDATA* dest, int x, int y, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatTextV(format, args);
  va_end(args);
  return font.PutText(dest, x, y, text);
}

bool PutTextBoxf(Font& font, DDSURFACEDATA* dest, int x, int y, int width, int height,
                 const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatTextV(format, args);
  va_end(args);
  return font.PutTextBox(dest, x, y, width, height, text, 0);
}

int CountCells(std::string_view text) {
  int cells = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (StartsDoubleByte(text, i)) {
      ++cells;
      i += 2;
      continue;
    }
    // Other control codes count, as PutText moves a cell for them too.
    if (text[i] != '\n') ++cells;
    ++i;
  }
  return cells;
}

int LineLength(std::string_view text) {
  // A plain byte search is enough, because "\n" cannot be the second byte of a CP932 character.
  const std::size_t end = text.find('\n');
  return static_cast<int>(end == std::string_view::npos ? text.size() : end);
}

std::string Cp932Text(std::string_view utf8) {
  // The slow path below runs only when the whole text fails, so one unmappable character costs one
  // '?' and not the full text.
  if (auto whole = Utf8ToCp932(utf8)) return *whole;
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length: 0xE3 & 0xF0 is 0xE0, so 3 bytes. A stray continuation byte
    // counts as 1, which keeps the loop moving.
    const std::size_t length = c < 0x80             ? 1
                               : (c & 0xE0) == 0xC0 ? 2
                               : (c & 0xF0) == 0xE0 ? 3
                               : (c & 0xF8) == 0xF0 ? 4
                                                    : 1;
    // A sequence cut off by the end of the text is limited to the bytes left.
    const std::size_t take = std::min(length, utf8.size() - i);
    const auto one = Utf8ToCp932(utf8.substr(i, take));
    out += one ? *one : "?";
    i += take;
  }
  return out;
}

void DDFrameRect(DDSURFACEDATA* dest, int x, int y, int width, int height, int thickness,
                 std::uint32_t palNum) {
  if (thickness <= 0) return;
  DDBeginBatch(false);
  DDFillRect(dest, x, y, width, thickness, palNum);
  DDFillRect(dest, x, y + height - thickness, width, thickness, palNum);
  DDFillRect(dest, x, y, thickness, height, palNum);
  DDFillRect(dest, x + width - thickness, y, thickness, height, palNum);
  DDEndBatch();
}

void DDDrawWindowBox(DDSURFACEDATA* dest, int x, int y, int width, int height, DDSURFACEDATA* skin,
                     int thickness, std::uint32_t frameColour) {
  DDBlt(dest, x, y, width, height, skin, 0, 0, 1);
  // For x 100, width 50 and thickness 2, the outer rectangle starts at 98 and is 54 wide; its
  // right edge begins at 150, just past the box.
  DDFrameRect(dest, x - thickness, y - thickness, width + 2 * thickness, height + 2 * thickness,
              thickness, frameColour);
}

}  // namespace vex
