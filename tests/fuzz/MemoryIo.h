#pragma once
// A file layer that keeps every file in memory, for the fuzz targets: the save code runs its
// real steps (temporaries, renames, generations, the journal) at memory speed, and nothing of a
// fuzzed input ever reaches the disk.
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include "platform/device/FileIo.h"

namespace fuzz {

/// Files by full path; any directory exists.
class MemoryIo : public engine::files::Io {
 public:
  /// The files, by full path.
  std::map<std::string, std::string> files;

  int Open(const char* path, int flags, mode_t) override {
    if (flags & O_DIRECTORY) return Add(path, true, false);
    const bool exists = files.count(path) != 0;
    if (flags & O_CREAT) {
      if ((flags & O_EXCL) && exists) return Fail(EEXIST);
      if (!exists || (flags & O_TRUNC)) files[path].clear();
    } else if (!exists) {
      return Fail(ENOENT);
    }
    return Add(path, false, (flags & O_ACCMODE) != O_RDONLY);
  }
  ssize_t Read(int fd, void* buffer, size_t bytes) override {
    Handle* h = Find(fd);
    if (!h || h->directory) return Fail(EBADF);
    const std::string& text = files[h->path];
    size_t n = h->at < text.size() ? std::min(bytes, text.size() - h->at) : 0;
    std::memcpy(buffer, text.data() + h->at, n);
    h->at += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t Write(int fd, const void* buffer, size_t bytes) override {
    Handle* h = Find(fd);
    if (!h || !h->writable) return Fail(EBADF);
    files[h->path].append(static_cast<const char*>(buffer), bytes);
    return static_cast<ssize_t>(bytes);
  }
  int Fsync(int fd) override { return Find(fd) ? 0 : Fail(EBADF); }
  int Fstat(int fd, struct stat* out) override {
    Handle* h = Find(fd);
    if (!h) return Fail(EBADF);
    *out = {};
    out->st_mode = h->directory ? (S_IFDIR | 0755) : (S_IFREG | 0644);
    if (!h->directory) out->st_size = static_cast<off_t>(files[h->path].size());
    return 0;
  }
  int Close(int fd) override { return handles_.erase(fd) ? 0 : Fail(EBADF); }
  int Rename(const char* from, const char* to) override {
    auto it = files.find(from);
    if (it == files.end()) return Fail(ENOENT);
    std::string text = std::move(it->second);
    files.erase(it);
    files[to] = std::move(text);
    return 0;
  }
  int Unlink(const char* path) override { return files.erase(path) ? 0 : Fail(ENOENT); }
  int Lstat(const char* path, struct stat* out) override {
    auto it = files.find(path);
    if (it == files.end()) return Fail(ENOENT);
    *out = {};
    out->st_mode = S_IFREG | 0644;
    out->st_size = static_cast<off_t>(it->second.size());
    return 0;
  }

 private:
  struct Handle {
    std::string path;
    bool directory = false;
    bool writable = false;
    size_t at = 0;
  };
  static int Fail(int err) {
    errno = err;
    return -1;
  }
  int Add(const char* path, bool directory, bool writable) {
    int fd = next_++;
    handles_[fd] = Handle{path, directory, writable, 0};
    return fd;
  }
  Handle* Find(int fd) {
    auto it = handles_.find(fd);
    return it == handles_.end() ? nullptr : &it->second;
  }
  std::map<int, Handle> handles_;
  int next_ = 1 << 20;  // far from the process's real descriptors
};

}  // namespace fuzz
