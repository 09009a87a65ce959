#pragma once
#include <string>

#include "platform/host.h"

namespace vex {

// Writes a frame as an 8-bit RGB PNG. False (and no file left) on failure.
bool WritePng(const std::string& path, const cFrameView& frame);

}  // namespace vex
