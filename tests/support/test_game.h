#pragma once
#include <memory>

#include "platform/headless/headless_platform.h"
#include "shell/game.h"
#include "shell/messages.h"

namespace vex::test {

// A headless game for shell tests: virtual clock, scripted answers, no files.
struct cTestGame {
  explicit cTestGame(SceneFactory factory, MessageBoxResult answer = MessageBoxResult::No)
      : host(answer), game(Platform{host, presenter, clock, input}, std::move(factory)) {
    host.quiet = true;
    AttachMessageHost(&host);
  }
  ~cTestGame() { AttachMessageHost(nullptr); }

  cHeadlessHost host;
  cHeadlessPresenter presenter;
  cVirtualClock clock;
  cScriptedInput input;
  cGame game;
};

}  // namespace vex::test
