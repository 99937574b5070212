#pragma once

#include <string>
#include <vector>

namespace ui {

// Result of looking a path up as a file. A folder of that name is not found.
struct Lookup {
  enum class Status { Found, NotFound, Error };
  Status status = Status::NotFound;
  // Platform error number when status is Error: 76 path not found, 64 bad file name,
  // 71 disk not ready, 68 device unavailable, 75 path or file access error, or another.
  int error = 0;
};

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
};

// Text files in code page 932 with CR LF line ends, as the program sees them. Text inside
// the program is UTF-8; conversion happens behind this interface only.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual Lookup Find(const std::string& path) = 0;
  // Reads every line. A file whose bytes are not valid code page 932 fails, with the lines
  // before the bad one.
  virtual ReadResult ReadLines(const std::string& path) = 0;
  // Replaces the file in one step with the lines, each ended by CR LF: a failure at any
  // point leaves the former file whole.
  virtual WriteResult WriteLines(const std::string& path,
                                 const std::vector<std::string>& lines) = 0;
  // Copies a file byte for byte, whatever its content, replacing `to` in one step.
  virtual WriteResult CopyFile(const std::string& from, const std::string& to) = 0;
};

}  // namespace ui

#include <memory>

namespace ui {
// The real disk.
std::unique_ptr<FileSystem> MakeDiskFileSystem();
}  // namespace ui
