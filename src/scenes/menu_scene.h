#pragma once
// What every menu scene shares: the system sounds and buttons they answer
// with, the images they draw with, reading the player's keys through the menu
// filters, and the fade-out that hands over to the next scene.
#include <cstdint>

#include "input/key_state.h"
#include "scenes/scene.h"

namespace vex {

// System sounds.
inline constexpr int kSoundCursor = 0;
inline constexpr int kSoundDecide = 1;
inline constexpr int kSoundCancel = 2;
inline constexpr int kSoundRefused = 3;
inline constexpr int kSoundMenu = 4;
inline constexpr int kSoundSaved = 5;
inline constexpr int kSoundRanking = 6;

// Buttons of the menus: decide, cancel, and the ranking panel's two.
inline constexpr std::uint16_t kDecideButton = 1;
inline constexpr std::uint16_t kCancelButton = 2;
inline constexpr std::uint16_t kPanelButton = 4;
inline constexpr std::uint16_t kGenreButton = 8;

// System images: the window skin and the cursors and marks.
inline constexpr int kWindowImage = 45;
inline constexpr int kAccessories = 49;

// The palette colour the screen is cleared to between scenes.
inline constexpr int kFadeColour = 16;

class cMenuScene : public cScene {
 public:
  using cScene::cScene;
  // Reads the player's keys through the menu filters, then runs the frame.
  int Frame() override;
  // Draws and fades; once dark, clears the screen and the cursors and leaves.
  int FadeOut() override;

 protected:
  bool Pressed(std::uint16_t button) const { return (menuKeys.buttons & button) != 0; }

  cKeyState menuKeys;
};

}  // namespace vex
