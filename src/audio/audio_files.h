#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vex {

// Reads a whole file into `bytes`; false when it cannot be opened or read.
// Files longer than `limit` are refused, so a stray huge file is never held.
bool ReadAudioFile(const std::string& hostPath, std::vector<std::uint8_t>& bytes,
                   std::size_t limit);

// The first bytes of a file; fewer when the file is shorter, none when it
// cannot be read.
std::vector<std::uint8_t> AudioFileHead(const std::string& hostPath, std::size_t count);

}  // namespace vex
