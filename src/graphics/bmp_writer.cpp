/*
 * Turns a cBmpShape into the bytes of a complete bitmap file held in memory. WriteBmp builds the
 * header with its palette and the pixel data in separate vectors, because the file header in front
 * of them stores their sizes, and then joins all three. Rows pass through EncodeRow, or through
 * EncodeRle for compression 1 and 2, and both fetch their dots with Pixel, which maps a stored row
 * to a picture row.
 */
#include "graphics/bmp_writer.h"

namespace vex {

namespace {

void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Bottom-up files store the last picture row first: at height 3, stored row 0 reads picture row 2.
std::uint32_t Pixel(const cBmpShape& s, int x, int row) {
  // row counts rows as stored.
  const int y = s.topDown ? row : s.height - 1 - row;
  return s.pixels[static_cast<std::size_t>(y) * s.width + x];
}

void EncodeRow(const cBmpShape& s, int row, std::vector<std::uint8_t>& out) {
  const std::size_t start = out.size();
  if (s.bitCount <= 8) {
    std::uint32_t acc = 0;
    int bits = 0;
    for (int x = 0; x < s.width; ++x) {
      // The leftmost dot takes the highest bits: 4-bit indexes 3 and 10 make 0x3A. An index must
      // fit bitCount, or its upper bits spill into the dot before it.
      acc = (acc << s.bitCount) | Pixel(s, x, row);
      bits += s.bitCount;
      if (bits == 8) {
        out.push_back(static_cast<std::uint8_t>(acc));
        acc = 0;
        bits = 0;
      }
    }
    // A row that ends inside a byte keeps its dots at the high end, so a lone 4-bit index 3 is
    // stored as 0x30.
    if (bits > 0) out.push_back(static_cast<std::uint8_t>(acc << (8 - bits)));
  } else {
    for (int x = 0; x < s.width; ++x) {
      const std::uint32_t p = Pixel(s, x, row);
      if (s.bitCount == 24) {
        out.push_back(static_cast<std::uint8_t>(p));
        out.push_back(static_cast<std::uint8_t>(p >> 8));
        out.push_back(static_cast<std::uint8_t>(p >> 16));
      } else if (s.bitCount == 16) {
        Put16(out, p);  // already packed by the caller
      } else {
        Put32(out, p);
      }
    }
  }
  // Three 24-bit dots take 9 bytes and get 3 zeros, for 12.
  while ((out.size() - start) % 4 != 0)
    out.push_back(0);
}

// Runs of equal pixels; RLE4 runs repeat one index in both nibbles.
void EncodeRle(const cBmpShape& s, std::vector<std::uint8_t>& out) {
  const bool four = s.compression == 2;
  for (int row = 0; row < s.height; ++row) {
    int x = 0;
    while (x < s.width) {
      const std::uint32_t v = Pixel(s, x, row);
      int n = 1;
      // The count must fit one byte, so 300 equal dots become runs of 255 and 45. It starts at 1
      // because a zero count marks an escape.
      while (x + n < s.width && n < 255 && Pixel(s, x + n, row) == v)
        ++n;
      out.push_back(static_cast<std::uint8_t>(n));
      out.push_back(static_cast<std::uint8_t>(four ? (v << 4) | v : v));
      x += n;
    }
    // The escape 0 0 ends a row and 0 1 ends the bitmap; the last row gets only the second.
    out.push_back(0);
    out.push_back(row + 1 == s.height ? 1 : 0);
  }
}

}  // namespace

std::vector<std::uint8_t> WriteBmp(const cBmpShape& s) {
  std::vector<std::uint8_t> info;
  const bool core = s.headerSize == 12;
  Put32(info, static_cast<std::uint32_t>(s.headerSize));
  if (core) {
    Put16(info, static_cast<std::uint32_t>(s.width));
    Put16(info, static_cast<std::uint32_t>(s.height));
    Put16(info, 1);
    Put16(info, static_cast<std::uint32_t>(s.bitCount));
  } else {
    Put32(info, static_cast<std::uint32_t>(s.width));
    // A negative height is how the format marks top-down rows.
    Put32(info, static_cast<std::uint32_t>(s.topDown ? -s.height : s.height));
    Put16(info, 1);
    Put16(info, static_cast<std::uint32_t>(s.bitCount));
    Put32(info, static_cast<std::uint32_t>(s.compression));
    Put32(info, 0);  // image size
    Put32(info, 2835);
    Put32(info, 2835);
    Put32(info, static_cast<std::uint32_t>(s.palette.size()));
    Put32(info, 0);
    // The longer headers hold the masks inside their own size and are zero-filled up to it; a
    // 40-byte header has them follow it, before the palette.
    if (s.headerSize > 40) {
      for (std::uint32_t m : s.masks)
        Put32(info, m);
      while (info.size() < static_cast<std::size_t>(s.headerSize))
        info.push_back(0);
    } else if (s.compression == 3) {
      for (std::uint32_t m : s.masks)
        Put32(info, m);
    }
  }
  for (std::uint32_t c : s.palette) {
    info.push_back(static_cast<std::uint8_t>(c));
    info.push_back(static_cast<std::uint8_t>(c >> 8));
    info.push_back(static_cast<std::uint8_t>(c >> 16));
    if (!core) info.push_back(0);
  }
  std::vector<std::uint8_t> pixels;
  if (s.compression == 1 || s.compression == 2) {
    EncodeRle(s, pixels);
  } else {
    for (int row = 0; row < s.height; ++row)
      EncodeRow(s, row, pixels);
  }
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  // The file header is 14 bytes (2 + 4 + 4 + 4). With a 40-byte info header and two colours, the
  // pixels start at 14 + 48 = 62.
  Put32(out, static_cast<std::uint32_t>(14 + info.size() + pixels.size()));
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(14 + info.size()));
  out.insert(out.end(), info.begin(), info.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

cBmpShape IndexedBmp(int width, int height, const std::vector<std::uint32_t>& palette,
                     const std::vector<std::uint8_t>& indexes) {
  cBmpShape s;
  s.width = width;
  s.height = height;
  s.bitCount = 8;
  s.palette = palette;
  s.pixels.assign(indexes.begin(), indexes.end());
  return s;
}

}  // namespace vex
