#pragma once
#include <string_view>

namespace vex {

enum class MessageBoxType { Ok, YesNo };
enum class MessageBoxResult { Ok, Yes, No };

// What every subsystem may ask of the main window: a message box and a close
// request. The shell's host implements it; texts are UTF-8.
class cMessageHost {
 public:
  virtual ~cMessageHost() = default;
  virtual MessageBoxResult MessageBox(std::string_view text, std::string_view caption,
                                      MessageBoxType type) = 0;
  virtual void RequestClose() = 0;
};

// The main window every subsystem reports to. Until a host is attached, boxes go
// to stderr and are answered "No"/"OK". Returns the host attached before, so a
// caller that attaches for a while can put it back.
cMessageHost* AttachMessageHost(cMessageHost* host);

MessageBoxResult ShowMessage(std::string_view text, std::string_view caption, MessageBoxType type);
// ShowMessage(text, "エラー", OK).
void ErrorBox(std::string_view text);
void ErrorBoxf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// "メモリが不足しています！", then a close request.
void OutOfMemory();
// Asks the main window to close (the WM_CLOSE protocol runs at the next event pump).
void PostClose();
// True once PostClose was called while no host was attached (tests, early start-up).
bool CloseWasPostedWithoutHost();

}  // namespace vex
