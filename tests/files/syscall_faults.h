#pragma once

// A system call table for the disk layer that logs every call and fails the one asked for.
//
//   SyscallFaults faults;
//   faults.Fail(SyscallFaults::Kind::Fsync, 1, EIO);  // the second fsync fails with EIO
//   auto disk = ui::MakeDiskFileSystem(faults.Table());
//   ... faults.Calls() lists every call with the path it was about ...
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/diskfiles.h"

namespace files_test {

class SyscallFaults {
 public:
  enum class Kind { Open, Read, Write, Fsync, Close, Rename, Fchmod, Link, Unlink, Flock };
  struct Call {
    Kind kind;
    std::string path;  // for a call on a descriptor, the path it was opened with
  };

  // The n-th call (from 0) of this kind fails with err; any other call is the real one.
  void Fail(Kind kind, int n, int err) {
    state_->failKind = kind;
    state_->failAt = n;
    state_->err = err;
  }
  const std::vector<Call>& Calls() const { return state_->calls; }
  int Count(Kind kind) const {
    int n = 0;
    for (const Call& c : state_->calls)
      n += c.kind == kind;
    return n;
  }

  ui::Syscalls Table() const {
    auto st = state_;
    ui::Syscalls t;
    t.open = [st](const char* p, int f, mode_t m) {
      if (st->Refused(Kind::Open, p)) return -1;
      int fd = ::open(p, f, m);
      if (fd >= 0) st->paths[fd] = p;
      return fd;
    };
    t.read = [st](int fd, void* d, std::size_t n) -> ssize_t {
      return st->Refused(Kind::Read, st->paths[fd]) ? -1 : ::read(fd, d, n);
    };
    t.write = [st](int fd, const void* d, std::size_t n) -> ssize_t {
      return st->Refused(Kind::Write, st->paths[fd]) ? -1 : ::write(fd, d, n);
    };
    t.fsync = [st](int fd) { return st->Refused(Kind::Fsync, st->paths[fd]) ? -1 : ::fsync(fd); };
    t.close = [st](int fd) {
      // A close that fails still releases the descriptor, as on Linux.
      const bool refused = st->Refused(Kind::Close, st->paths[fd]);
      const int r = ::close(fd);
      if (refused) {
        errno = st->err;
        return -1;
      }
      return r;
    };
    t.rename = [st](const char* a, const char* b) {
      return st->Refused(Kind::Rename, a) ? -1 : ::rename(a, b);
    };
    t.fchmod = [st](int fd, mode_t m) {
      return st->Refused(Kind::Fchmod, st->paths[fd]) ? -1 : ::fchmod(fd, m);
    };
    t.link = [st](const char* a, const char* b) {
      return st->Refused(Kind::Link, a) ? -1 : ::linkat(AT_FDCWD, a, AT_FDCWD, b, 0);
    };
    t.unlink = [st](const char* p) { return st->Refused(Kind::Unlink, p) ? -1 : ::unlink(p); };
    t.flock = [st](int fd, int op) {
      return st->Refused(Kind::Flock, st->paths[fd]) ? -1 : ::flock(fd, op);
    };
    t.pause = [](int) {};
    return t;
  }

 private:
  struct State {
    std::vector<Call> calls;
    std::map<int, std::string> paths;
    Kind failKind = Kind::Open;
    int failAt = -1;
    int err = EIO;
    std::map<Kind, int> seen;

    // Logs the call; true (with errno set) when it is the one to fail.
    bool Refused(Kind kind, const std::string& path) {
      calls.push_back({kind, path});
      const int n = seen[kind]++;
      if (kind != failKind || n != failAt) return false;
      errno = err;
      return true;
    }
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

inline const char* KindName(SyscallFaults::Kind k) {
  using K = SyscallFaults::Kind;
  switch (k) {
    case K::Open:
      return "open";
    case K::Read:
      return "read";
    case K::Write:
      return "write";
    case K::Fsync:
      return "fsync";
    case K::Close:
      return "close";
    case K::Rename:
      return "rename";
    case K::Fchmod:
      return "fchmod";
    case K::Link:
      return "link";
    case K::Unlink:
      return "unlink";
    case K::Flock:
      return "flock";
  }
  return "?";
}

}  // namespace files_test
