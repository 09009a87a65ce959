#pragma once
#include <string>

#include "platform/host.h"

namespace vex::test {

// Compares a frame with the PNG tests/golden/NAME.png. On a mismatch the
// actual picture and a difference picture (changed pixels red) are written to
// the build folder. With VEX_UPDATE_GOLDEN=1 the golden file is (re)written
// from the actual frame instead of failing. Returns an empty string on a
// match, else what differed.
std::string CompareWithGolden(const std::string& name, const cFrameView& frame);

}  // namespace vex::test
