/*
 * Drives the game's frames and decides when they stop. Before each frame PumpAndCheck handles the
 * frame limit, window events and close requests; the main loop then hands the frame to the scene
 * manager, while a nested loop polls input, calls its body and presents. Both loops share the
 * closing flag, which nothing here clears, so a close inside a nested loop also ends the main one.
 */
#include "shell/game.h"

#include "graphics/dd_context.h"
#include "graphics/dd_device.h"
#include "input/key_config.h"

namespace vex {

cGame::cGame(const cPlatform& platform, SceneFactory factory)
    : host(platform.host),
      presenter(platform.presenter),
      clock(platform.clock),
      input(platform.input),
      audio(platform.audio),
      backBuffer(DDBackBuffer()),
      sceneManager(*this, std::move(factory)) {}

std::uint32_t cGame::NextStageSeed() {
  if (fixedSeed) return *fixedSeed;
  return static_cast<std::uint32_t>(clock.Milliseconds());
}

bool cGame::KeyDown(int virtualKey) const {
  return IsVirtualKeyDown(inputSnapshot, virtualKey);
}

void cGame::FrameStart() {
  stopwatch.FrameStart(clock.Milliseconds());
}

void cGame::PollInput() {
  input.Poll(inputSnapshot);
  keyInput.PollInput(inputSnapshot);
}

void cGame::Present() {
  pacer.WaitUntilDue(clock, sceneManager.m_nFps);
  presenter.Present(DDPresentView());
  ++framesRun;
  gameAudio.NextFrame(framesRun);
}

void cGame::DrawFps(int fps, int averageMs) {
  if (fpsPainter) fpsPainter(fps, averageMs);
}

bool cGame::PumpAndCheck() {
  if (frameLimit != 0 && framesRun >= frameLimit) closing = true;
  if (closing) return false;
  host.PumpEvents();
  if (host.TakeCloseRequest()) {
    // A redirect consumes the request and the loop goes on; with no onCloseRequest set, the
    // program closes without asking.
    if (closeRedirect)
      closeRedirect();
    else if (!onCloseRequest || onCloseRequest())
      closing = true;
  }
  return !closing;
}

void cGame::RunNestedLoop(const std::function<bool()>& body) {
  ++nestedDepth;
  while (PumpAndCheck()) {
    if (!host.IsActive()) {
      clock.Sleep(1);
      continue;
    }
    FrameStart();
    PollInput();
    const bool more = body();
    Present();
    // Tested after Present, so the body's last frame is still shown and counted.
    if (!more) break;
  }
  --nestedDepth;
}

void cGame::RunMainLoop() {
  while (PumpAndCheck()) {
    if (!host.IsActive()) {
      clock.Sleep(1);
      continue;
    }
    if (!sceneManager.Frame()) break;
    if (afterFrame) afterFrame();
  }
}

}  // namespace vex
