// Text files on the disk: code page 932 with CR LF line ends, replaced in one step.
#include "ui/diskfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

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

void CloseQuietly(int fd) {
  if (fd >= 0) ::close(fd);
}

class DiskFileSystem : public FileSystem {
 public:
  explicit DiskFileSystem(WriteFunction write) : write_(std::move(write)) {}

  Lookup Find(const std::string& path) override {
    if (path.empty() || path.find('\0') != std::string::npos) {
      return {Lookup::Status::Error, 64};
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
      // Only a plain file is a file here; a folder (or a device) of that name is not.
      return {S_ISREG(st.st_mode) ? Lookup::Status::Found : Lookup::Status::NotFound, 0};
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

  ReadResult ReadLines(const std::string& path) override {
    ReadResult r;
    if (path.find('\0') != std::string::npos) return {{}, false, Text(Msg::OpenFailed)};
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {{}, false, Text(Msg::OpenFailed)};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      CloseQuietly(fd);
      return {{}, false, Text(Msg::OpenFailed)};
    }
    std::string bytes;
    bool readOk = true;
    char buf[8192];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        readOk = false;
        break;
      }
      if (n == 0) break;
      bytes.append(buf, static_cast<std::size_t>(n));
    }
    CloseQuietly(fd);
    if (!readOk) {
      // Keep only the lines that were read to their end.
      auto end = bytes.find_last_of("\r\n");
      bytes.resize(end == std::string::npos ? 0 : end + 1);
    }
    // CR and LF never occur inside a double-byte character of code page 932, so the bytes
    // can be split into lines before they are converted.
    for (const std::string& raw : SplitLines(bytes)) {
      Converted c = Cp932ToUtf8(raw);
      if (!c.ok) {
        r.ok = false;
        r.reason = c.reason;
        return r;
      }
      r.lines.push_back(std::move(c.text));
    }
    if (!readOk) {
      r.ok = false;
      r.reason = Text(Msg::ReadFailed);
    }
    return r;
  }

  WriteResult WriteLines(const std::string& path, const std::vector<std::string>& lines) override {
    std::string bytes;
    for (const std::string& line : lines) {
      Converted c = LineToCp932(line);
      if (!c.ok) return {false, c.reason, true};
      bytes += c.text;
      bytes += "\r\n";
    }
    return ReplaceWith(path, bytes);
  }

  WriteResult CopyFile(const std::string& from, const std::string& to) override {
    if (from.find('\0') != std::string::npos) return {false, Text(Msg::OpenFailed)};
    int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {false, Text(Msg::OpenFailed)};
    std::string bytes;
    char buf[8192];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        CloseQuietly(fd);
        return {false, Text(Msg::ReadFailed)};
      }
      if (n == 0) break;
      bytes.append(buf, static_cast<std::size_t>(n));
    }
    CloseQuietly(fd);
    return ReplaceWith(to, bytes);
  }

 private:
  // Puts the bytes in place of the file in one step: a new file beside it, every write,
  // the flush and the close checked, then a rename over the old one.
  WriteResult ReplaceWith(const std::string& path, const std::string& bytes) {
    if (path.empty() || path.find('\0') != std::string::npos)
      return {false, Text(Msg::CreateFailed)};

    // A file marked read-only is not replaced, even where the folder would allow it.
    struct stat old {};
    bool hadOld = ::stat(path.c_str(), &old) == 0;
    if (hadOld &&
        (!S_ISREG(old.st_mode) || (old.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)) {
      return {false, S_ISREG(old.st_mode) ? Text(Msg::ReadOnly) : Text(Msg::CreateFailed)};
    }

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
      temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter_++);
      fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return {false, Text(Msg::CreateFailed)};

    auto fail = [&](const std::string& reason) {
      CloseQuietly(fd);
      ::unlink(temp.c_str());
      return WriteResult{false, reason, true};
    };
    if (hadOld) ::fchmod(fd, old.st_mode & 07777);

    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = write_(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      // A write that made no progress or failed ends the attempt; a partial count goes on
      // with the rest.
      if (n <= 0 || static_cast<std::size_t>(n) > bytes.size() - done)
        return fail(Text(Msg::WriteFailed));
      done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail(Text(Msg::WriteFailed));
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail(Text(Msg::WriteFailed));
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(Text(Msg::ReplaceFailed));

    // Make the rename itself durable; the new file is already complete either way.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
    return {};
  }

  WriteFunction write_;
  unsigned long counter_ = 0;
};

}  // namespace

std::unique_ptr<FileSystem> MakeDiskFileSystem(WriteFunction write) {
  if (!write) write = [](int fd, const void* data, std::size_t n) { return ::write(fd, data, n); };
  return std::make_unique<DiskFileSystem>(std::move(write));
}

std::unique_ptr<FileSystem> MakeDiskFileSystem() {
  return MakeDiskFileSystem(WriteFunction{});
}

}  // namespace ui
