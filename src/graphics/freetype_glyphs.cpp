/*
 * Turns single characters into coverage bitmaps with FreeType, at the one pixel size chosen when a
 * font file is opened. Opening yields either a ready object or null, so lookups can rely on a
 * loaded, sized face and a known ascent. Each lookup goes through a per-character cache first, and
 * only a miss reaches FreeType, whose result is copied out because the face has a single glyph
 * slot that the next load overwrites.
 */
#include "graphics/freetype_glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "core/report_log.h"

namespace vex {

struct cFreeTypeGlyphs::Library {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // The face goes first: closing the library also frees its faces, so the reverse order would
  // release the face twice.
  ~Library() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::unique_ptr<cFreeTypeGlyphs> cFreeTypeGlyphs::Open(const cFontFile& file, int height,
                                                       int width) {
  if (file.path.empty() || height <= 0) return nullptr;
  // Plain new, since make_unique cannot reach the private constructor. From here on each early
  // return destroys the object, and Library closes whatever was opened.
  std::unique_ptr<cFreeTypeGlyphs> glyphs(new cFreeTypeGlyphs());
  glyphs->library = std::make_unique<Library>();
  Library& ft = *glyphs->library;
  if (FT_Init_FreeType(&ft.library) != 0) {
    Report("Font : FreeType could not be started");
    return nullptr;
  }
  if (FT_New_Face(ft.library, file.path.c_str(), file.index, &ft.face) != 0 ||
      !FT_IS_SCALABLE(ft.face)) {
    Report("Font : %s cannot be read", file.path.c_str());
    return nullptr;
  }
  // A Windows width is the average character width: half the em of a CJK face.
  const FT_UInt pixelWidth = width > 0 ? static_cast<FT_UInt>(width) * 2 : 0;
  // A width of 0 makes FreeType use the height for both directions; a width of 8 asks for an em 16
  // pixels wide.
  if (FT_Set_Pixel_Sizes(ft.face, pixelWidth, static_cast<FT_UInt>(height)) != 0) {
    Report("Font : %s has no size %d", file.path.c_str(), height);
    return nullptr;
  }
  glyphs->height = height;
  // The character height is the em: the baseline lies the face's ascent below the top.
  const double ascender = ft.face->units_per_EM > 0 ? static_cast<double>(ft.face->ascender) *
                                                          height / ft.face->units_per_EM
                                                    : height * 0.88;
  // With 1000 units per em, an ascender of 880 and height 32, this is 28.16, rounded to 28.
  glyphs->ascent = static_cast<int>(std::lround(ascender));
  return glyphs;
}

cFreeTypeGlyphs::~cFreeTypeGlyphs() = default;

const cGlyph* cFreeTypeGlyphs::Glyph(char32_t ch) {
  auto found = glyphs.find(ch);
  if (found != glyphs.end()) return found->second.get();
  // The null entry is stored before loading, so a character that fails is not tried again. Later
  // insertions leave returned pointers valid, because the map holds owners and not the glyphs
  // themselves.
  std::unique_ptr<cGlyph>& slot = glyphs[ch];
  FT_Face face = library->face;
  const FT_UInt index = FT_Get_Char_Index(face, ch);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return nullptr;
  const FT_GlyphSlot g = face->glyph;
  const FT_Bitmap& bitmap = g->bitmap;
  auto glyph = std::make_unique<cGlyph>();
  glyph->left = g->bitmap_left;
  // bitmap_top counts upwards from the baseline: with ascent 28 and bitmap_top 20, the box starts
  // 8 pixels below the line's top.
  glyph->top = ascent - g->bitmap_top;
  glyph->width = static_cast<int>(bitmap.width);
  glyph->height = static_cast<int>(bitmap.rows);
  // The advance is in 1/64 pixels; adding 32 rounds to nearest, so 1000 becomes 16.
  glyph->advance = static_cast<int>((g->advance.x + 32) >> 6);
  glyph->coverage.resize(static_cast<std::size_t>(glyph->width) * glyph->height);
  for (int y = 0; y < glyph->height; ++y) {
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph->width; ++x) {
      std::uint8_t value = 0;
      // Mono rows hold eight pixels a byte, leftmost in the high bit: x = 10 is bit 5 of byte 1.
      // Gray levels are stretched to 0..255, and other modes give 0.
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        value = (row[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0;
      else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.num_grays > 1)
        value = static_cast<std::uint8_t>(row[x] * 255 / (bitmap.num_grays - 1));
      glyph->coverage[static_cast<std::size_t>(y) * glyph->width + x] = value;
    }
  }
  slot = std::move(glyph);
  return slot.get();
}

}  // namespace vex
