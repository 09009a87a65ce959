#pragma once
#include <functional>
#include <string_view>

namespace vex {

// Where bad indexes into program containers are reported. The shell routes
// them to the report log and a close request; tests route them to a failure.
using AccessFaultHandler = std::function<void(std::string_view text)>;

// Installs a handler and returns the previous one.
AccessFaultHandler SetAccessFaultHandler(AccessFaultHandler handler);
void ReportAccessFault(std::string_view text);

}  // namespace vex
