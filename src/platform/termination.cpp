/*
 * Turns SIGTERM and SIGINT into a flag that stays set, for TerminationRequested to poll.
 */
#include "platform/termination.h"

#include <csignal>

namespace vex {

namespace {
// The type a signal handler may write without tearing.
volatile std::sig_atomic_t terminationFlag = 0;
extern "C" void OnTerminate(int) {
  terminationFlag = 1;
}
}  // namespace

void InstallTerminationHandler() {
  struct sigaction action {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool TerminationRequested() {
  return terminationFlag != 0;
}

}  // namespace vex
