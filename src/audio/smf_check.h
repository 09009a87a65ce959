#pragma once
#include <cstdint>
#include <span>

namespace vex {

// Why a Standard MIDI File is refused; each has its report (SmfRefusalText).
enum class SmfRefusal {
  None,
  NotSmfHeader,  // no "MThd" chunk of length 6
  FormatTwo,     // format 2 (independent songs)
  FormatAbove2,  // format 3 and up
  NoTrackChunk,  // no "MTrk" chunk right after the header
};

// What the check learned of an accepted file.
struct cSmfInfo {
  int format = 0;
  int trackCount = 0;  // as the header gives it
  int tracksRead = 0;  // track chunks found inside the file
  int division = 0;
  std::uint64_t endTick = 0;  // the latest end of any track
  int eventCount = 0;
  // Tracks that ran past their chunk or the file before their end event.
  int tracksCut = 0;
};

// Checks the header the way the tunes are played, then walks every track's
// events inside its chunk and the file: a track that runs out of bytes ends
// there, with the events read so far. Foreign chunks between tracks are
// stepped over.
SmfRefusal CheckSmf(std::span<const std::uint8_t> file, cSmfInfo& info);

// The report of a refusal, with %s for the file name.
const char* SmfRefusalText(SmfRefusal refusal);
// When the file cannot be read at all.
inline constexpr const char* kSmfUnreadableText = "Midi %s Create ファイルが開けません";

}  // namespace vex
