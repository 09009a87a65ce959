/*
 * Installs a handler that turns a checked-access report into a test failure, unless a
 * cExpectAccessFaults scope is open, in which case the text is collected for Reports.
 */
#include "support/access_fault_sink.h"

#include <gtest/gtest.h>

#include "core/access_fault.h"

namespace vex::test {

namespace {

struct SinkState {
  int expecting = 0;
  std::vector<std::string> reports;
};

// A local static, so it exists from its first use on.
SinkState& State() {
  static SinkState state;
  return state;
}

class cAccessFaultEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SetAccessFaultHandler([](std::string_view text) {
      if (State().expecting > 0) {
        State().reports.emplace_back(text);
      } else {
        ADD_FAILURE() << "unexpected checked-access report: " << text;
      }
    });
  }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new cAccessFaultEnvironment);

}  // namespace

cExpectAccessFaults::cExpectAccessFaults() {
  // Clearing here means a nested scope also discards what the outer one had collected.
  ++State().expecting;
  State().reports.clear();
}

cExpectAccessFaults::~cExpectAccessFaults() {
  --State().expecting;
}

const std::vector<std::string>& cExpectAccessFaults::Reports() const {
  return State().reports;
}

}  // namespace vex::test
