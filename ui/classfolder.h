#pragma once

// A class folder: one folder the teacher reads, holding a subfolder of records per student
// or account, so that no two accounts ever write one file.

#include <string>
#include <string_view>
#include <vector>

#include "ui/folders.h"

namespace ui {

// The class folder set for every program of this user: `class=DIR` in mivalo.conf in
// $XDG_CONFIG_HOME/mivalo (~/.config/mivalo), else in mivalo/ of each folder of
// $XDG_CONFIG_DIRS (/etc/xdg), where an administrator sets it for every account. Empty when
// none is set. Lines starting with # are notes.
std::string ClassSetting(const EnvLookup& env);

// The name as one folder name: no separators, no control characters, no leading dot, at most
// 64 bytes (whole characters); empty when nothing is left.
std::string SafeFolderName(std::string_view name);

// The user running the program, by the system's account name (uid<N> without one).
std::string AccountName();

struct ClassFolder {
  std::string dir;  // the records' folder, ending in '/', when ok
  bool ok = false;
};

// The subfolder of classDir for `name` (the student's given name, else the account): made
// when missing with mode 750 (2750 under a setgid class folder) and classDir's group, so the
// teacher's group reads it and no one else does. One made by another account is not written: the
// account's name is added to tell the two apart. Once it is in use the umask is 027, so the files
// the program makes there are group-readable as well (0640). Not ok when classDir is no folder or
// this user cannot write there.
ClassFolder PrepareClassFolder(const std::string& classDir, const std::string& name,
                               const std::string& account);

// A file for the class report: where it is, and its name as the teacher knows it (the path
// below the class folder, "yamada/log.csv").
struct FoundFile {
  std::string path, name;
};
// The .csv files of the class folder and of each folder directly in it, in name order;
// links are not followed. A path that is a file is that file alone.
std::vector<FoundFile> ClassFiles(const std::string& dirOrFile);

}  // namespace ui
