/*
 * Holds one process-wide handler for access faults and passes each report to it, or prints to
 * standard error while none is installed.
 */
#include "core/access_fault.h"

#include <cstdio>
#include <utility>

namespace vex {

namespace {
AccessFaultHandler& Handler() {
  static AccessFaultHandler handler;
  return handler;
}
}  // namespace

AccessFaultHandler SetAccessFaultHandler(AccessFaultHandler handler) {
  return std::exchange(Handler(), std::move(handler));
}

void ReportAccessFault(std::string_view text) {
  if (Handler()) {
    Handler()(text);
  } else {
    // The precision bounds the print, as a string_view need not end in a zero byte.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
}

}  // namespace vex
