#pragma once
#include "platform/host.h"

namespace vex {

// The machine a game runs on: the host interfaces of one run.
struct cPlatform {
  Host& host;
  Presenter& presenter;
  Clock& clock;
  InputDevices& input;
  AudioBackend& audio;
};

// Owns the host interfaces of one run (SDL or headless).
class cPlatformSet {
 public:
  virtual ~cPlatformSet() = default;
  virtual cPlatform Get() = 0;
};

}  // namespace vex
