#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/bmp_writer.h"

namespace vex::test {

using vex::cBmpShape;
using vex::WriteBmp;

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// An 8-bit bitmap of the given palette whose pixels are all `index`, except
// the top-left one, which is index 0.
cBmpShape SolidIndexed(int width, int height, const std::vector<std::uint32_t>& palette,
                       std::uint32_t index);

}  // namespace vex::test
