/*
 * Keeps files as map entries keyed by path, text as lines and byte files as strings, and plays
 * back faults set beforehand, so a program's file handling can be run without a disk. Faults sit
 * in maps of their own, apart from the content, and are looked up by path when an operation runs.
 * Reads and writes are counted and journaled before their outcome is known, so failed attempts
 * show too. A lock is an object that edits the file system's set of held paths and its journal
 * when it is destroyed, so it must not outlive the file system.
 */
#include "ui/memfiles.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ui/cp932.h"
#include "ui/messages.h"

namespace ui {

namespace {

// Holding the lock is the life of this object: Lock has already added the path to the set, and the
// destructor takes it out and journals the release. It keeps references into the MemoryFileSystem,
// which therefore has to live longer.
class MemoryLock : public FileLock {
 public:
  MemoryLock(std::set<std::string>& held, std::vector<std::string>& journal, std::string path)
      : held_(held), journal_(journal), path_(std::move(path)) {}
  ~MemoryLock() override {
    held_.erase(path_);
    journal_.push_back("unlock " + path_);
  }
  // A copy would free the path when the first of the two is destroyed, while the other still stood
  // for a held lock.
  MemoryLock(const MemoryLock&) = delete;
  MemoryLock& operator=(const MemoryLock&) = delete;

 private:
  std::set<std::string>& held_;
  std::vector<std::string>& journal_;
  std::string path_;
};

// The bytes the lines take on the disk; a line the code page cannot hold counts as UTF-8.
std::size_t DiskSize(const std::vector<std::string>& lines) {
  std::size_t bytes = 0;
  for (const std::string& line : lines) {
    Converted c = LineToCp932(line);
    // The 2 is the CR LF of each line, the last included: lines "ab" and "c" make (2 + 2) + (1 +
    // 2) = 7 bytes.
    bytes += (c.ok ? c.text.size() : line.size()) + 2;
  }
  return bytes;
}

}  // namespace

// Faults and the invalid mark already set for the path stay, so a test may set them before or
// after the content.
void MemoryFileSystem::SetFile(const std::string& path, std::vector<std::string> lines) {
  folders_.erase(path);
  files_[path] = std::move(lines);
}

void MemoryFileSystem::RemoveFile(const std::string& path) {
  files_.erase(path);
  bytes_.erase(path);
}

void MemoryFileSystem::SetBytes(const std::string& path, std::string bytes) {
  folders_.erase(path);
  files_.erase(path);
  bytes_[path] = std::move(bytes);
}

std::string MemoryFileSystem::Bytes(const std::string& path) const {
  auto it = bytes_.find(path);
  return it == bytes_.end() ? std::string() : it->second;
}

void MemoryFileSystem::AddFolder(const std::string& path) {
  files_.erase(path);
  bytes_.erase(path);
  folders_.insert(path);
}

bool MemoryFileSystem::Exists(const std::string& path) const {
  return files_.count(path) > 0 || bytes_.count(path) > 0;
}

std::vector<std::string> MemoryFileSystem::Lines(const std::string& path) const {
  auto it = files_.find(path);
  return it == files_.end() ? std::vector<std::string>{} : it->second;
}

void MemoryFileSystem::FailLookup(const std::string& path, int error) {
  lookupError_[path] = error;
}

void MemoryFileSystem::QueueLookupErrors(const std::string& path, std::vector<int> errors) {
  auto& q = lookupQueue_[path];
  // Appends, so numbers queued earlier and not yet used come first.
  q.insert(q.end(), errors.begin(), errors.end());
}

void MemoryFileSystem::FailReadAfter(const std::string& path, std::size_t k) {
  readFailAfter_[path] = k;
}

void MemoryFileSystem::MarkInvalidCp932(const std::string& path, std::size_t k) {
  invalidAt_[path] = k;
}

void MemoryFileSystem::FailWrite(const std::string& path, std::size_t afterLines) {
  writeFailAfter_[path] = afterLines;
}

void MemoryFileSystem::HoldLock(const std::string& path) {
  heldByOthers_.insert(path);
}

void MemoryFileSystem::ClearFaults() {
  // Only locks of other programs are dropped; paths in held_ stay until their lock objects are
  // destroyed.
  heldByOthers_.clear();
  lookupError_.clear();
  lookupQueue_.clear();
  readFailAfter_.clear();
  invalidAt_.clear();
  writeFailAfter_.clear();
}

int MemoryFileSystem::Get(const std::map<std::string, int>& m, const std::string& path) {
  auto it = m.find(path);
  return it == m.end() ? 0 : it->second;
}

int MemoryFileSystem::FindCount(const std::string& path) const {
  return Get(finds_, path);
}
int MemoryFileSystem::ReadCount(const std::string& path) const {
  return Get(reads_, path);
}
int MemoryFileSystem::WriteCount(const std::string& path) const {
  return Get(writes_, path);
}

Lookup MemoryFileSystem::Find(const std::string& path) {
  ++finds_[path];
  // Queued errors come before a standing one, and each Find uses up one. With 71, 71 queued and no
  // standing error, the third Find gives the real state.
  if (auto q = lookupQueue_.find(path); q != lookupQueue_.end() && !q->second.empty()) {
    int e = q->second.front();
    q->second.pop_front();
    return {Lookup::Status::Error, e};
  }
  if (auto e = lookupError_.find(path); e != lookupError_.end()) {
    return {Lookup::Status::Error, e->second};
  }
  if (folders_.count(path)) return {Lookup::Status::NotFound, 0, Lookup::Other::Folder};
  return {Exists(path) ? Lookup::Status::Found : Lookup::Status::NotFound, 0};
}

ReadResult MemoryFileSystem::ReadLines(const std::string& path) {
  return ReadLines(path, ReadLimits{});
}

ReadResult MemoryFileSystem::ReadLines(const std::string& path, const ReadLimits& limits) {
  ++reads_[path];
  journal_.push_back("read " + path);
  ReadResult r;
  auto file = files_.find(path);
  if (file == files_.end()) return {{}, false, Text(Msg::OpenFailed)};
  const auto& lines = file->second;
  // The size is that of the whole file, even if maxLines asks for less, and it is checked before
  // the read faults. A file of exactly maxBytes passes.
  if (DiskSize(lines) > limits.maxBytes) return {{}, false, Text(Msg::FileTooLarge)};
  std::size_t stop = std::min(lines.size(), limits.maxLines);
  const std::string* reason = nullptr;
  // A read that fails once the lines asked for are in has lost nothing, as on the disk.
  if (auto f = readFailAfter_.find(path);
      f != readFailAfter_.end() &&
      (f->second < stop || (f->second == stop && stop < limits.maxLines))) {
    // With 20 lines and maxLines 10, a fault after 10 lines is not reached and the read succeeds;
    // with maxLines 50, a fault after 20 is, and all 20 lines come back with the failure.
    stop = f->second;
    reason = &Text(stop == 0 ? Msg::OpenFailed : Msg::ReadFailed);
  }
  // Compared with the stop a read fault may have lowered, so the earlier of the two wins: a fault
  // after 10 and a mark at 4 give 4 lines and BadBytes, while a mark at 10 leaves the read fault
  // as the reason.
  if (auto b = invalidAt_.find(path); b != invalidAt_.end() && b->second < stop) {
    stop = b->second;
    reason = &Text(Msg::BadBytes);
  }
  r.lines.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(stop));
  if (reason) {
    r.ok = false;
    r.reason = *reason;
  }
  return r;
}

WriteResult MemoryFileSystem::WriteLines(const std::string& path,
                                         const std::vector<std::string>& lines) {
  ++writes_[path];
  journal_.push_back("write " + path);
  if (folders_.count(path)) return {false, Text(Msg::OpenFailed)};
  auto f = writeFailAfter_.find(path);
  if (f != writeFailAfter_.end() && f->second == 0) return {false, Text(Msg::OpenFailed)};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // With a fault after 2, a list of two lines is still written; a third line fails. A line that
    // cannot be converted before that point is reported with its own reason instead.
    if (f != writeFailAfter_.end() && i >= f->second) return {false, Text(Msg::WriteFailed), true};
    Converted c = LineToCp932(lines[i]);
    if (!c.ok) return {false, c.reason, true};
  }
  // Stored only after every line has passed, which is what keeps the former content when a write
  // fails.
  files_[path] = lines;
  bytes_.erase(path);
  // The bytes that were not code page 932 are gone with the content they were in.
  invalidAt_.erase(path);
  return {};
}

BytesResult MemoryFileSystem::ReadBytes(const std::string& path, std::size_t maxBytes) {
  ++reads_[path];
  journal_.push_back("read " + path);
  auto file = bytes_.find(path);
  if (file == bytes_.end() || readFailAfter_.count(path)) return {{}, false, Text(Msg::OpenFailed)};
  if (file->second.size() > maxBytes) return {{}, false, Text(Msg::FileTooLarge)};
  return {file->second, true, ""};
}

WriteResult MemoryFileSystem::WriteBytes(const std::string& path, const std::string& bytes) {
  ++writes_[path];
  journal_.push_back("write " + path);
  if (folders_.count(path)) return {false, Text(Msg::OpenFailed)};
  // Bytes have no lines to count, so any write fault fails the call; its number only picks between
  // a failed open and a failure part way.
  if (auto f = writeFailAfter_.find(path); f != writeFailAfter_.end())
    return {false, f->second == 0 ? Text(Msg::OpenFailed) : Text(Msg::WriteFailed), f->second != 0};
  files_.erase(path);
  bytes_[path] = bytes;
  return {};
}

WriteResult MemoryFileSystem::CopyFile(const std::string& from, const std::string& to) {
  if (auto own = bytes_.find(from); own != bytes_.end()) {
    ++writes_[to];
    journal_.push_back("copy " + from + " " + to);
    if (folders_.count(to) || Exists(to)) return {false, Text(Msg::AlreadyThere)};
    if (writeFailAfter_.count(to)) return {false, Text(Msg::OpenFailed)};
    bytes_[to] = own->second;
    return {};
  }
  auto src = files_.find(from);
  // A copy stopped by its source returns before the count and the journal entry, so it leaves no
  // trace as a write.
  if (src == files_.end()) return {false, Text(Msg::OpenFailed)};
  // A copy reads the whole file, so any read fault of the source stops it.
  if (readFailAfter_.count(from)) return {false, Text(Msg::ReadFailed)};
  ++writes_[to];
  journal_.push_back("copy " + from + " " + to);
  if (folders_.count(to) || files_.count(to)) return {false, Text(Msg::AlreadyThere)};
  auto f = writeFailAfter_.find(to);
  if (f != writeFailAfter_.end())
    return {false, f->second == 0 ? Text(Msg::OpenFailed) : Text(Msg::WriteFailed), f->second != 0};
  files_[to] = src->second;
  // The mark goes with the lines, so SameContent finds source and copy equal.
  if (auto bad = invalidAt_.find(from); bad != invalidAt_.end()) invalidAt_[to] = bad->second;
  return {};
}

std::unique_ptr<FileLock> MemoryFileSystem::Lock(const std::string& path) {
  if (heldByOthers_.count(path) || held_.count(path) || folders_.count(path)) {
    journal_.push_back("lock " + path + " refused");
    // Kept until the next refusal; a later lock that succeeds does not clear it.
    lockFailure_ = Text(folders_.count(path) ? Msg::IsAFolder : Msg::Locked);
    return nullptr;
  }
  held_.insert(path);
  journal_.push_back("lock " + path);
  return std::make_unique<MemoryLock>(held_, journal_, path);
}

bool MemoryFileSystem::SameContent(const std::string& a, const std::string& b) {
  auto fa = files_.find(a), fb = files_.find(b);
  // Only files held as lines compare; a missing path or a byte file gives false, even against
  // itself.
  if (fa == files_.end() || fb == files_.end()) return false;
  auto mark = [this](const std::string& p) {
    auto m = invalidAt_.find(p);
    return m == invalidAt_.end() ? std::optional<std::size_t>{} : m->second;
  };
  return fa->second == fb->second && mark(a) == mark(b);
}

}  // namespace ui
