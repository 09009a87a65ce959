/*
 * Reads audio files from disk, either whole with a size limit or just the first bytes, and reports
 * failure by the return value alone.
 */
#include "audio/audio_files.h"

#include <fstream>

namespace vex {

bool ReadAudioFile(const std::string& hostPath, std::vector<std::uint8_t>& bytes,
                   std::size_t limit) {
  bytes.clear();
  // Opened at the end so that tellg gives the size before any memory is taken.
  std::ifstream in(hostPath, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  // A negative size means tellg failed. A file of exactly `limit` bytes is still accepted.
  if (size < 0 || static_cast<std::uint64_t>(size) > limit) return false;
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

std::vector<std::uint8_t> AudioFileHead(const std::string& hostPath, std::size_t count) {
  std::vector<std::uint8_t> head(count);
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return {};
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(count));
  // Cut to what was read: asking for 4 bytes of a 3-byte file gives 3.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

}  // namespace vex
