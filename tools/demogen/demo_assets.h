#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vex::demo {

// One generated file: its path inside the game folder in the stored form
// (backslashes, as the project data names it) and its bytes.
struct cDemoFile {
  std::string storedPath;
  std::vector<std::uint8_t> bytes;
};

std::vector<cDemoFile> DemoImages();
std::vector<cDemoFile> DemoSounds();
std::vector<cDemoFile> DemoMusic();

// Writes every image, sound and tune under the game folder `out`; false with
// the reason when a file cannot be written.
bool WriteDemoAssets(const std::filesystem::path& out, std::string& error);

}  // namespace vex::demo
