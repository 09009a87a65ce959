/*
 * Thin forwards to the POSIX calls behind a save, leaving errno for the caller to report. Only
 * CreateTemp combines several steps, and it undoes its own file when the second one fails.
 */
#include "record/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vex {

int cFileOps::CreateTemp(std::string& pathTemplate, mode_t mode) {
  const int fd = mkostemp(pathTemplate.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  // mkostemp creates the file for its owner only; fchmod sets the exact mode, unaffected by the
  // umask.
  if (fchmod(fd, mode) != 0) {
    // Closing and unlinking may change errno, and the caller needs the fchmod error.
    const int saved = errno;
    ::close(fd);
    ::unlink(pathTemplate.c_str());
    errno = saved;
    return -1;
  }
  return fd;
}

ssize_t cFileOps::Write(int fd, const std::uint8_t* data, std::size_t size) {
  return ::write(fd, data, size);
}

bool cFileOps::Sync(int fd) {
  return fsync(fd) == 0;
}

bool cFileOps::Close(int fd) {
  return ::close(fd) == 0;
}

bool cFileOps::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool cFileOps::Remove(const std::string& path) {
  return ::unlink(path.c_str()) == 0;
}

void cFileOps::SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}

int cFileOps::FileMode(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  // Drops the file type bits: 0100644 becomes 0644.
  return static_cast<int>(st.st_mode & 07777);
}

bool cFileOps::Exists(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a dangling link still counts as a taken name.
  return ::lstat(path.c_str(), &st) == 0;
}

cFileOps& RealFileOps() {
  static cFileOps ops;
  return ops;
}

}  // namespace vex
