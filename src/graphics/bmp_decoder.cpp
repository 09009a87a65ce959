/*
 * Decodes a BMP held in memory, or read whole from a file, into opaque 0xAARRGGBB pixels stored
 * top row first. The header is read and checked first, because the later steps rely on its limits:
 * the palette fills a colour table, then either the plain row decoder or the run-length decoder
 * writes the pixels. These steps share the parsed header and the colour table inside one decoder
 * object, which is used for a single run. Failures come back as an error text with ok left unset.
 */
#include "graphics/bmp_decoder.h"

#include <algorithm>
#include <bit>
#include <fstream>
#include <iterator>
#include <new>

namespace vex {

namespace {

constexpr std::uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3,
                        kBiAlphaBitfields = 6;

// Little-endian reads without a bounds check; the caller must have made sure that the bytes exist.
std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// One colour channel of a bit-field pixel, scaled to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  // The largest value the channel can hold, 31 for a five-bit mask; 0 marks an absent channel,
  // which reads as 0. It is 64 bits wide so that v * 255 in Get cannot overflow even for a 32-bit
  // mask.
  std::uint64_t max = 0;

  explicit Channel(std::uint32_t m) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    max = m >> shift;
  }
  std::uint32_t Get(std::uint32_t pixel) const {
    if (max == 0) return 0;
    const std::uint64_t v = (pixel & mask) >> shift;
    // Adding half of max rounds to nearest: 16 of 31 gives (4080 + 15) / 31 = 132, and 31 of 31
    // gives 255.
    return static_cast<std::uint32_t>((v * 255 + max / 2) / max);
  }
};

struct Header {
  std::uint32_t offBits = 0;
  std::uint32_t headerSize = 0;
  std::int64_t width = 0;
  // Negative when the file stores its top row first. Being 64 bits wide, it can be negated even at
  // the int32 minimum.
  std::int64_t height = 0;
  int bitCount = 0;
  std::uint32_t compression = kBiRgb;
  std::uint32_t colorsUsed = 0;
  std::uint32_t masks[3] = {0, 0, 0};
  bool core = false;
  // Where the palette starts: after the header and after any bit-field masks that follow it.
  std::size_t paletteAt = 0;
};

class cDecoder {
 public:
  // Only views the bytes, so the caller's buffer must outlive the decoder.
  explicit cDecoder(std::span<const std::uint8_t> bytes) : b(bytes) {}

  cBmpResult Run() {
    cBmpResult r;
    if (!ReadHeader(r.error)) return r;
    cBmpImage& img = r.image;
    img.width = static_cast<int>(h.width);
    img.height = static_cast<int>(h.height < 0 ? -h.height : h.height);
    img.bitCount = h.bitCount;
    // Must come before either pixel decoder, since both look indices up in the colour table built
    // here.
    ReadPalette(img);
    try {
      img.pixels.assign(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height),
                        0xFF000000u);
    } catch (const std::bad_alloc&) {
      r.error = "out of memory";
      return r;
    }
    bool ok = false;
    if (h.compression == kBiRle8 || h.compression == kBiRle4)
      ok = DecodeRle(img, r.error);
    else
      ok = DecodeRows(img, r.error);
    if (!ok) {
      // Drops the partly set image, so that a failed decode hands out neither size nor pixels.
      r.image = cBmpImage{};
      return r;
    }
    r.ok = true;
    return r;
  }

 private:
  bool ReadHeader(std::string& error) {
    // 26 bytes are the 14-byte file header plus the smallest info header, enough for the two
    // fields read next.
    if (b.size() < 14 + 12 || b[0] != 'B' || b[1] != 'M') {
      error = "not a bitmap";
      return false;
    }
    h.offBits = U32(b, 10);
    h.headerSize = U32(b, 14);
    const std::size_t hs = h.headerSize;
    // Core, OS/2 2.x (16..64 bytes), info, V2/V3, V4 and V5 headers.
    if (hs != 12 && (hs < 16 || hs > 64) && hs != 108 && hs != 124) {
      error = "unknown header size";
      return false;
    }
    if (14 + hs > b.size()) {
      error = "truncated header";
      return false;
    }
    if (hs == 12) {
      h.core = true;
      h.width = U16(b, 18);
      h.height = U16(b, 20);
      h.bitCount = static_cast<int>(U16(b, 24));
    } else {
      // Size fields are signed here, unlike the 16-bit ones of the core header, so only this
      // branch can yield a top-down image.
      h.width = static_cast<std::int32_t>(U32(b, 18));
      h.height = static_cast<std::int32_t>(U32(b, 22));
      h.bitCount = static_cast<int>(U16(b, 28));
      // Shorter headers end before these fields, which then keep their defaults: uncompressed, and
      // a full palette. The field at 30 ends at byte 34 = 14 + 20, the one at 46 at byte 50 = 14 +
      // 36.
      if (hs >= 20) h.compression = U32(b, 30);
      if (hs >= 36) h.colorsUsed = U32(b, 46);
    }
    std::size_t after = 14 + hs;
    if (h.compression == kBiBitfields || h.compression == kBiAlphaBitfields) {
      // Offset 54 serves both layouts: headers of 52 bytes or more hold the masks there, and
      // behind a 40-byte header they begin at the same place.
      std::size_t at = 14 + 40;
      if (hs < 52) {
        // Masks follow a short header.
        const std::size_t count = h.compression == kBiAlphaBitfields ? 4 : 3;
        if (hs != 40 || after + 4 * count > b.size()) {
          error = "missing bit-field masks";
          return false;
        }
        // Moves the palette start past the masks. A fourth, alpha mask is skipped over but not
        // read, as the output is opaque.
        after += 4 * count;
      }
      for (int i = 0; i < 3; ++i)
        h.masks[i] = U32(b, at + 4 * static_cast<std::size_t>(i));
    }
    h.paletteAt = after;
    return CheckFormat(error);
  }

  // Accepts only the pairs of depth and compression that the pixel decoders handle, so their
  // switches need no error case. It also bounds the size before anything is allocated and supplies
  // the default masks for uncompressed 16-bit (5-5-5) and 32-bit pixels.
  bool CheckFormat(std::string& error) {
    const int bc = h.bitCount;
    bool known = false;
    switch (h.compression) {
      case kBiRgb:
        known = bc == 1 || bc == 4 || bc == 8 || bc == 16 || bc == 24 || bc == 32;
        break;
      case kBiRle8:
        known = bc == 8 && !h.core;
        break;
      case kBiRle4:
        known = bc == 4 && !h.core;
        break;
      case kBiBitfields:
      case kBiAlphaBitfields:
        known = bc == 16 || bc == 32;
        break;
      default:
        break;
    }
    if (!known) {
      error = "unsupported format (bits " + std::to_string(bc) + ", compression " +
              std::to_string(h.compression) + ")";
      return false;
    }
    const std::int64_t height = h.height < 0 ? -h.height : h.height;
    if (h.width <= 0 || height <= 0 || h.width > kBmpMaxSide || height > kBmpMaxSide ||
        h.width * height > kBmpMaxPixels) {
      error = "unusable size " + std::to_string(h.width) + "x" + std::to_string(h.height);
      return false;
    }
    if (h.compression == kBiRgb && bc == 16) {
      h.masks[0] = 0x7C00;
      h.masks[1] = 0x03E0;
      h.masks[2] = 0x001F;
    } else if (h.compression == kBiRgb && bc == 32) {
      h.masks[0] = 0x00FF0000;
      h.masks[1] = 0x0000FF00;
      h.masks[2] = 0x000000FF;
    }
    return true;
  }

  // Fills the image's palette as stored and the lookup table used for decoding. A count of 0, or
  // one above what the depth can index, means the full 2, 16 or 256 entries; deeper images keep up
  // to 256 entries, though their pixels do not use them.
  void ReadPalette(cBmpImage& img) {
    std::size_t count = 0;
    if (h.bitCount <= 8) {
      const std::size_t full = std::size_t{1} << h.bitCount;
      count = (h.colorsUsed == 0 || h.colorsUsed > full) ? full : h.colorsUsed;
    } else {
      count = h.colorsUsed > 256 ? 256 : h.colorsUsed;
    }
    const std::size_t entry = h.core ? 3 : 4;
    const std::size_t room = h.paletteAt < b.size() ? (b.size() - h.paletteAt) / entry : 0;
    // A palette cut short by the end of the file is shortened rather than refused.
    if (count > room) count = room;
    img.palette.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = h.paletteAt + i * entry;
      img.palette[i].blue = b[at];
      img.palette[i].green = b[at + 1];
      img.palette[i].red = b[at + 2];
      img.palette[i].reserved = entry == 4 ? b[at + 3] : 0;
    }
    // Always 256 entries, so no index of up to 8 bits can run past the table; with 16 colours,
    // index 200 gives opaque black.
    colours.resize(256, 0xFF000000u);
    for (std::size_t i = 0; i < count && i < 256; ++i) {
      const cBmpPaletteEntry& e = img.palette[i];
      colours[i] =
          0xFF000000u | (std::uint32_t{e.red} << 16) | (std::uint32_t{e.green} << 8) | e.blue;
    }
  }

  std::size_t RowIndex(const cBmpImage& img, std::int64_t fileRow) const {
    // fileRow counts rows as stored; bottom-up files store the bottom row first.
    const std::int64_t y = h.height < 0 ? fileRow : img.height - 1 - fileRow;
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width);
  }

  bool DecodeRows(cBmpImage& img, std::string& error) {
    const std::uint64_t w = static_cast<std::uint64_t>(img.width);
    const std::uint64_t bits = w * static_cast<std::uint64_t>(h.bitCount);
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, giving a stride of 12. The last
    // row may lack its padding, so two such rows need 12 + 9 = 21 bytes.
    const std::uint64_t stride = (bits + 31) / 32 * 4;
    const std::uint64_t lastRow = (bits + 7) / 8;
    const std::uint64_t need = stride * static_cast<std::uint64_t>(img.height - 1) + lastRow;
    // The offset is tested first, as the unsigned subtraction would wrap if it lay beyond the end.
    if (h.offBits > b.size() || need > b.size() - h.offBits) {
      error = "truncated pixel data";
      return false;
    }
    const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
    for (int row = 0; row < img.height; ++row) {
      const std::uint8_t* src = b.data() + h.offBits + stride * static_cast<std::uint64_t>(row);
      std::uint32_t* dst = img.pixels.data() + RowIndex(img, row);
      for (int x = 0; x < img.width; ++x) {
        std::uint32_t px = 0;
        switch (h.bitCount) {
          case 1:
            // The leftmost pixel sits in the highest bit: x = 9 reads byte 1, shifted by 6.
            px = colours[(src[x >> 3] >> (7 - (x & 7))) & 1];
            break;
          case 4:
            px = colours[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
            break;
          case 8:
            px = colours[src[x]];
            break;
          case 16: {
            const std::uint32_t v = src[2 * x] | (src[2 * x + 1] << 8);
            px = 0xFF000000u | (red.Get(v) << 16) | (green.Get(v) << 8) | blue.Get(v);
            break;
          }
          case 24:
            px = 0xFF000000u | (std::uint32_t{src[3 * x + 2]} << 16) |
                 (std::uint32_t{src[3 * x + 1]} << 8) | src[3 * x];
            break;
          default: {
            const std::uint32_t v = static_cast<std::uint32_t>(src[4 * x]) |
                                    (static_cast<std::uint32_t>(src[4 * x + 1]) << 8) |
                                    (static_cast<std::uint32_t>(src[4 * x + 2]) << 16) |
                                    (static_cast<std::uint32_t>(src[4 * x + 3]) << 24);
            px = 0xFF000000u | (red.Get(v) << 16) | (green.Get(v) << 8) | blue.Get(v);
            break;
          }
        }
        dst[x] = px;
      }
    }
    return true;
  }

  // Decodes a stream of byte pairs: a nonzero count repeats the value, a zero count makes the
  // value an escape code. Data that stops early, even inside an escape, still succeeds and leaves
  // the remaining pixels as they were filled.
  bool DecodeRle(cBmpImage& img, std::string& error) {
    if (h.offBits > b.size()) {
      error = "truncated pixel data";
      return false;
    }
    // Pixels that a delta, a short line or an early end skips keep colour 0.
    std::fill(img.pixels.begin(), img.pixels.end(), colours[0]);
    const bool four = h.compression == kBiRle4;
    std::size_t at = h.offBits;
    std::int64_t x = 0, row = 0;
    // Drops pixels outside the image but still advances x, so an overlong run does not spill into
    // the next row.
    auto put = [&](std::uint32_t index) {
      if (x < img.width && row < img.height) img.pixels[RowIndex(img, row) + x] = colours[index];
      ++x;
    };
    while (at + 2 <= b.size() && row < img.height) {
      const std::uint8_t count = b[at], value = b[at + 1];
      at += 2;
      if (count > 0) {
        // With 4 bits the two halves of the byte alternate, high one first: count 5 with value
        // 0x12 gives 1, 2, 1, 2, 1.
        for (int i = 0; i < count; ++i)
          put(four ? ((i & 1) ? value & 15 : value >> 4) : value);
        continue;
      }
      if (value == 0) {  // end of line
        x = 0;
        ++row;
      } else if (value == 1) {  // end of bitmap
        break;
      } else if (value == 2) {  // delta
        if (at + 2 > b.size()) break;
        x += b[at];
        row += b[at + 1];
        at += 2;
      } else {  // absolute run, padded to a 16-bit boundary
        const std::size_t bytes = four ? (value + 1u) / 2 : value;
        if (at + bytes > b.size()) break;
        for (int i = 0; i < value; ++i) {
          const std::uint8_t v = b[at + (four ? static_cast<std::size_t>(i) / 2 : i)];
          put(four ? ((i & 1) ? v & 15 : v >> 4) : v);
        }
        // Five 4-bit pixels take 3 bytes, so one pad byte follows and the next pair starts 4 bytes
        // on.
        at += bytes + (bytes & 1);
      }
    }
    return true;
  }

  std::span<const std::uint8_t> b;
  Header h;
  std::vector<std::uint32_t> colours;
};

}  // namespace

cBmpResult DecodeBmp(std::span<const std::uint8_t> bytes) {
  return cDecoder(bytes).Run();
}

cBmpResult LoadBmpFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    cBmpResult r;
    r.error = "cannot open " + path;
    return r;
  }
  std::vector<std::uint8_t> bytes;
  try {
    // The whole file is loaded first, because the decoder jumps to offsets within it.
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  } catch (const std::bad_alloc&) {
    cBmpResult r;
    r.error = "out of memory";
    return r;
  }
  return DecodeBmp(bytes);
}

}  // namespace vex
