/*
 * Routes message boxes and close requests from the subsystems to one attached host, held in a
 * function-local static. ErrorBox, ErrorBoxf and OutOfMemory all go through ShowMessage, which
 * falls back to stderr without a host; PostClose then sets a flag instead.
 */
#include "core/messages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "core/report_log.h"

namespace vex {

namespace {
struct MessageState {
  cMessageHost* host = nullptr;
  bool closePostedWithoutHost = false;
};
MessageState& State() {
  static MessageState state;
  return state;
}
}  // namespace

// The pointer is not owned, so detach the host with nullptr before it is destroyed.
cMessageHost* AttachMessageHost(cMessageHost* host) {
  cMessageHost* previous = State().host;
  State().host = host;
  return previous;
}

MessageBoxResult ShowMessage(std::string_view text, std::string_view caption, MessageBoxType type) {
  if (cMessageHost* host = State().host) return host->MessageBox(text, caption, type);
  // The views need not end in a zero byte, so the precision bounds each print.
  std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
  return type == MessageBoxType::YesNo ? MessageBoxResult::No : MessageBoxResult::Ok;
}

void ErrorBox(std::string_view text) {
  ShowMessage(text, "エラー", MessageBoxType::Ok);
}

void ErrorBoxf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = FormatTextV(format, args);
  va_end(args);
  ErrorBox(text);
}

void OutOfMemory() {
  ErrorBox("メモリが不足しています！");
  PostClose();
}

void PostClose() {
  if (cMessageHost* host = State().host) {
    host->RequestClose();
  } else {
    State().closePostedWithoutHost = true;
  }
}

bool CloseWasPostedWithoutHost() {
  return State().closePostedWithoutHost;
}

}  // namespace vex
