/*
 * Finds the class folder named in the configuration, prepares a subfolder of it that the running
 * account can write, and lists the CSV files in such a folder. ClassSetting walks the
 * configuration folders in order of precedence and takes the first usable value.
 * PrepareClassFolder turns a student or account name into a single path component through
 * SafeFolderName, then makes or accepts the folder and settles its group and mode. On success it
 * also changes the umask, which holds for the whole process and not just for that folder.
 */
#include "ui/classfolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ui {

namespace {

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// The class= line of one configuration file; nothing when it has none.
std::string SettingIn(const std::string& file) {
  // C stdio, not a stream: a std::ifstream sets up the C++ locales, a quarter MiB of the
  // program's memory at every start.
  std::FILE* in = std::fopen(file.c_str(), "r");
  if (in == nullptr) return {};
  std::string line, found;
  // c outlives the inner loop, so a last line without a newline is still parsed before EOF ends
  // the outer loop.
  for (int c = 0; c != EOF;) {
    line.clear();
    while ((c = std::fgetc(in)) != EOF && c != '\n')
      line += static_cast<char>(c);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const auto eq = line.find('=', first);
    if (eq == std::string::npos) continue;
    std::string key = line.substr(first, eq - first);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t'))
      key.pop_back();
    if (key != "class") continue;
    std::string value = line.substr(eq + 1);
    const auto v = value.find_first_not_of(" \t");
    value = v == std::string::npos ? "" : value.substr(v);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
      value.pop_back();
    // A later class line replaces an earlier one, even with an empty value. The line " class =
    // /srv/kumi " gives the key "class" and the value "/srv/kumi".
    found = value;
  }
  std::fclose(in);
  return found;
}

// A variable set to an empty string counts as unset, so callers fall back to their defaults.
const char* Set(const EnvLookup& env, const char* name) {
  const char* v = env(name);
  return v != nullptr && *v != '\0' ? v : nullptr;
}

}  // namespace

std::string ClassSetting(const EnvLookup& env) {
  std::vector<std::string> folders;
  // A relative XDG_CONFIG_HOME is passed over in favour of HOME.
  if (const char* config = Set(env, "XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
    folders.push_back(config);
  } else if (const char* home = Set(env, "HOME")) {
    folders.push_back(std::string(home) + "/.config");
  }
  const char* dirs = Set(env, "XDG_CONFIG_DIRS");
  std::string list = dirs != nullptr ? dirs : "/etc/xdg";
  // Empty and relative entries are skipped: "/a::b:/c" yields /a and /c. At the last entry end is
  // the list's size, so from moves past it and the loop stops.
  for (std::size_t from = 0; from <= list.size();) {
    std::size_t end = list.find(':', from);
    if (end == std::string::npos) end = list.size();
    const std::string entry = list.substr(from, end - from);
    if (!entry.empty() && entry[0] == '/') folders.push_back(entry);
    from = end + 1;
  }
  // The user's folder was added first and so wins over the system ones. An empty value there does
  // not hide a system setting, since the search goes on.
  for (const std::string& folder : folders) {
    std::string value = SettingIn(WithSlash(folder) + "mivalo/mivalo.conf");
    if (!value.empty()) return value;
  }
  return {};
}

std::string SafeFolderName(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    // Separators and the characters other systems refuse in a name, and control characters.
    const bool bad = c < 0x20 || c == 0x7F ||
                     std::string_view("/\\:*?\"<>|").find(name[i]) != std::string_view::npos;
    // Bytes from 0x80 up pass unchanged, so multi-byte UTF-8 characters stay whole.
    out += bad ? '_' : name[i];
  }
  // Leading dots go after the replacement: "../x" becomes ".._x" and then "_x", while ".." leaves
  // nothing.
  while (!out.empty() && (out.front() == '.' || out.front() == ' '))
    out.erase(0, 1);
  while (!out.empty() && (out.back() == ' ' || out.back() == '.'))
    out.pop_back();
  if (out.size() > 64) {
    // out[cut] is the first byte to be dropped; while it is a continuation byte, the cut moves
    // back to the start of that character. With 22 three-byte characters (66 bytes), byte 64 lies
    // inside the 22nd, so the cut falls at 63 and 21 remain.
    std::size_t cut = 64;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
      --cut;
    out.resize(cut);
  }
  return out;
}

std::string AccountName() {
#ifndef _WIN32
  const uid_t uid = ::geteuid();
  if (const passwd* pw = ::getpwuid(uid); pw != nullptr && pw->pw_name != nullptr)
    return pw->pw_name;
  return "uid" + std::to_string(uid);
#else
  return "user";
#endif
}

ClassFolder PrepareClassFolder(const std::string& classDir, const std::string& name,
                               const std::string& account) {
#ifndef _WIN32
  struct stat top {};
  if (classDir.empty() || ::stat(classDir.c_str(), &top) != 0 || !S_ISDIR(top.st_mode)) return {};
  std::string base = SafeFolderName(name);
  if (base.empty()) base = SafeFolderName(account);
  if (base.empty()) base = "uid" + std::to_string(::geteuid());
  const std::string own = SafeFolderName(account);
  const std::string root = WithSlash(classDir);
  // For the name "yamada" and the account "s01" this tries "yamada", then "yamada-s01". Only a
  // folder that is not ours moves on to the second; other failures end the attempt.
  for (const std::string& candidate : {base, base + "-" + own}) {
    const std::string dir = root + candidate;
    // An existing entry is no error, because later runs reuse the folder; the checks below decide
    // whether it may be used.
    if (::mkdir(dir.c_str(), 0750) != 0 && errno != EEXIST) return {};
    struct stat st {};
    // lstat reports a link as a link, where stat would describe its target and let it pass as a
    // folder.
    if (::lstat(dir.c_str(), &st) != 0) return {};
    // A link or a file of that name, or another account's folder, is not ours to write.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) continue;
    // The class folder's group reads, whether or not the folder passes it down (setgid).
    if (st.st_gid != top.st_gid && ::chown(dir.c_str(), static_cast<uid_t>(-1), top.st_gid) == 0)
      st.st_gid = top.st_gid;
    // Under a setgid class folder the subfolder is setgid too (2750), and its files keep
    // the group.
    const mode_t mode = 0750 | (st.st_mode & S_ISGID);
    // The umask can take bits from the mode given to mkdir (077 leaves 0700), and an existing
    // folder may have another mode, so both are corrected here.
    if ((st.st_mode & 07777) != mode && ::chmod(dir.c_str(), mode) != 0) return {};
    if (::access(dir.c_str(), W_OK) != 0) return {};
    // What is written there from now on is readable by the group too (files 0640).
    ::umask(027);
    return {WithSlash(dir), true};
  }
  return {};
#else
  (void)classDir;
  (void)name;
  (void)account;
  return {};
#endif
}

std::vector<FoundFile> ClassFiles(const std::string& dirOrFile) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A missing path or a link, even one to a folder, also comes back as the single entry, with no
  // check that it can be read.
  if (!fs::is_directory(fs::symlink_status(dirOrFile, ec))) return {{dirOrFile, dirOrFile}};
  std::vector<FoundFile> found;
  const fs::path root(dirOrFile);
  auto csvIn = [&](const fs::path& folder, const std::string& prefix) {
    std::error_code walk;
    // With an error code given, a folder that cannot be opened yields an empty range instead of an
    // exception, so it adds no files.
    for (const auto& entry : fs::directory_iterator(folder, walk)) {
      std::error_code kind;
      const fs::file_status st = entry.symlink_status(kind);
      const std::string name = entry.path().filename().string();
      if (fs::is_regular_file(st) && entry.path().extension() == ".csv")
        found.push_back({entry.path().string(), prefix + name});
    }
  };
  csvIn(root, "");
  std::error_code walk;
  for (const auto& entry : fs::directory_iterator(root, walk)) {
    std::error_code kind;
    if (fs::is_directory(entry.symlink_status(kind)))
      csvIn(entry.path(), entry.path().filename().string() + "/");
  }
  // Directory iteration has no defined order; sorting by name makes the result repeatable.
  std::sort(found.begin(), found.end(),
            [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return found;
}

}  // namespace ui
