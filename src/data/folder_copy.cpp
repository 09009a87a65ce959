/*
 * Copies a folder tree by walking it recursively, and removes one. Errors travel upwards as text,
 * where an empty string means success; the first one ends the walk and reaches the caller through
 * CopyFolderTree.
 */
#include "data/folder_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/report_log.h"

namespace vex {

namespace {

// O_EXCL makes an already present target an error instead of overwriting it. The new file gets
// mode 0644 less the umask, not the source's mode.
std::string CopyFile(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return from + ": " + std::strerror(errno);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    // Built before the close, which may change errno.
    const std::string why = to + ": " + std::strerror(errno);
    ::close(in);
    return why;
  }
  std::string error;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = from + ": " + std::strerror(errno);
      break;
    }
    if (n == 0) break;
    // write may take less than asked: if 40000 of 65536 bytes go out, the next round starts at
    // 40000 with 25536 left.
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = ::write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        error = to + ": " + std::strerror(errno);
        break;
      }
      done += w;
    }
    // The break above leaves only the inner loop.
    if (!error.empty()) break;
  }
  if (error.empty() && fsync(out) != 0) error = to + ": " + std::strerror(errno);
  // close comes first in the condition so that it runs even after an error; a late failure is
  // reported only if none came before.
  if (::close(out) != 0 && error.empty()) error = to + ": " + std::strerror(errno);
  ::close(in);
  return error;
}

std::string CopyInto(const std::string& from, const std::string& to) {
  if (::mkdir(to.c_str(), 0755) != 0) return to + ": " + std::strerror(errno);
  std::error_code ec;
  std::filesystem::directory_iterator it(from, ec), end;
  if (ec) return from + ": " + ec.message();
  for (; it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string source = from + "/" + name;
    const std::string target = to + "/" + name;
    struct stat st {};
    // stat follows links, so a link is treated as what it points to, and one that leads nowhere
    // ends the copy.
    if (::stat(source.c_str(), &st) != 0) return source + ": " + std::strerror(errno);
    std::string error;
    if (S_ISDIR(st.st_mode)) {
      error = CopyInto(source, target);
    } else if (S_ISREG(st.st_mode)) {
      error = CopyFile(source, target);
    } else {
      Report("not copied (not a file): %s", source.c_str());
    }
    if (!error.empty()) return error;
  }
  // A failed increment turns the iterator into the end one, so the loop just stops and the error
  // shows only here.
  if (ec) return from + ": " + ec.message();
  return {};
}

}  // namespace

std::string CopyFolderTree(const std::string& from, const std::string& to) {
  std::string error = CopyInto(from, to);
  if (!error.empty()) RemoveFolderTree(to);
  return error;
}

bool RemoveFolderTree(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  return !ec;
}

}  // namespace vex
