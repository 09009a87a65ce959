#pragma once
#include <string_view>

#include "platform/host.h"

namespace vex {

// The main window every subsystem reports to: message boxes and close requests.
// Until a host is attached, boxes go to stderr and are answered "No"/"OK".
void AttachMessageHost(Host* host);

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
