/*
 * Feeds a regular file to a byte reader in pieces. Open must succeed first: it takes the
 * descriptor and records the size, while Read advances the file position and stops for good at its
 * first error, kept in readError. The destructor closes the descriptor, also when Open failed
 * after opening it.
 */
#include "record/file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "record/atomic_file.h"

namespace vex {

namespace {

std::string Errno(const char* step) {
  return std::string(step) + ": " + std::strerror(errno);
}

}  // namespace

cFileSource::~cFileSource() {
  if (fd >= 0) ::close(fd);
}

cLoadResult cFileSource::Open(const std::string& hostPath) {
  if (hostPath.empty()) return cLoadResult::Failure(LoadStatus::Missing, "no file name");
  fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A path component that is no folder (ENOTDIR) counts as missing too.
    const LoadStatus status =
        errno == ENOENT || errno == ENOTDIR ? LoadStatus::Missing : LoadStatus::IoError;
    return cLoadResult::Failure(status, Errno("open"));
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) return cLoadResult::Failure(LoadStatus::IoError, Errno("stat"));
  if (!S_ISREG(st.st_mode)) return cLoadResult::Failure(LoadStatus::IoError, "not a file");
  if (static_cast<std::uint64_t>(st.st_size) > kMaxDataFileBytes)
    return cLoadResult::Failure(LoadStatus::IoError, "file too large");
  size = static_cast<std::size_t>(st.st_size);
  return {};
}

std::size_t cFileSource::Read(std::uint8_t* out, std::size_t n) {
  std::size_t got = 0;
  while (got < n && fd >= 0 && readError.empty()) {
    const ssize_t r = ::read(fd, out + got, n - got);
    // A signal before any byte arrived is no error; the read is repeated.
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) readError = Errno("read");
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  return got;
}

}  // namespace vex
