#pragma once
#include <string>
#include <vector>

namespace vex::test {

// Every test runs with a handler that fails the test on a checked-access
// report. A test that provokes one on purpose opens this scope and inspects
// what was reported.
class cExpectAccessFaults {
 public:
  cExpectAccessFaults();
  ~cExpectAccessFaults();
  const std::vector<std::string>& Reports() const;
};

}  // namespace vex::test
