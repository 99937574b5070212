#pragma once

// The disk file layer's seam for tests: the same file system as MakeDiskFileSystem(), with
// the function that writes bytes to an open file replaced, so a short or failing write can
// be injected. The program itself uses MakeDiskFileSystem() from files.h.
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <memory>

#include "ui/files.h"

namespace ui {

// Writes up to n bytes to the file descriptor; returns the count written or -1 with errno
// set, like POSIX write().
using WriteFunction = std::function<ssize_t(int fd, const void* data, std::size_t n)>;

std::unique_ptr<FileSystem> MakeDiskFileSystem(WriteFunction write);

// The error number Find reports for a failed lookup with this errno: 76 path not found,
// 64 bad file name, 71 disk not ready, 68 device unavailable, 75 access error, else errno.
int LookupErrorFor(int err);

}  // namespace ui
