#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/messages.h"

namespace ui {

// Result of looking a path up as a file. A folder of that name is not found.
struct Lookup {
  enum class Status { Found, NotFound, Error };
  Status status = Status::NotFound;
  // Platform error number when status is Error: 76 path not found, 64 bad file name,
  // 71 disk not ready, 68 device unavailable, 75 path or file access error, or another.
  int error = 0;
  // When status is NotFound: what has the name instead of a file, if anything.
  enum class Other { Nothing, Folder, Fifo, Special };
  Other other = Other::Nothing;
};

// Why a name that should be a file is none, for a second line under a message; empty for
// Other::Nothing.
std::string NotAFileReason(Lookup::Other other);

struct ReadResult {
  std::vector<std::string> lines;  // UTF-8, without line ends; those read before a failure
  bool ok = true;
  std::string reason;  // short reason in Japanese when !ok
};

struct WriteResult {
  bool ok = true;
  std::string reason;
  // When !ok: true when the file could be opened (created) for writing and the writing
  // itself failed; false when it could not be opened at all. The former file is whole
  // either way.
  bool opened = false;
  // When !ok and known: what stands in the way (a lock held, another user's lock file, a
  // folder where the file should be), told on a second line under the failure message.
  std::string cause = {};
};

// A file of the program's own in UTF-8 (the study log, the student's name), as its bytes.
struct BytesResult {
  std::string bytes;
  bool ok = true;
  std::string reason;
};

// How much of a file a reader takes. Every read has a byte cap, so a file that is not one
// of the program's (a huge or endless one put in its place) is refused, never read whole.
struct ReadLimits {
  // The lines after these are not read (nor converted, nor checked).
  std::size_t maxLines = SIZE_MAX;
  // A file larger than this is not read at all: the read fails with no lines.
  std::size_t maxBytes = std::size_t{1} << 20;
  // The file is UTF-8 (a language folder's data), not code page 932: its bytes are checked,
  // not converted.
  bool utf8 = false;
};

// Held for as long as it lives: an exclusive lock taken through FileSystem::Lock.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

// Text files in code page 932 with CR LF line ends, as the program sees them. Text inside
// the program is UTF-8; conversion happens behind this interface only.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual Lookup Find(const std::string& path) = 0;
  // Reads every line, within the default limits. A file whose bytes are not valid code
  // page 932 fails, with the lines before the bad one. A link is not followed: it fails.
  virtual ReadResult ReadLines(const std::string& path) = 0;
  // Reads the first limits.maxLines lines; a file over limits.maxBytes fails. This one
  // reads the whole file and then applies the limits, which suits only a store whose files
  // are small by nature; the disk reads no further than the limits.
  virtual ReadResult ReadLines(const std::string& path, const ReadLimits& limits);
  // The limits applied to a whole file's lines, as ReadLines above does.
  static ReadResult ApplyLimits(ReadResult r, const ReadLimits& limits);
  // Replaces the file in one step with the lines, each ended by CR LF: a failure at any
  // point leaves the former file whole.
  virtual WriteResult WriteLines(const std::string& path,
                                 const std::vector<std::string>& lines) = 0;
  // Keeps the file `from` also under the new name `to`, whatever its content: every byte,
  // with from's permissions. `to` is never replaced: the copy fails when it exists. A link
  // at `from` is kept as a link (or not at all), never as the file it points to.
  virtual WriteResult CopyFile(const std::string& from, const std::string& to) = 0;
  // The bytes of a file of our own, no conversion; a file over maxBytes, a link or a file
  // that is not a plain one fails with nothing read.
  virtual BytesResult ReadBytes(const std::string& path, std::size_t maxBytes);
  // Replaces the file in one step with the bytes, as WriteLines does.
  virtual WriteResult WriteBytes(const std::string& path, const std::string& bytes);
  // An exclusive advisory lock on the lock file `path` (created when missing), shared with
  // every other program that locks it, for a read-modify-write of the files it guards.
  // Waits a bounded time (about two seconds) for another holder to let it go; nullptr
  // when it cannot be had. This one is always free: one program with one thread.
  virtual std::unique_ptr<FileLock> Lock(const std::string& path);
  // The file at path as a message names it: on a disk, the path itself.
  virtual std::string Shown(const std::string& path) { return path; }
  // Why the latest Lock that failed did, when that is known and worth telling the user
  // (another program holds it, another user's lock file, a folder in its place); else empty.
  virtual std::string LockFailure() const { return {}; }
  // True when both names hold the same bytes (or are the same file, or links to the same
  // place); false when either cannot be read. This one never finds two the same.
  virtual bool SameContent(const std::string&, const std::string&) { return false; }
  // Takes away what a replace of `path` left behind when its process was killed part way
  // (the temporary files of processes that no longer run). This one leaves none.
  virtual void RemoveLeftovers(const std::string&) {}
};

inline ReadResult FileSystem::ReadLines(const std::string& path, const ReadLimits& limits) {
  return ApplyLimits(ReadLines(path), limits);
}

inline ReadResult FileSystem::ApplyLimits(ReadResult r, const ReadLimits& limits) {
  // The whole file counts against the cap, as on the disk; UTF-8 takes at least as many
  // bytes as code page 932 for the same text.
  std::size_t bytes = 0;
  for (const std::string& line : r.lines)
    bytes += line.size() + 2;
  if (bytes > limits.maxBytes) return {{}, false, Text(Msg::FileTooLarge)};
  if (r.lines.size() >= limits.maxLines) {
    // A fault after the lines asked for is never reached.
    r.lines.resize(limits.maxLines);
    r.ok = true;
    r.reason.clear();
  }
  return r;
}

// A file layer that holds only the program's code page files has none of our own.
inline BytesResult FileSystem::ReadBytes(const std::string&, std::size_t) {
  return {{}, false, Text(Msg::OpenFailed)};
}

inline WriteResult FileSystem::WriteBytes(const std::string&, const std::string&) {
  return {false, Text(Msg::CreateFailed), false};
}

inline std::unique_ptr<FileLock> FileSystem::Lock(const std::string&) {
  return std::make_unique<FileLock>();
}

// The real disk.
std::unique_ptr<FileSystem> MakeDiskFileSystem();

}  // namespace ui
