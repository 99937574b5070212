#pragma once

// An in-memory FileSystem for tests, with every file fault the program has to survive.
//
//   ui::MemoryFileSystem fs;
//   fs.SetFile("/app/ques.dat", {"title", "x+y=3;x-y=1", ...});
//   fs.QueueLookupErrors("/app/map.dat", {71, 71});  // two "disk not ready", then normal
//   fs.FailWrite("/app/map.dat");                    // read-only: every write fails
//   fs.FailReadAfter("/app/map.dat", 10);            // 10 lines, then the read fails
//   fs.HoldLock("/app/map.lock");                    // another program holds the lock
//   auto lines = fs.Lines("/app/map.dat");
//
// Paths are compared as plain strings. Writes behave like the disk: the file is replaced
// in one step, so a failed write (at the open or part way) keeps the former content. A line
// holding CR or LF, or text that code page 932 cannot hold, fails the write, as on the disk.
// A file's size is that of its lines in code page 932 with CR LF, as the disk would hold it.
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ui/files.h"

namespace ui {

class MemoryFileSystem : public FileSystem {
 public:
  // --- content ---
  void SetFile(const std::string& path, std::vector<std::string> lines);
  void RemoveFile(const std::string& path);
  // A file of our own in UTF-8, as its bytes (read by ReadBytes; ReadLines fails on it).
  void SetBytes(const std::string& path, std::string bytes);
  std::string Bytes(const std::string& path) const;
  // A folder of that name: Find says not found, reads and writes fail.
  void AddFolder(const std::string& path);
  bool Exists(const std::string& path) const;
  // The file's lines (empty when there is no such file).
  std::vector<std::string> Lines(const std::string& path) const;

  // --- faults (each stays until ClearFaults, except queued lookup errors) ---
  // Every Find of the path fails with this error number.
  void FailLookup(const std::string& path, int error);
  // The next Finds of the path fail with these numbers in turn, then Find works normally.
  void QueueLookupErrors(const std::string& path, std::vector<int> errors);
  // A read hands back the first k lines and then fails (k = 0: the open fails).
  void FailReadAfter(const std::string& path, std::size_t k);
  // A read stops at line k + 1 (0-based k) as not valid code page 932, with lines before;
  // until the file is written again.
  void MarkInvalidCp932(const std::string& path, std::size_t k = 0);
  // A write fails after k lines (k = 0: the open fails, WriteResult::opened false); the
  // former content stays.
  void FailWrite(const std::string& path, std::size_t afterLines = 0);
  // Another program holds the lock file: Lock of it fails until ClearFaults.
  void HoldLock(const std::string& path);
  void ClearFaults();

  // --- what happened ---
  int FindCount(const std::string& path) const;
  int ReadCount(const std::string& path) const;
  // Write attempts, failed ones included.
  int WriteCount(const std::string& path) const;
  // Every lock, unlock, read, write and copy in turn: "lock P", "read P", "copy P Q", ...
  const std::vector<std::string>& Journal() const { return journal_; }

  // FileSystem
  Lookup Find(const std::string& path) override;
  ReadResult ReadLines(const std::string& path) override;
  // Faults after the lines asked for are not reached.
  ReadResult ReadLines(const std::string& path, const ReadLimits& limits) override;
  WriteResult WriteLines(const std::string& path, const std::vector<std::string>& lines) override;
  // The read faults (FailReadAfter of any k fails the read) and write faults apply.
  BytesResult ReadBytes(const std::string& path, std::size_t maxBytes) override;
  WriteResult WriteBytes(const std::string& path, const std::string& bytes) override;
  // Copies the lines and an invalid code page mark; write faults of `to` apply, and a file
  // or folder at `to` fails it.
  WriteResult CopyFile(const std::string& from, const std::string& to) override;
  // Fails while another program holds it (HoldLock) and while this one does, as a second
  // open of the lock file on the disk would.
  std::unique_ptr<FileLock> Lock(const std::string& path) override;
  std::string LockFailure() const override { return lockFailure_; }
  // The same lines and the same invalid code page mark.
  bool SameContent(const std::string& a, const std::string& b) override;

 private:
  static int Get(const std::map<std::string, int>& m, const std::string& path);

  std::map<std::string, std::vector<std::string>> files_;
  std::map<std::string, std::string> bytes_;
  std::set<std::string> folders_;
  std::map<std::string, int> lookupError_;
  std::map<std::string, std::deque<int>> lookupQueue_;
  std::map<std::string, std::size_t> readFailAfter_;
  std::map<std::string, std::size_t> invalidAt_;
  std::map<std::string, std::size_t> writeFailAfter_;
  std::map<std::string, int> finds_, reads_, writes_;
  std::set<std::string> heldByOthers_, held_;
  std::vector<std::string> journal_;
  std::string lockFailure_;
};

}  // namespace ui
