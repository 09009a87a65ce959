#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace vex {

// The file-system calls a save is made of, one per step, so that a test can
// make any step fail (or stop every step from some point on, as a crash
// would) and check what is left on disk. Failures return -1 / false with errno
// set. The default forwards to the real file system.
class cFileOps {
 public:
  virtual ~cFileOps() = default;
  // mkostemp over `pathTemplate` (ending in XXXXXX, rewritten in place), then
  // the permission bits `mode`.
  virtual int CreateTemp(std::string& pathTemplate, mode_t mode);
  virtual ssize_t Write(int fd, const std::uint8_t* data, std::size_t size);
  virtual bool Sync(int fd);
  virtual bool Close(int fd);
  virtual bool Rename(const std::string& from, const std::string& to);
  virtual bool Remove(const std::string& path);
  // The folder's entries reach the disk (after a rename).
  virtual void SyncFolder(const std::string& folder);
  // The permission bits of an existing file, or -1.
  virtual int FileMode(const std::string& path);
  virtual bool Exists(const std::string& path);
};

// The real file system (stateless).
cFileOps& RealFileOps();

}  // namespace vex
