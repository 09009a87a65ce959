#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio_backends.h"
#include "platform/headless/scripted_input.h"
#include "platform/host.h"
#include "platform/platform_set.h"

namespace vex {

// A clock that never waits: sleeping advances it.
class cVirtualClock : public Clock {
 public:
  std::uint64_t Milliseconds() override { return now; }
  void Sleep(std::uint32_t ms) override { now += ms; }
  void Advance(std::uint64_t ms) { now += ms; }

 private:
  std::uint64_t now = 0;
};

// A host without a window: questions are answered from the command line and
// every box is written to stderr.
class cHeadlessHost : public Host {
 public:
  explicit cHeadlessHost(MessageBoxResult answer = MessageBoxResult::No) : answer(answer) {}

  void PumpEvents() override;
  void RequestClose() override { closeRequested = true; }
  // A close that must not ask (a second copy ending this one).
  void ForceClose() {
    closeRequested = true;
    forced = true;
  }
  bool TakeCloseRequest() override;
  bool CloseIsForced() const override { return forced; }
  bool IsActive() const override { return active; }
  MessageBoxResult MessageBox(std::string_view text, std::string_view caption,
                              MessageBoxType type) override;
  void SetTitle(std::string_view t) override { title = std::string(t); }
  bool IsWindowed() const override { return true; }
  cWindowPlacement GetPlacement() const override { return placement; }
  void SetPlacement(const cWindowPlacement& p) override { placement = p; }
  std::vector<std::string> DescribeDisplay() const override;

  MessageBoxResult answer;
  bool active = true;
  bool quiet = false;
  std::string title;
  cWindowPlacement placement;
  // Every box shown, "caption: text", for tests and the summary.
  std::vector<std::string> boxes;

 private:
  bool closeRequested = false;
  bool forced = false;
};

// Keeps the last presented frame.
class cHeadlessPresenter : public Presenter {
 public:
  bool Start(const cPresenterSettings& s) override {
    settings = s;
    started = true;
    return true;
  }
  void Stop() override { started = false; }
  void Present(const cFrameView& frame) override;
  const std::vector<std::uint32_t>& LastFrame() const;
  cFrameView LastView() const;
  std::uint64_t FramesPresented() const { return count; }

  cPresenterSettings settings;
  bool started = false;

 private:
  void TakePending() const;

  mutable cFrameView pending;
  mutable std::vector<std::uint32_t> last;
  mutable int width = 0;
  mutable int height = 0;
  std::uint64_t count = 0;
};

// Everything of a run without a display: answers from the command line, a
// virtual clock, scripted keys and recorded audio.
class cHeadlessPlatformSet : public cPlatformSet {
 public:
  explicit cHeadlessPlatformSet(MessageBoxResult answer = MessageBoxResult::No,
                                cScriptedInput script = {})
      : host(answer), input(std::move(script)) {}
  cPlatform Get() override { return cPlatform{host, presenter, clock, input, audio}; }

  cHeadlessHost host;
  cHeadlessPresenter presenter;
  cVirtualClock clock;
  cScriptedInput input;
  cRecordingAudio audio;
};

}  // namespace vex
