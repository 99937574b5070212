#pragma once

// The disk file layer's seam for tests: the same file system as MakeDiskFileSystem(), with
// the system calls it makes replaceable, so that any one of them can be made to fail. The
// program itself uses MakeDiskFileSystem() from files.h.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>

#include "ui/files.h"

namespace ui {

// Writes up to n bytes to the file descriptor; returns the count written or -1 with errno
// set, like POSIX write().
using WriteFunction = std::function<ssize_t(int fd, const void* data, std::size_t n)>;

// The calls the disk layer makes, each behaving like the POSIX call of its name (link is
// linkat without following a link, pause sleeps). An empty member is the real call.
struct Syscalls {
  std::function<int(const char* path, int flags, mode_t mode)> open;
  std::function<ssize_t(int fd, void* data, std::size_t n)> read;
  WriteFunction write;
  std::function<int(int fd)> fsync;
  std::function<int(int fd)> close;
  std::function<int(const char* from, const char* to)> rename;
  std::function<int(int fd, mode_t mode)> fchmod;
  std::function<int(const char* from, const char* to)> link;
  std::function<int(const char* path)> unlink;
  std::function<int(int fd, int operation)> flock;
  std::function<void(int milliseconds)> pause;
};

std::unique_ptr<FileSystem> MakeDiskFileSystem(Syscalls calls);
// The same with only write() replaced.
std::unique_ptr<FileSystem> MakeDiskFileSystem(WriteFunction write);

// The error number Find reports for a failed lookup with this errno: 76 path not found,
// 64 bad file name, 71 disk not ready, 68 device unavailable, 75 access error, else errno.
int LookupErrorFor(int err);

// How long Lock tries before it gives up: this many tries, this far apart.
inline constexpr int kLockTries = 100;
inline constexpr int kLockPauseMs = 20;
// A copy that cannot be a hard link reads the file; one larger than this is not copied.
inline constexpr std::size_t kMaxCopyBytes = std::size_t{16} << 20;

}  // namespace ui
