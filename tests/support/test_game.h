#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "core/messages.h"
#include "graphics/dd_device.h"
#include "platform/headless/headless_platform.h"
#include "scenes/scene_factory.h"
#include "shell/game.h"

namespace vex::test {

// A headless game for shell tests: virtual clock, scripted answers, no files.
struct cTestGame {
  explicit cTestGame(SceneFactory factory, MessageBoxResult answer = MessageBoxResult::No)
      : platform(answer), game(platform.Get(), std::move(factory)) {
    host.quiet = true;
    previous = AttachMessageHost(&host);
  }
  // The player's keys come from `keys` instead of the scripted input.
  cTestGame(SceneFactory factory, InputDevices& keys)
      : game(cPlatform{platform.host, platform.presenter, platform.clock, keys, platform.audio},
             std::move(factory)) {
    host.quiet = true;
    previous = AttachMessageHost(&host);
  }
  ~cTestGame() { AttachMessageHost(previous); }

  // Declared before the references and the game, which are initialised from it.
  cHeadlessPlatformSet platform;
  cHeadlessHost& host = platform.host;
  cHeadlessPresenter& presenter = platform.presenter;
  cVirtualClock& clock = platform.clock;
  cScriptedInput& input = platform.input;
  cGame game;
  cMessageHost* previous = nullptr;
};

// A test game of the real scenes, drawing into a back buffer made afresh and
// reading pictures from the game folder, its key input started.
struct cSceneTestGame : cTestGame {
  cSceneTestGame(InputDevices& keys, std::optional<std::uint32_t> seed)
      : cTestGame(CreateScene, keys) {
    DDRelease();
    DDBackBuffer();
    DDSetImageRoot(game.project.root);
    game.keyInput.Init();
    game.fixedSeed = seed;
  }
  ~cSceneTestGame() { DDRelease(); }
};

}  // namespace vex::test
