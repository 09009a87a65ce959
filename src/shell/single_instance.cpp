/*
 * Holds an exclusive flock on a file while the descriptor stays open, and keeps the holder's
 * process id in that file. When TryAcquire finds the lock taken it remembers that id, which
 * EndHolder then signals. EndHolder does not take the lock, so TryAcquire has to be called again.
 */
#include "shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vex {

namespace {

int ReadPid(int fd) {
  char text[32] = {};
  ssize_t n = pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  return std::atoi(text);
}

bool Alive(int pid) {
  // Signal 0 only tests for the process; EPERM means it exists but may not be signalled.
  return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

}  // namespace

cInstanceLock::~cInstanceLock() {
  Release();
}

cInstanceLock::Result cInstanceLock::TryAcquire(const std::string& path) {
  Release();
  int f = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (f < 0) return Result::Failed;
  if (flock(f, LOCK_EX | LOCK_NB) != 0) {
    holderPid = errno == EWOULDBLOCK ? ReadPid(f) : 0;
    const bool held = errno == EWOULDBLOCK;
    close(f);
    return held ? Result::HeldByOther : Result::Failed;
  }
  char text[32];
  int len = std::snprintf(text, sizeof text, "%d\n", static_cast<int>(getpid()));
  // Emptied after the lock is won, so a copy that loses can still read the holder's id.
  if (ftruncate(f, 0) != 0 || pwrite(f, text, static_cast<std::size_t>(len), 0) != len) {
    // The lock itself holds; a missing pid only means a second copy cannot end us.
  }
  fd = f;
  holderPid = 0;
  return Result::Acquired;
}

bool cInstanceLock::EndHolder(int waitMs) {
  // kill() treats 0 and negative ids as process groups, so they must not get through.
  if (holderPid <= 0 || holderPid == getpid()) return false;
  if (kill(holderPid, SIGTERM) != 0) return !Alive(holderPid);
  for (int waited = 0; waited < waitMs && Alive(holderPid); ++waited)
    usleep(1000);
  if (Alive(holderPid)) kill(holderPid, SIGKILL);
  return true;
}

void cInstanceLock::Release() {
  if (fd >= 0) {
    flock(fd, LOCK_UN);
    close(fd);
    fd = -1;
  }
}

}  // namespace vex
