#include "record/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "core/report_log.h"
#include "record/file_ops.h"
#include "record/file_source.h"

namespace vex {

namespace {

// Call right after the failing step: a later call may overwrite errno.
std::string Errno(const char* step) {
  return std::string(step) + ": " + std::strerror(errno);
}

class cFd {
 public:
  explicit cFd(int fd) : fd(fd) {}
  ~cFd() {
    if (fd >= 0) ::close(fd);
  }
  cFd(const cFd&) = delete;
  cFd& operator=(const cFd&) = delete;
  int Get() const { return fd; }
  // Closes now, reporting the result (a failed close can mean lost data).
  bool Close() {
    const int r = ::close(fd);
    fd = -1;
    return r == 0;
  }

 private:
  int fd;
};

}  // namespace

cLoadResult ReadWholeFile(const std::string& hostPath, std::vector<std::uint8_t>& out) {
  cFileSource source;
  if (cLoadResult opened = source.Open(hostPath); !opened.Ok()) return opened;
  // Read straight into place. One byte more than the file's size lets the final
  // read see the end without growing; a file that grew since is read on in steps.
  std::vector<std::uint8_t> bytes(source.Size() + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got >= kMaxDataFileBytes + 1)
        return cLoadResult::Failure(LoadStatus::IoError, "file too large");
      bytes.resize(std::min<std::size_t>(got + 65536, kMaxDataFileBytes + 1));
    }
    const std::size_t n = source.Read(bytes.data() + got, bytes.size() - got);
    if (n == 0) break;
    got += n;
  }
  if (!source.ReadError().empty())
    return cLoadResult::Failure(LoadStatus::IoError, source.ReadError());
  if (got > kMaxDataFileBytes) return cLoadResult::Failure(LoadStatus::IoError, "file too large");
  bytes.resize(got);
  out = std::move(bytes);
  return {};
}

cSaveResult WriteFileAtomically(const std::string& hostPath, std::span<const std::uint8_t> bytes) {
  return WriteFileAtomically(hostPath, bytes, RealFileOps());
}

cSaveResult WriteFileAtomically(const std::string& hostPath, std::span<const std::uint8_t> bytes,
                                cFileOps& ops) {
  if (hostPath.empty()) return cSaveResult::Failure("no file name");
  const std::size_t slash = hostPath.rfind('/');
  // "saves/a.dat" gives folder "saves/" and temporary "saves/.a.dat.tmp-XXXXXX"; plain "a.dat"
  // gives "." and ".a.dat.tmp-XXXXXX". Sharing the folder keeps the rename within one file system.
  const std::string folder = slash == std::string::npos ? "." : hostPath.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
  std::string temp =
      (slash == std::string::npos ? std::string() : folder) + "." + name + ".tmp-XXXXXX";
  // A new file gets the usual mode; a replaced one keeps its own.
  const int oldMode = ops.FileMode(hostPath);
  // `temp` comes back holding the real name, which the rename and the cleanup need.
  const int fd = ops.CreateTemp(temp, static_cast<mode_t>(oldMode >= 0 ? oldMode : 0644));
  if (fd < 0) return cSaveResult::Failure(Errno("create temporary file"));
  bool open = true;
  // The reason is built before this body runs, so closing and removing cannot disturb the errno it
  // reports.
  auto fail = [&](std::string reason) {
    if (open) ops.Close(fd);
    ops.Remove(temp);
    return cSaveResult::Failure(std::move(reason));
  };
  std::size_t done = 0;
  // A write may take only part of the data; the rest follows from `done`. Empty input skips the
  // loop and yields an empty file.
  while (done < bytes.size()) {
    const ssize_t n = ops.Write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(Errno("write"));
    done += static_cast<std::size_t>(n);
  }
  // Data goes to disk before the rename; otherwise a crash could leave the final name on
  // incomplete content.
  if (!ops.Sync(fd)) return fail(Errno("flush"));
  // Cleared before the close, so `fail` does not close the descriptor twice.
  open = false;
  if (!ops.Close(fd)) return fail(Errno("close"));
  if (!ops.Rename(temp, hostPath)) return fail(Errno("rename"));
  // The rename itself reaches the disk with the folder; not being able to flush
  // the folder does not lose the file.
  ops.SyncFolder(folder);
  return {};
}

std::string MoveAside(const std::string& hostPath) {
  return MoveAside(hostPath, RealFileOps());
}

std::string MoveAside(const std::string& hostPath, cFileOps& ops) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
  const std::string base = hostPath + ".unreadable-" + stamp;
  // Tries the plain stamp, then "-2" up to "-99", for files moved within the same second.
  for (int n = 1; n < 100; ++n) {
    const std::string target = n == 1 ? base : base + "-" + std::to_string(n);
    // A rename would silently replace an existing target.
    if (ops.Exists(target)) continue;
    if (!ops.Rename(hostPath, target)) break;
    Report("moved aside: %s -> %s", hostPath.c_str(), target.c_str());
    return target;
  }
  Report("cannot move aside %s: %s", hostPath.c_str(), std::strerror(errno));
  return {};
}

}  // namespace vex
