#pragma once
// The file-system steps under the save code, behind one interface, so a test can make any one
// of them fail (ENOSPC, EIO, EACCES) or stop there as a crash would, and check what the disk
// holds afterwards. Files.cpp and SaveStore.cpp make every open, read, write, sync, rename and
// unlink of a save through CurrentIo(); nothing else of the game touches its save files.
#include <sys/stat.h>
#include <sys/types.h>

namespace engine::files {

/// One file-system step per call, each returning what the POSIX call returns and setting errno.
/// The base class makes the system calls.
class Io {
 public:
  virtual ~Io() = default;
  virtual int Open(const char* path, int flags, mode_t mode);       ///< open(2)
  virtual ssize_t Read(int fd, void* buffer, size_t bytes);          ///< read(2)
  virtual ssize_t Write(int fd, const void* buffer, size_t bytes);   ///< write(2)
  virtual int Fsync(int fd);                                         ///< fsync(2)
  virtual int Fstat(int fd, struct stat* out);                       ///< fstat(2)
  virtual int Close(int fd);                                         ///< close(2)
  virtual int Rename(const char* from, const char* to);              ///< rename(2)
  virtual int Unlink(const char* path);                              ///< unlink(2)
  virtual int Lstat(const char* path, struct stat* out);             ///< lstat(2)
};

/// The layer in use: the system's unless a test set another.
Io& CurrentIo();
/// Tests: routes every step through `io` (kept alive by the caller); nullptr goes back to the system.
void SetIo(Io* io);

}  // namespace engine::files
