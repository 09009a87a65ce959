#pragma once
#include <string>

namespace vex {

// One running copy per game folder: an exclusive lock on a file under user_data/
// that also names the holder's process id.
class cInstanceLock {
 public:
  enum class Result { Acquired, HeldByOther, Failed };

  cInstanceLock() = default;
  ~cInstanceLock();
  cInstanceLock(const cInstanceLock&) = delete;
  cInstanceLock& operator=(const cInstanceLock&) = delete;

  Result TryAcquire(const std::string& path);
  // The holder's process id as written in the lock file; 0 when unknown.
  int HolderPid() const { return holderPid; }
  // Asks the holder to close (SIGTERM), waits up to `waitMs`, then kills it.
  // False when it could not be signalled.
  bool EndHolder(int waitMs = 500);
  void Release();

 private:
  int fd = -1;
  int holderPid = 0;
};

}  // namespace vex
