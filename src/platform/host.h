#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

// A finished 640x480 frame: 32-bit pixels 0xXXRRGGBB, rows `stride` bytes apart.
struct FrameView {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

enum class MessageBoxType { Ok, YesNo };
enum class MessageBoxResult { Ok, Yes, No };

// Window position and size as Window.dat keeps them.
struct WindowPlacement {
  int left = 100;
  int top = 100;
  int clientWidth = 640;
  int clientHeight = 480;
  bool maximised = false;
  bool minimised = false;
};

// What the game asks of the machine: window, dialogs, close requests. Game code
// calls it directly on the one game thread; texts are UTF-8.
class Host {
 public:
  virtual ~Host() = default;

  // Handles pending window events (close button, keys, activation, resizing).
  virtual void PumpEvents() = 0;
  // Set by the close button, Escape, a signal or RequestClose(); cleared by TakeCloseRequest.
  virtual void RequestClose() = 0;
  virtual bool TakeCloseRequest() = 0;
  // True when a close was requested by the user's window manager or a signal
  // from a second copy, which skips the exit question.
  virtual bool CloseIsForced() const = 0;
  virtual bool IsActive() const = 0;

  virtual MessageBoxResult MessageBox(std::string_view text, std::string_view caption,
                                      MessageBoxType type) = 0;
  virtual void SetTitle(std::string_view title) = 0;

  virtual bool IsWindowed() const = 0;
  virtual WindowPlacement GetPlacement() const = 0;
  virtual void SetPlacement(const WindowPlacement& placement) = 0;
  // Display facts for the report log: one line each, without line ends.
  virtual std::vector<std::string> DescribeDisplay() const = 0;
};

// Shows finished frames.
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void Present(const FrameView& frame) = 0;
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
struct JoystickSnapshot {
  bool connected = false;
  std::vector<int> axes;
  std::vector<bool> buttons;
  std::vector<int> hats;
};

struct InputSnapshot {
  static constexpr int kKeyCount = 512;
  std::array<bool, kKeyCount> keys{};
  std::vector<JoystickSnapshot> joysticks;
};

class InputDevices {
 public:
  virtual ~InputDevices() = default;
  // Reads the devices' state after the event pump of this frame.
  virtual void Poll(InputSnapshot& snapshot) = 0;
};

}  // namespace vex
