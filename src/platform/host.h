#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"

namespace vex {

// A finished 640x480 frame: 32-bit pixels 0xXXRRGGBB, rows `stride` bytes apart.
struct cFrameView {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// Window position and size as Window.dat keeps them.
struct cWindowPlacement {
  int left = 100;
  int top = 100;
  int clientWidth = 640;
  int clientHeight = 480;
  bool maximised = false;
  bool minimised = false;
};

// What the game asks of the machine: window, dialogs, close requests. Game code
// calls it directly on the one game thread; texts are UTF-8.
class Host : public cMessageHost {
 public:
  virtual ~Host() = default;

  // Handles pending window events (close button, keys, activation, resizing).
  virtual void PumpEvents() = 0;
  // Set by the close button, Escape, a signal or RequestClose(); cleared by TakeCloseRequest.
  void RequestClose() override = 0;
  virtual bool TakeCloseRequest() = 0;
  // True when a close was requested by the user's window manager or a signal
  // from a second copy, which skips the exit question.
  virtual bool CloseIsForced() const = 0;
  virtual bool IsActive() const = 0;

  MessageBoxResult MessageBox(std::string_view text, std::string_view caption,
                              MessageBoxType type) override = 0;
  virtual void SetTitle(std::string_view title) = 0;

  virtual bool IsWindowed() const = 0;
  virtual cWindowPlacement GetPlacement() const = 0;
  virtual void SetPlacement(const cWindowPlacement& placement) = 0;
  // Display facts for the report log: one line each, without line ends.
  virtual std::vector<std::string> DescribeDisplay() const = 0;
};

// How the presenter shows frames; decided from System.ini at start-up.
struct cPresenterSettings {
  bool accelerated = true;  // the accelerated renderer; false (or its failure): software
  bool fullScreen = false;  // desktop full screen with a 640x480 logical size
  bool sizable = false;     // windowed with a sizable frame
  bool vsync = false;
};

// Shows finished frames.
class Presenter {
 public:
  virtual ~Presenter() = default;
  // Brings the renderer up in the given mode; false when no renderer could be made.
  virtual bool Start(const cPresenterSettings& settings) = 0;
  // Releases the renderer; Start may be called again.
  virtual void Stop() = 0;
  virtual void Present(const cFrameView& frame) = 0;
  // The last frame presented as the screen shows it, read back from the
  // renderer into 640 x 480 pixels (0xAARRGGBB); false when it cannot be.
  virtual bool Capture(std::vector<std::uint32_t>& /*pixels*/) { return false; }
};

// Milliseconds since an arbitrary start, and sleeping.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint64_t Milliseconds() = 0;
  virtual void Sleep(std::uint32_t ms) = 0;
};

// Keys are USB HID usage ids (as SDL scancodes are). A joystick keeps its slot
// (0..7) while it stays plugged in; a free slot is not connected. Axes run
// 0..65535 with the centre at 32768; hats use bits 1 up, 2 right, 4 down, 8 left.
struct cJoystickSnapshot {
  bool connected = false;
  std::vector<int> axes;
  std::vector<bool> buttons;
  std::vector<int> hats;
};

struct cInputSnapshot {
  static constexpr int kKeyCount = 512;
  std::array<bool, kKeyCount> keys{};
  std::vector<cJoystickSnapshot> joysticks;
};

// A sound effect's samples as a WAV file held them, after our own check: PCM,
// interleaved, little-endian 16-bit or unsigned 8-bit.
struct cPcmSound {
  std::string name;  // for the log
  int channels = 1;
  int samplesPerSecond = 22050;
  int bitsPerSample = 8;
  std::span<const std::uint8_t> samples;
};

// The sound table and the music player. Places are sound-table indexes; sound
// volumes are hundredths of a decibel (0 = full, -10000 = silent), music
// volumes percent. Music files are host paths. A failed load leaves the place
// silent; playing a place that holds nothing does nothing.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Brings the device up; false when there is none (the game then plays silent).
  virtual bool Open() { return true; }
  virtual bool LoadSound(int place, const cPcmSound& sound) = 0;
  // Starts the place's sound from its beginning (again, when it is playing).
  virtual void PlaySound(int place) = 0;
  virtual void StopSound(int place) = 0;
  virtual void SetSoundVolume(int place, int volume) = 0;
  // Replaces any music playing. The music may begin a little later (a tune is
  // read in the background); false when it cannot be played at all.
  virtual bool PlayMusic(const std::string& path, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual void SetMusicVolume(int percent) = 0;
  // Called once per presented frame with the count of frames presented.
  virtual void NextFrame(std::uint64_t) {}
};

class InputDevices {
 public:
  virtual ~InputDevices() = default;
  // Reads the devices' state after the event pump of this frame.
  virtual void Poll(cInputSnapshot& snapshot) = 0;
};

}  // namespace vex
