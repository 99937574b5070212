#include "ui/folders.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace ui {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppFolder = "mivalo";
constexpr const char* kMarker = "ques.dat";

std::string WithSlash(std::string dir) {
  if (dir.empty()) return "./";
  if (dir.back() != '/') dir += '/';
  return dir;
}

// "/usr/bin/../share/mivalo" -> "/usr/share/mivalo/": the form the messages show.
std::string Normal(const fs::path& p) {
  // Works on the text alone, so the folder need not exist.
  return WithSlash(p.lexically_normal().generic_string());
}

bool HoldsData(const std::string& dir) {
  std::error_code ec;
  // With the error code passed in, a missing or unreadable folder gives false instead of an
  // exception.
  return fs::is_regular_file(fs::path(dir) / kMarker, ec);
}

bool Writable(const std::string& dir) {
#if defined(_WIN32)
  return _access(dir.c_str(), 2) == 0;
#elif defined(AT_EACCESS) && !defined(__EMSCRIPTEN__)
  // Asked of the system as the user who will write, so read-only mounts and the superuser
  // are answered as a write would be, which the permission bits alone do not tell.
  return faccessat(AT_FDCWD, dir.c_str(), W_OK, AT_EACCESS) == 0;
#else
  return access(dir.c_str(), W_OK) == 0;
#endif
}

// A variable that is set and not empty.
const char* Set(const EnvLookup& env, const char* name) {
  const char* v = env(name);
  return v != nullptr && *v != '\0' ? v : nullptr;
}

// The absolute entries of a colon-separated list; relative ones are ignored, as the base
// directory convention asks.
std::vector<std::string> AbsoluteEntries(std::string_view list) {
  std::vector<std::string> out;
  while (!list.empty()) {
    const auto colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    // "/a::b:/c" gives "/a" and "/c"; the empty entry and the relative "b" are dropped.
    if (!entry.empty() && entry.front() == '/') out.emplace_back(entry);
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return out;
}

}  // namespace

std::string FindDataDir(const std::string& programDir, const EnvLookup& env) {
  const std::string own = WithSlash(programDir);
  if (HoldsData(own)) return own;
  const std::string prefix = Normal(fs::path(own) / ".." / "share" / kAppFolder);
  if (HoldsData(prefix)) return prefix;
  const char* dirs = Set(env, "XDG_DATA_DIRS");
  for (const std::string& d :
       AbsoluteEntries(dirs != nullptr ? dirs : "/usr/local/share:/usr/share")) {
    const std::string candidate = Normal(fs::path(d) / kAppFolder);
    if (HoldsData(candidate)) return candidate;
  }
  return own;
}

std::string FindRecordDir(const std::string& programDir, const std::string& dataDir,
                          const EnvLookup& env) {
  const std::string data = WithSlash(dataDir);
  // Both sides have gone through WithSlash, so a missing final slash does not make the same folder
  // look different.
  if (data == WithSlash(programDir) && Writable(data)) return data;
  const char* dataHome = Set(env, "XDG_DATA_HOME");
  // A relative value is passed over and HOME decides instead.
  if (dataHome != nullptr && dataHome[0] == '/') return Normal(fs::path(dataHome) / kAppFolder);
  const char* home = Set(env, "HOME");
  if (home != nullptr) return Normal(fs::path(home) / ".local" / "share" / kAppFolder);
  return data;
}

Folders FindFolders(const std::string& programDir, const EnvLookup& env) {
  Folders f;
  f.data = FindDataDir(programDir, env);
  f.records = FindRecordDir(programDir, f.data, env);
  return f;
}

bool MakePrivateFolder(const std::string& dir) {
  std::error_code ec;
  fs::path p(dir);
  if (!p.has_filename()) p = p.parent_path();  // "a/b/" names the folder b
  if (fs::is_directory(p, ec)) return true;
  // Every folder made on the way is the user's alone too (~/.local, ~/.local/share), as the
  // base directory convention asks; those already there are left as they are.
  std::vector<fs::path> missing;
  for (fs::path q = p; !q.empty() && !fs::exists(fs::symlink_status(q, ec)); q = q.parent_path()) {
    missing.push_back(q);
    if (q == q.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (!fs::create_directory(*it, ec)) {
      if (!fs::is_directory(*it, ec)) return false;
      continue;  // made meanwhile by someone else: theirs to set
    }
    fs::permissions(*it, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  return fs::is_directory(p, ec);
}

std::string ExecutableDir(const char* argv0) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && self.is_absolute()) return Normal(self.parent_path());
  const std::string name = argv0 != nullptr ? argv0 : "";
  // A name without a slash tells nothing about the folder, while "bin/x" is resolved against the
  // current one.
  if (name.find('/') != std::string::npos) {
    return Normal(fs::absolute(fs::path(name), ec).parent_path());
  }
  return "./";
}

}  // namespace ui
