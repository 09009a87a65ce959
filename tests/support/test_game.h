/*
 * Bundles a game with the headless platform it runs on and short names for the platform's parts.
 * Construction attaches the host for messages, and destruction puts the earlier one back while
 * this one still exists.
 */
#pragma once
#include <memory>

#include "core/messages.h"
#include "platform/headless/headless_platform.h"
#include "shell/game.h"

namespace vex::test {

// A headless game for shell tests: virtual clock, scripted answers, no files.
struct cTestGame {
  explicit cTestGame(SceneFactory factory, MessageBoxResult answer = MessageBoxResult::No)
      : platform(answer), game(platform.Get(), std::move(factory)) {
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

}  // namespace vex::test
