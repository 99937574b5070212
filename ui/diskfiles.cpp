// Text files on the disk: code page 932 with CR LF line ends, replaced in one step.
#include "ui/diskfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "ui/cp932.h"
#include "ui/messages.h"

namespace ui {

int LookupErrorFor(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return 76;
    case ENAMETOOLONG:
    case EINVAL:
      return 64;
#ifdef ENOMEDIUM
    case ENOMEDIUM:
      return 71;
#endif
    case ENODEV:
    case ENXIO:
      return 68;
    case EACCES:
    case EPERM:
    case EIO:
    case ELOOP:
      return 75;
    default:
      return err;
  }
}

namespace {

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool BadPath(const std::string& path) {
  return path.empty() || path.find('\0') != std::string::npos;
}

Lookup::Other OtherOf(mode_t mode) {
  if (S_ISDIR(mode)) return Lookup::Other::Folder;
  if (S_ISFIFO(mode)) return Lookup::Other::Fifo;
  return Lookup::Other::Special;
}

// "map.dat.tmp1234-5" beside map.dat: the pid of the process that made it; 0 for any other
// name.
pid_t PidOfTemp(std::string_view name, std::string_view base) {
  const std::string prefix = std::string(base) + ".tmp";
  if (name.substr(0, prefix.size()) != prefix) return 0;
  name.remove_prefix(prefix.size());
  const auto dash = name.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size()) return 0;
  long pid = 0;
  for (char c : name.substr(0, dash)) {
    if (c < '0' || c > '9' || pid > 4194304) return 0;
    pid = pid * 10 + (c - '0');
  }
  for (char c : name.substr(dash + 1)) {
    if (c < '0' || c > '9') return 0;
  }
  return static_cast<pid_t>(pid);
}

// Opening for a read: a link is refused rather than followed, and O_NONBLOCK keeps a FIFO
// of that name from blocking the open; only a plain file is read after it.
constexpr int kReadFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// The offset just past the end of line `count` (CR LF, LF or CR end a line, as SplitLines
// has it), or the whole text when it holds fewer lines.
std::size_t EndOfLines(std::string_view bytes, std::size_t count) {
  if (count == 0) return 0;
  std::size_t seen = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    if (++seen == count) return i + 1;
  }
  return bytes.size();
}

// The lines ended before `offset`.
std::size_t WholeLinesBefore(std::string_view bytes, std::size_t offset) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
      ++n;
  }
  return n;
}

class DiskLock : public FileLock {
 public:
  DiskLock(int fd, std::function<int(int)> close) : fd_(fd), close_(std::move(close)) {}
  // Closing the descriptor lets the lock go.
  ~DiskLock() override { close_(fd_); }
  DiskLock(const DiskLock&) = delete;
  DiskLock& operator=(const DiskLock&) = delete;

 private:
  int fd_;
  std::function<int(int)> close_;
};

class DiskFileSystem : public FileSystem {
 public:
  explicit DiskFileSystem(Syscalls calls) : sys_(std::move(calls)) {}

  Lookup Find(const std::string& path) override {
    if (BadPath(path)) return {Lookup::Status::Error, 64};
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
      // Only a plain file is a file here; a folder (or a device) of that name is not.
      if (S_ISREG(st.st_mode)) return {Lookup::Status::Found, 0};
      return {Lookup::Status::NotFound, 0, OtherOf(st.st_mode)};
    }
    int err = errno;
    if (err == ENOENT) {
      // Missing file in a folder that exists is "not found"; a missing folder is an error.
      struct stat dir {};
      std::string folder = FolderOf(path);
      if (::stat(folder.c_str(), &dir) == 0 && S_ISDIR(dir.st_mode)) {
        return {Lookup::Status::NotFound, 0};
      }
    }
    return {Lookup::Status::Error, LookupErrorFor(err)};
  }

  // Opens a regular file for reading, never through a link: empty, with fd and st set, or
  // why not (nothing left open).
  std::string OpenRegular(const std::string& path, int& fd, struct stat& st) {
    if (BadPath(path)) return Text(Msg::OpenFailed);
    fd = sys_.open(path.c_str(), kReadFlags, 0);
    if (fd < 0) return Text(errno == ELOOP ? Msg::IsALink : Msg::OpenFailed);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      sys_.close(fd);
      return Text(Msg::OpenFailed);
    }
    return {};
  }

  ReadResult ReadLines(const std::string& path) override { return ReadLines(path, ReadLimits{}); }

  ReadResult ReadLines(const std::string& path, const ReadLimits& limits) override {
    int fd = -1;
    struct stat st {};
    if (std::string why = OpenRegular(path, fd, st); !why.empty()) return {{}, false, why};
    // The size is checked before a byte is read, and again while reading, for a file that
    // grows meanwhile.
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > limits.maxBytes) {
      sys_.close(fd);
      return {{}, false, Text(Msg::FileTooLarge)};
    }
    std::string bytes;
    bool readOk = true;
    char buf[8192];
    for (;;) {
      ssize_t n = sys_.read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        readOk = false;
        break;
      }
      if (n == 0) break;
      bytes.append(buf, static_cast<std::size_t>(n));
      if (bytes.size() > limits.maxBytes) {
        sys_.close(fd);
        return {{}, false, Text(Msg::FileTooLarge)};
      }
    }
    sys_.close(fd);
    if (!readOk) {
      // Keep only the lines that were read to their end.
      auto end = bytes.find_last_of("\r\n");
      bytes.resize(end == std::string::npos ? 0 : end + 1);
    }
    bytes.resize(EndOfLines(bytes, limits.maxLines));

    // One conversion for the whole file. CR and LF never occur inside a double-byte
    // character of code page 932, so the lines split the same before and after it.
    ReadResult r;
    Converted c = limits.utf8 ? CheckedUtf8(bytes) : Cp932ToUtf8(bytes);
    r.lines = SplitLines(c.text);
    if (!c.ok) {
      r.lines.resize(std::min(r.lines.size(), WholeLinesBefore(bytes, c.bad)));
      r.ok = false;
      r.reason = c.reason;
      return r;
    }
    // A read that failed after the lines asked for has lost nothing.
    if (!readOk && r.lines.size() < limits.maxLines) {
      r.ok = false;
      r.reason = Text(Msg::ReadFailed);
    }
    return r;
  }

  WriteResult WriteLines(const std::string& path, const std::vector<std::string>& lines) override {
    std::string text;
    for (const std::string& line : lines) {
      if (line.find_first_of("\r\n") != std::string::npos) {
        return {false, LineToCp932(line).reason, true};
      }
      text += line;
      text += "\r\n";
    }
    Converted c = Utf8ToCp932(text);
    if (!c.ok) return {false, c.reason, true};
    return ReplaceWith(path, c.text);
  }

  BytesResult ReadBytes(const std::string& path, std::size_t maxBytes) override {
    int fd = -1;
    struct stat st {};
    if (std::string why = OpenRegular(path, fd, st); !why.empty()) return {{}, false, why};
    BytesResult r;
    char buf[8192];
    for (;;) {
      ssize_t n = sys_.read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        sys_.close(fd);
        return {{}, false, Text(Msg::ReadFailed)};
      }
      if (n == 0) break;
      r.bytes.append(buf, static_cast<std::size_t>(n));
      if (r.bytes.size() > maxBytes) {
        sys_.close(fd);
        return {{}, false, Text(Msg::FileTooLarge)};
      }
    }
    sys_.close(fd);
    return r;
  }

  WriteResult WriteBytes(const std::string& path, const std::string& bytes) override {
    return ReplaceWith(path, bytes);
  }

  WriteResult CopyFile(const std::string& from, const std::string& to) override {
    if (BadPath(from)) return {false, Text(Msg::OpenFailed)};
    if (BadPath(to)) return {false, Text(Msg::CreateFailed)};
    // A hard link keeps every byte and the permissions (it is the same file), and a link
    // at `from` as the link itself, at no cost whatever the size; it never replaces `to`.
    if (sys_.link(from.c_str(), to.c_str()) == 0) {
      SyncFolderOf(to);
      return {};
    }
    if (errno == EEXIST) return {false, Text(Msg::AlreadyThere)};
    // Where the disk has no hard links: a copy of a plain file, never through a link.
    int src = sys_.open(from.c_str(), kReadFlags, 0);
    if (src < 0) return {false, Text(errno == ELOOP ? Msg::IsALink : Msg::OpenFailed)};
    struct stat st {};
    if (::fstat(src, &st) != 0 || !S_ISREG(st.st_mode)) {
      sys_.close(src);
      return {false, Text(Msg::OpenFailed)};
    }
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > kMaxCopyBytes) {
      sys_.close(src);
      return {false, Text(Msg::FileTooLarge)};
    }
    // The copy is no more open than the file: created with its permissions (the umask can
    // only narrow them), then given them exactly.
    const mode_t mode = st.st_mode & 0777;
    int dst = sys_.open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (dst < 0) {
      const int err = errno;
      sys_.close(src);
      return {false, Text(err == EEXIST ? Msg::AlreadyThere : Msg::CreateFailed)};
    }
    // `to` is new and ours (O_EXCL), so a failed copy takes it away again.
    auto fail = [&](Msg reason) {
      if (dst >= 0) sys_.close(dst);
      sys_.unlink(to.c_str());
      sys_.close(src);
      return WriteResult{false, Text(reason), true};
    };
    if (sys_.fchmod(dst, mode) != 0) return fail(Msg::WriteFailed);
    char buf[8192];
    std::size_t total = 0;
    for (;;) {
      ssize_t n = sys_.read(src, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return fail(Msg::ReadFailed);
      if (n == 0) break;
      total += static_cast<std::size_t>(n);
      if (total > kMaxCopyBytes) return fail(Msg::FileTooLarge);
      if (!WriteAll(dst, buf, static_cast<std::size_t>(n))) return fail(Msg::WriteFailed);
    }
    if (sys_.fsync(dst) != 0) return fail(Msg::WriteFailed);
    const int closed = sys_.close(dst);
    dst = -1;
    if (closed != 0) return fail(Msg::WriteFailed);
    sys_.close(src);
    SyncFolderOf(to);
    return {};
  }

  std::unique_ptr<FileLock> Lock(const std::string& path) override {
    if (BadPath(path)) return nullptr;
    // The lock file stays for good: taking it away could let two programs lock two files.
    // Anyone who may open it for reading can lock it (flock needs no write access).
    lockFailure_.clear();
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = sys_.open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd < 0 && errno == EACCES) fd = sys_.open(path.c_str(), O_RDONLY | kFlags, 0);
    if (fd < 0) {
      SayWhyNoLock(path, errno);
      return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      if (st.st_mode != 0) SayNotAFile(path, st.st_mode);
      sys_.close(fd);
      return nullptr;
    }
    // flock, not fcntl: its lock belongs to the open file, so two threads of one process
    // exclude each other too, and closing some other descriptor of the file keeps it.
    for (int attempt = 0; attempt < kLockTries;) {
      if (sys_.flock(fd, LOCK_EX | LOCK_NB) == 0) return std::make_unique<DiskLock>(fd, sys_.close);
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK && errno != EAGAIN) break;
      if (++attempt < kLockTries) {
        sys_.pause(kLockPauseMs);
      } else {
        lockFailure_ = Text(Msg::Locked);
      }
    }
    sys_.close(fd);
    return nullptr;
  }

  std::string LockFailure() const override { return lockFailure_; }

  bool SameContent(const std::string& a, const std::string& b) override {
    if (BadPath(a) || BadPath(b)) return false;
    struct stat sa {};
    struct stat sb {};
    if (::lstat(a.c_str(), &sa) != 0 || ::lstat(b.c_str(), &sb) != 0) return false;
    if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
    // A link is kept as the link: two are the same when they point to the same place.
    if (S_ISLNK(sa.st_mode) || S_ISLNK(sb.st_mode)) {
      if (!S_ISLNK(sa.st_mode) || !S_ISLNK(sb.st_mode)) return false;
      const std::optional<std::string> ta = LinkText(a), tb = LinkText(b);
      return ta && tb && *ta == *tb;
    }
    if (!S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode) || sa.st_size != sb.st_size) return false;
    const std::optional<std::string> ba = AllBytes(a), bb = AllBytes(b);
    return ba && bb && *ba == *bb;
  }

  void RemoveLeftovers(const std::string& path) override {
    if (BadPath(path)) return;
    const std::string folder = FolderOf(path);
    const auto slash = path.find_last_of('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr) return;
    std::vector<std::string> gone;
    while (const dirent* e = ::readdir(d)) {
      const pid_t pid = PidOfTemp(e->d_name, base);
      // A process that still runs may still be writing it (EPERM: it runs as another user).
      if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) gone.emplace_back(e->d_name);
    }
    ::closedir(d);
    for (const std::string& name : gone) {
      const std::string leftover = folder + "/" + name;
      struct stat st {};
      if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode)) sys_.unlink(leftover.c_str());
    }
  }

 private:
  // Why the lock file could not be opened, when that is worth telling.
  void SayWhyNoLock(const std::string& path, int err) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISLNK(st.st_mode)) {
      lockFailure_ = Text(Msg::PathReason, {path, Text(Msg::IsALink)});
    } else if (!S_ISREG(st.st_mode)) {
      SayNotAFile(path, st.st_mode);
    } else if (err == EACCES && st.st_uid != ::geteuid()) {
      lockFailure_ = Text(Msg::PathReason, {path, Text(Msg::LockOfAnotherUser)});
    }
  }
  void SayNotAFile(const std::string& path, mode_t mode) {
    lockFailure_ = Text(Msg::PathReason, {path, NotAFileReason(OtherOf(mode))});
  }

  std::optional<std::string> LinkText(const std::string& path) {
    char buf[4096];
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof buf) return std::nullopt;
    return std::string(buf, static_cast<std::size_t>(n));
  }

  // Every byte of a plain file within the copy cap; nothing for any other.
  std::optional<std::string> AllBytes(const std::string& path) {
    int fd = sys_.open(path.c_str(), kReadFlags, 0);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::string bytes;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char buf[8192];
    while (ok) {
      ssize_t n = sys_.read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      bytes.append(buf, static_cast<std::size_t>(n));
      ok = bytes.size() <= kMaxCopyBytes;
    }
    sys_.close(fd);
    return ok ? std::optional<std::string>(std::move(bytes)) : std::nullopt;
  }

  bool WriteAll(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
      ssize_t n = sys_.write(fd, data + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      // A write that made no progress or failed ends the attempt; a partial count goes on
      // with the rest.
      if (n <= 0 || static_cast<std::size_t>(n) > size - done) return false;
      done += static_cast<std::size_t>(n);
    }
    return true;
  }

  // Makes a new name in the folder durable; the file is complete either way.
  void SyncFolderOf(const std::string& path) {
    int dir = sys_.open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dir >= 0) {
      sys_.fsync(dir);
      sys_.close(dir);
    }
  }

  // Puts the bytes in place of the file in one step: a new file beside it, every write,
  // the flush and the close checked, then a rename over the old one.
  WriteResult ReplaceWith(const std::string& path, const std::string& bytes) {
    if (BadPath(path)) return {false, Text(Msg::CreateFailed)};

    // A file marked read-only is not replaced, even where the folder would allow it. A link
    // is replaced as it stands, never written through, so what it points to counts for
    // nothing here.
    struct stat old {};
    const bool hadOld = ::lstat(path.c_str(), &old) == 0 && !S_ISLNK(old.st_mode);
    if (hadOld &&
        (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)) {
      return {false, S_ISREG(old.st_mode) ? Text(Msg::ReadOnly) : Text(Msg::CreateFailed)};
    }

    // The new file is created no more open than the old one, and then given its
    // permissions exactly; one that cannot be is not put in its place.
    const mode_t mode = hadOld ? old.st_mode & 0777 : 0666;
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
      temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter_++);
      fd = sys_.open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
      if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return {false, Text(Msg::CreateFailed)};

    auto fail = [&](const std::string& reason) {
      if (fd >= 0) sys_.close(fd);
      sys_.unlink(temp.c_str());
      return WriteResult{false, reason, true};
    };
    if (hadOld && sys_.fchmod(fd, old.st_mode & 07777) != 0) return fail(Text(Msg::WriteFailed));
    if (!WriteAll(fd, bytes.data(), bytes.size())) return fail(Text(Msg::WriteFailed));
    if (sys_.fsync(fd) != 0) return fail(Text(Msg::WriteFailed));
    int closed = sys_.close(fd);
    fd = -1;
    if (closed != 0) return fail(Text(Msg::WriteFailed));
    if (sys_.rename(temp.c_str(), path.c_str()) != 0) return fail(Text(Msg::ReplaceFailed));
    SyncFolderOf(path);
    return {};
  }

  Syscalls sys_;
  unsigned long counter_ = 0;
  std::string lockFailure_;
};

Syscalls WithRealCalls(Syscalls c) {
  if (!c.open) c.open = [](const char* p, int f, mode_t m) { return ::open(p, f, m); };
  if (!c.read) c.read = [](int fd, void* d, std::size_t n) { return ::read(fd, d, n); };
  if (!c.write) c.write = [](int fd, const void* d, std::size_t n) { return ::write(fd, d, n); };
  if (!c.fsync) c.fsync = [](int fd) { return ::fsync(fd); };
  if (!c.close) c.close = [](int fd) { return ::close(fd); };
  if (!c.rename) c.rename = [](const char* a, const char* b) { return ::rename(a, b); };
  if (!c.fchmod) c.fchmod = [](int fd, mode_t m) { return ::fchmod(fd, m); };
  if (!c.link)
    c.link = [](const char* a, const char* b) { return ::linkat(AT_FDCWD, a, AT_FDCWD, b, 0); };
  if (!c.unlink) c.unlink = [](const char* p) { return ::unlink(p); };
  if (!c.flock) c.flock = [](int fd, int op) { return ::flock(fd, op); };
  if (!c.pause)
    c.pause = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  return c;
}

}  // namespace

std::unique_ptr<FileSystem> MakeDiskFileSystem(Syscalls calls) {
  return std::make_unique<DiskFileSystem>(WithRealCalls(std::move(calls)));
}

std::unique_ptr<FileSystem> MakeDiskFileSystem(WriteFunction write) {
  Syscalls calls;
  calls.write = std::move(write);
  return MakeDiskFileSystem(std::move(calls));
}

std::unique_ptr<FileSystem> MakeDiskFileSystem() {
  return MakeDiskFileSystem(Syscalls{});
}

}  // namespace ui
